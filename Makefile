# The everyday commands. Each installs what is missing first (scripts/install-deps.sh).
# make play    build the release game and start it
# make test    build with warnings as errors and run every test
# make check   the sanitizer build's tests, the format check and a bounded fuzzing run
# make bench   build and run the benchmarks
# make format  format every source file

FUZZ_SECONDS ?= 60
SOURCES = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null || find src app tests bench fuzz tools -name '*.h' -o -name '*.cpp')

.PHONY: deps play test check asan-test format format-check fuzz bench

deps:
	@scripts/install-deps.sh

play: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/torchward

test: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

check: deps asan-test format-check fuzz

asan-test:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

format:
	clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run -Werror $(SOURCES) && echo "format-check: every file is formatted"

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

bench: deps
	cmake --preset release
	cmake --build --preset release
	scripts/run-benchmarks.sh build/release
