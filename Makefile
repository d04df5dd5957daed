# The everyday commands. Each installs what is missing first (scripts/install-deps.sh).
# make play    build the release game and start it
# make test    build under AddressSanitizer and UndefinedBehaviorSanitizer with warnings as
#              errors and run every test
# make check   the layer check, clang-tidy, the tests of the threaded parts under
#              ThreadSanitizer, the format check and a bounded fuzzing run
# make tsan-test  the tests of the threaded parts under ThreadSanitizer
# make tidy    clang-tidy over src/ and app/ with the debug build's compile commands
# make bench   build and run the benchmarks
# make format  format every source file
# make assets  rebuild the sprites and sounds under resources/ with the generators in tools/

FUZZ_SECONDS ?= 60
# Tests run side by side, one a processor: many of them wait on a server, a window or a clock.
TEST_JOBS ?= $(shell nproc)
# The tests of the parts that run threads: the game's own backend's worker, the HTTP client,
# the server and the sound output, whose effects are mixed on the audio device's thread.
TSAN_TESTS ?= LocalClientApi|HttpClientApi|MakeClientApi|Server|SdlAudioOutput
TSAN_TARGETS ?= backend_tests services_tests online_tests server_tests e2e_tests torchward-server \
  platform_sdl_tests
# A clone anywhere reuses what another clone compiled: ccache sees paths inside the clone as
# relative ones, and the folder a compiler ran in is no part of the key.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
SOURCES = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null || find src app tests bench fuzz tools -name '*.h' -o -name '*.cpp')

.PHONY: deps play test check check-layers tidy asan-test tsan-test format format-check fuzz bench assets

deps:
	@scripts/install-deps.sh

play: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/torchward

# Every test runs once, on the sanitizers' build: a plain build's run would find nothing more and
# cost a second build. For quick work, `cmake --preset debug` builds without them.
test: deps asan-test

check: deps check-layers tidy tsan-test format-check fuzz

check-layers:
	python3 tools/check_layers.py

# Configuring is enough: compile_commands.json is all clang-tidy reads.
tidy: deps
	cmake --preset debug
	scripts/run-clang-tidy.sh build/debug

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(TEST_JOBS)

# Only the programs that hold those tests are built: the rest would cost a whole build for nothing.
tsan-test: deps
	cmake --preset tsan
	cmake --build --preset tsan --target $(TSAN_TARGETS)
	ctest --preset tsan -j $(TEST_JOBS) -R '$(TSAN_TESTS)'

format:
	clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run -Werror $(SOURCES) && echo "format-check: every file is formatted"

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzzers
	scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

bench: deps
	cmake --preset release
	cmake --build --preset release
	scripts/run-benchmarks.sh build/release

# The generated files are committed, so only whoever changes the art or a sound runs this.
assets: deps
	cmake --preset release
	cmake --build --preset release --target sprite_forge sound_forge
	build/release/tools/sprite_forge/sprite_forge tools/sprite_forge/art resources
	build/release/tools/sound_forge/sound_forge resources
