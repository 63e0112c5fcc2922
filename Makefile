# Two entry points: `make run` builds and starts the game, `make test` builds and runs the tests.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: setup build run test asan-test bench demo house-ad-demo fuzz format clean web web-serve web-test

setup:
	@bash tools/setup.sh

build: setup
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/stickbox $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan-test:
	$(MAKE) test PRESET=asan

bench: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target stickbox_bench
	./build/release/stickbox_bench $(ARGS)

demo: build
	./build/$(PRESET)/stickbox --headless --script scene/demo.script --shots shots

# Serves a sample house-ad feed and its pictures on 127.0.0.1:8714 and starts the game on it.
house-ad-demo: build
	python3 tools/house_ad_demo.py --game ./build/$(PRESET)/stickbox -- $(ARGS)

# The libFuzzer targets (tools/fuzz.sh: the house-ad feed parser, the scripted driver against the
# whole game, the scene loader over saved scenes, snapshots and links) for FUZZ_SECONDS each (CI
# keeps it short).
FUZZ_SECONDS ?= 30
fuzz: setup
	JOBS=$(JOBS) bash tools/fuzz.sh $(FUZZ_SECONDS)

# The browser build (WebAssembly): build/web/stickbox.html and what it loads.
web:
	@bash tools/setup-web.sh
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

web-serve: web
	node tools/web-serve.mjs build/web/site $(or $(PORT),8080)

# The wasm unit tests under Node, then the game in headless Chromium (the native build draws
# the reference picture).
web-test: web build
	ctest --preset web -j $(JOBS)
	node --test tests/web/browser_test.mjs

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
