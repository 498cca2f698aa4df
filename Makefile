# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
# One job count for the build, the content compiler's render processes
# (through make's -j), and the test, fuzz and soak runners (JOBS).
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# The trees made here stop on any warning; a plain cmake build only shows them.
STRICT     := -DRS_WARNINGS_AS_ERRORS=ON
export JOBS
MAKEFLAGS  += --no-print-directory

.PHONY: all deps deps-run build build-asan run test test-fast bench fuzz soak clean

all: build

deps:
	@scripts/install-deps

deps-run:
	@scripts/install-deps run

# A tree is configured again when this file changes, so that its settings
# reach trees made before. Made first by `make run`, it holds the app and its
# movies only; the targets that test turn the tests and benchmarks on.
$(BUILD)/CMakeCache.txt: Makefile
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT) \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF -DRS_WITH_BENCH=OFF) $(CMAKE_ARGS) >/dev/null
	@touch $@

$(BUILD)/.with-tests: $(BUILD)/CMakeCache.txt
	@cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DRS_WITH_BENCH=ON >/dev/null
	@touch $@

$(ASAN_BUILD)/CMakeCache.txt: Makefile
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRS_SANITIZE=ON -DRS_WITH_BENCH=OFF $(STRICT) \
	  -DRS_MOVIES_FROM=$(abspath $(BUILD))/movies $(CMAKE_ARGS) >/dev/null
	@touch $@

build: deps $(BUILD)/.with-tests
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer tree takes the release tree's movies instead of rendering them again.
build-asan: deps build $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The app and its movies only, with only the packages they need.
run: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target rhythmsteps movies
	@scripts/run-app $(BUILD) $(ARGS)

# Every test once in the release build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets:
# every seed and every input that ever crashed, and 60 s of fuzzing each.
test: build build-asan
	scripts/check-no-shell
	scripts/run-tests $(BUILD)
	scripts/run-tests $(ASAN_BUILD)
	RS_MOVIES=$(abspath $(BUILD))/movies scripts/run-fuzz short

test-fast: build
	scripts/check-no-shell
	scripts/run-tests $(BUILD)

bench: build
	scripts/run-benchmarks $(BUILD)

fuzz: build
	RS_MOVIES=$(abspath $(BUILD))/movies scripts/run-fuzz long

soak: build
	scripts/run-soak $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
