# Thin wrapper around CMake for people: make run, test, bench, sanitize, fuzz, install, package,
# clean.
BUILD    ?= build
SANITIZE ?= build-sanitize
FUZZ     ?= build-fuzz
JOBS     ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# Where `make install` puts bin/, share/man/ and share/doc/; DESTDIR, when given, is put in
# front of it, as for staging.
PREFIX   ?= /usr/local

.PHONY: all build run test bench sanitize fuzz install package clean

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

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, $(BUILD)/volkra_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) --target package

# The libFuzzer targets need clang; each runs for FUZZ_SECONDS on its own corpus.
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVOLKRA_FUZZ=ON -DVOLKRA_SANITIZE=ON -DVOLKRA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ) -j $(JOBS)
	for fuzzer in $(FUZZ)/fuzz/*_fuzzer; do \
	    mkdir -p $$fuzzer.corpus && \
	    if $$fuzzer -max_total_time=$(FUZZ_SECONDS) -dict=tests/fuzz/typed.dict $$fuzzer.corpus \
	            >$$fuzzer.log 2>&1; then \
	        echo "$$(basename $$fuzzer): $$(grep '^Done' $$fuzzer.log)"; \
	    else \
	        tail -n 60 $$fuzzer.log; exit 1; \
	    fi; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)
