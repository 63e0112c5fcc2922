#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 30;
# FUZZ_RUNS caps the script driver's inputs, default 2000; JOBS builds in parallel, default all
# cores).
#   tools/fuzz.sh [SECONDS]
# A crash leaves its input in build/fuzz/ and fails the run; make it a test case before fixing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cxx="$(command -v clang++-14 || command -v clang++)"
out=build/fuzz
mkdir -p "$out"
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. fuzz/house_ad_feed_fuzz.cpp ads/HouseAdFeed.cpp -o "$out/house_ad_feed_fuzz"
# A fresh corpus each run: the shipped seeds are copied, never written to.
corpus="$out/house_ad_feed_corpus"
rm -rf "$corpus" && mkdir -p "$corpus" && cp fuzz/corpus/house_ad_feed/* "$corpus/"
"$out/house_ad_feed_fuzz" -max_total_time="$seconds" -seed=14 -max_len=4096 \
  -artifact_prefix="$out/" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
echo "fuzz: house_ad_feed ran ${seconds}s without a crash"

# The scripted driver against the whole game: built with the project's CMake preset `fuzz`, fed
# the shipped scripts and the driver seeds. A fixed seed and a cap on runs give every machine the
# same inputs (a slow one stops at the time limit first).
runs="${FUZZ_RUNS:-2000}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target script_driver_fuzz
corpus="$out/script_driver_corpus"
rm -rf "$corpus" && mkdir -p "$corpus"
cp fuzz/corpus/script_driver/* tests/scenarios/*.script scene/demo.script docs/screenshots.script \
  "$corpus/"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  build/fuzz-game/script_driver_fuzz -seed=16 -runs="$runs" -max_total_time="$seconds" \
  -max_len=2048 -timeout=20 -rss_limit_mb=4096 -dict=fuzz/script_driver.dict \
  -artifact_prefix="$out/" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
echo "fuzz: script_driver ran at most ${runs} inputs in ${seconds}s without a crash"

# The scene loader against the whole game: saved scenes, undo snapshots and scene links, seeded
# with saves, snapshots and links the game makes of a few scenes (made afresh each run, so they
# follow the formats as they change).
cmake --build --preset fuzz -j "$(nproc)" --target scene_loader_fuzz
corpus="$out/scene_loader_corpus"
rm -rf "$corpus"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  STICKBOX_WRITE_SEEDS="$corpus" build/fuzz-game/scene_loader_fuzz
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  build/fuzz-game/scene_loader_fuzz -seed=25 -runs="${FUZZ_SCENE_RUNS:-1500}" \
  -max_total_time="$seconds" -max_len=262144 \
  -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$out/" -print_final_stats=1 "$corpus" 2>&1 |
  tail -n 12
echo "fuzz: scene_loader ran at most ${FUZZ_SCENE_RUNS:-1500} inputs in ${seconds}s without a crash"
