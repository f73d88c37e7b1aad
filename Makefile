# Thin front over CMake. `make run [FILE=path.smi]` and `make test` each do the
# whole set-up on a fresh Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
DEB_BUILD  ?= build-deb
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-fast test-asan test-release fuzz-build test-fuzz fuzz bench deb clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUEWRIGHT_WERROR=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the editor, built with the batch tool only; without a display it runs
# under Xvfb (see README).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target cuewright cuewright-sami
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	    ./$(BUILD)/cuewright $(FILE); \
	else \
	    echo "No display: running under xvfb-run"; \
	    xvfb-run -a -s "-screen 0 1280x800x24" ./$(BUILD)/cuewright $(FILE); \
	fi

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# The sanitizers stop at the first error of any kind. Only leaks inside
# third-party libraries are suppressed (tests/sanitizers/lsan.supp).
SANITIZER_ENV = \
    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
    ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The whole program, windows and player included, under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCUEWRIGHT_GUI=ON -DCUEWRIGHT_SANITIZE=ON -DCUEWRIGHT_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# The whole program built Release (-O3), whose inlining brings warnings the
# RelWithDebInfo build does not see; the portable suites run on it.
test-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCUEWRIGHT_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 -L core

# The libFuzzer targets of fuzz/, built by clang with the sanitizers.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUEWRIGHT_FUZZ=ON -DCUEWRIGHT_GUI=OFF -DCUEWRIGHT_BENCH=OFF -DCUEWRIGHT_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target cuewright_fuzzers

# Each fuzz target for a fixed short run from its seeds.
test-fuzz: fuzz-build
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 -L fuzz

# Every fuzz target for FUZZ_SECONDS, JOBS at a time: make fuzz FUZZ_SECONDS=3600
fuzz: fuzz-build
	bash scripts/fuzz.sh --all $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# Every test, headless: the full build, all of it again under the sanitizers,
# the Release build with its portable suites, and the short fuzz runs.
test: test-fast test-asan test-release test-fuzz

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The Debian package, built as the tested build is (then stripped) without the
# tests and benchmarks, and checked from a scratch root (scripts/check-deb.sh).
# Install it with: sudo apt install ./$(DEB_BUILD)/cuewright_*.deb
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUEWRIGHT_WERROR=ON -DBUILD_TESTING=OFF -DCUEWRIGHT_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(DEB_BUILD) -j $(JOBS)
	rm -f $(DEB_BUILD)/cuewright_*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	bash scripts/check-deb.sh $(DEB_BUILD)/cuewright_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(DEB_BUILD) $(FUZZ_BUILD)
