# Two entry points: `make run` builds and starts the game, `make test` builds and runs the tests.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: setup build run test asan-test bench demo format clean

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
