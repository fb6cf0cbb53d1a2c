# The project's commands. Each one installs what is missing first.
#   make play   build and start the game
#   make test   build and run every test, then the unit tests again under ASan/UBSan
#   make bench  build optimised and run the benchmarks

JOBS ?= $(shell nproc)

.PHONY: play test bench deps build clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

play: build
	scripts/play

test: build
	ctest --preset dev
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/run-benchmarks build/release/bin

clean:
	rm -rf build
