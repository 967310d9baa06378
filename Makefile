# Thin wrapper around CMake for people: make run, make test, make bench, make sanitize.
BUILD    ?= build
SANITIZE ?= build-sanitize
FUZZ     ?= build-fuzz
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all build run test bench sanitize fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/volkra

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/volkra_bench

sanitize:
	cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOLKRA_SANITIZE=ON -DVOLKRA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)
