# Two commands do everything on a fresh Debian machine:
#   make run   - installs what is missing, builds, starts Kalvaro
#   make test  - the same, then every test headless, also under ASan/UBSan,
#                and the fuzz targets over their corpora
BUILD      ?= build
ASAN_BUILD ?= build-asan
CMAKE_GEN  ?= -G Ninja
JOBS       ?= $(shell nproc)

.PHONY: all deps deps-extra configure build build-asan run test test-plain test-asan fuzz fuzz-corpus bench bench-instructions package format clean

all: build

deps:
	@bash scripts/install-deps.sh

deps-extra:
	@bash scripts/install-deps.sh --extra

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKALVARO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Only the program, not the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target kalvaro
	./$(BUILD)/kalvaro

test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test: deps-extra
	$(MAKE) test-plain
	$(MAKE) test-asan
	$(MAKE) fuzz-corpus

# libFuzzer targets (clang): each for a bounded time (FUZZ_TIME seconds),
# or only over the committed corpora as make test does.
fuzz: deps-extra
	JOBS=$(JOBS) bash scripts/fuzz.sh

fuzz-corpus: deps-extra
	JOBS=$(JOBS) bash scripts/fuzz.sh --corpus-only

# Medians of the benchmarks; figures and method in bench/RESULTS.md.
bench: deps-extra
	JOBS=$(JOBS) bash scripts/bench.sh

# Instruction counts (callgrind) of start-up and of a slider move's redraw,
# each as a ratio to its floor counted in the same run.
bench-instructions: deps-extra
	JOBS=$(JOBS) bash scripts/bench-instructions.sh

# A Debian package in $(BUILD)/: sudo apt-get install ./$(BUILD)/kalvaro_*.deb
package: build
	cd $(BUILD) && cpack -G DEB

# Rewrites the C++ files in the project's format (make test checks it).
format:
	clang-format -i $$(find src tests fuzz bench -name '*.cpp' -o -name '*.h' 2>/dev/null)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
