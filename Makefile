# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
ARM64_DIR := build/arm64

.PHONY: play test test-arm64 deps deps-arm64 build-release build-test build-arm64 clean

# Each phase goes through scripts/timed-phase, which records its time when `.ci/run` asks.
PHASE := scripts/timed-phase

deps:
	@$(PHASE) "package installs" scripts/install-deps

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

play: build-release
	$(RELEASE_DIR)/src/tessaro

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer, with light
# optimisation so the level simulations stay quick.
build-test: deps
	$(PHASE) "configure (sanitizer)" cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
	$(PHASE) "build (sanitizer)" cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(PHASE) "tests (sanitizer)" scripts/test-slot ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# The same code built for 64-bit Arm (the phones' processor) with Debian's cross compiler,
# its tests run under qemu's user-mode emulation: the deals and pictures must come out the same.
deps-arm64: deps
	@$(PHASE) "package installs (arm64)" scripts/install-deps arm64

build-arm64: deps-arm64
	$(PHASE) "configure (arm64)" cmake -S . -B $(ARM64_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
	$(PHASE) "build (arm64)" cmake --build $(ARM64_DIR) -j $(JOBS)

# Under emulation a test may take several times its native time, so one that waits on a
# real clock or a loopback server gets a second run; a deal or a picture that differs fails
# every run.
test-arm64: build-arm64
	$(PHASE) "tests (arm64, qemu)" ctest --test-dir $(ARM64_DIR) --output-on-failure -j $(JOBS) --repeat until-pass:2

clean:
	rm -rf build
