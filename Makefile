# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: run test test-asan fuzz soak bench package build deps clean

deps:
	scripts/install-deps

$(BUILD_DIR)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/ovw32

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Every test again on a tree built with AddressSanitizer and UndefinedBehaviorSanitizer, by clang:
# with the tree of `make test` built by gcc, both of the system's compilers build every file.
$(ASAN_DIR)/build.ninja: CMakeLists.txt | deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -G Ninja -DOVW32_SANITIZE=ON -DOVW32_BENCH=OFF

test-asan: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The fuzz targets, each for FUZZ_SECONDS (see scripts/fuzz).
fuzz:
	scripts/fuzz

# Real processes under load and line faults (a few minutes; see tools/soak).
soak: build
	tools/soak

# Every benchmark against its floor, measured in the same run: one table (see tools/bench-table).
bench: build
	tools/bench-table $(BUILD_DIR)

# A Debian package of the installed copy, in the build folder (see the README).
package: build
	cd $(BUILD_DIR) && cpack

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz
