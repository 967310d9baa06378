# Thin wrapper around CMake for people: make run, test, bench, sanitize, fuzz, install, package,
# clean. Each target first makes sure that the Debian packages it needs are installed (its sets of
# tools/packages.txt) and installs those missing; CHECK_PACKAGES=no leaves it to the build to find
# what it needs.
BUILD    ?= build
SANITIZE ?= build-sanitize
FUZZ     ?= build-fuzz
JOBS     ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
CHECK_PACKAGES ?= yes
# Where `make install` puts bin/, share/man/ and share/doc/; DESTDIR, when given, is put in
# front of it, as for staging.
PREFIX   ?= /usr/local

.PHONY: all build run test bench sanitize fuzz install package clean

ifeq ($(CHECK_PACKAGES),no)
ensure_packages = :
else
ensure_packages = tools/ensure_packages.sh
endif

# What the build folder holds beside the programs, and the sets of packages that needs beyond the
# programs' own. `make test` and `make bench` build the tests and benchmarks; a folder that
# another target makes first holds the programs alone, so that `make run` on a new machine needs
# only their packages, and the folder keeps what it holds from then on.
PARTS = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVOLKRA_TESTS=OFF -DVOLKRA_BENCH=OFF)
PACKAGE_SETS =
test bench: PARTS = -DVOLKRA_TESTS=ON -DVOLKRA_BENCH=ON
test bench: PACKAGE_SETS = test
package: PACKAGE_SETS = package

all: build

build:
	@$(ensure_packages) $(PACKAGE_SETS)
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(PARTS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/volkra

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/volkra_bench

sanitize:
	@$(ensure_packages) test
	cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOLKRA_SANITIZE=ON \
	    -DVOLKRA_TESTS=ON -DVOLKRA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, $(BUILD)/volkra_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) --target package

# The libFuzzer targets need clang; each runs for FUZZ_SECONDS on its own corpus, starting from
# the seed files in tests/fuzz/NAME.seeds and with the dictionary tests/fuzz/NAME.dict where
# there are such, else with the typed dictionary.
fuzz:
	@$(ensure_packages) test fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVOLKRA_FUZZ=ON -DVOLKRA_SANITIZE=ON -DVOLKRA_TESTS=ON -DVOLKRA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ) -j $(JOBS)
	for fuzzer in $(FUZZ)/fuzz/*_fuzzer; do \
	    dict=tests/fuzz/$$(basename $$fuzzer _fuzzer).dict; \
	    [ -f $$dict ] || dict=tests/fuzz/typed.dict; \
	    seeds=tests/fuzz/$$(basename $$fuzzer _fuzzer).seeds; \
	    [ -d $$seeds ] || seeds=; \
	    mkdir -p $$fuzzer.corpus && \
	    if $$fuzzer -max_total_time=$(FUZZ_SECONDS) -dict=$$dict $$fuzzer.corpus $$seeds \
	            >$$fuzzer.log 2>&1; then \
	        echo "$$(basename $$fuzzer): $$(grep '^Done' $$fuzzer.log)"; \
	    else \
	        tail -n 60 $$fuzzer.log; exit 1; \
	    fi; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)
