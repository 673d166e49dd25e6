# Tulvar: `make` builds, `make run` builds the program alone (none of the
# tests) and starts it, `make test` installs what the tests need, checks the
# code with `lint`, runs every test and runs each fuzzer (the key decoder,
# the whole flow, the command line) a fixed number of times from its
# committed seeds; `make fuzz` fuzzes each for FUZZ_SECONDS (200). `make
# bench` prints the benchmarks (its own build, with ncurses to compare
# against) and keeps their figures in docs/figures. `make install` (PREFIX,
# DESTDIR; the program stripped, as in the package), `make package` (the
# Debian package, in build-package/) and `make screenshots` (the pictures
# and the animation in docs/screens, and the browser edition's picture) are
# for releases. `make web` builds the browser edition, build-web/tulvar.html (emscripten,
# Node.js and the npm packages installed when missing); its browser test is
# part of `make test`, its figures of `make bench`. `make windows` builds the
# Windows edition, build-windows/tulvar.exe and its zip (mingw-w64 installed
# when missing); its tests under Wine (`make test-windows`) are part of
# `make test`, its figures of `make bench`.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
WEB_BUILD  ?= build-web
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE      ?= cmake
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all run test test-deps test-release test-asan lint install package screenshots fuzz-build fuzz-short fuzz \
  bench-deps bench clean web web-deps test-web web-bench windows windows-deps windows-test-deps test-windows \
  windows-bench

all: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# The program and the libraries it is made of, not the tests: a first run
# takes seconds, not the minutes the whole build does.
run: $(BUILD)/CMakeCache.txt
	@echo "make run: building the program only (the tulvar target and its libraries; make builds the tests too)"
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target tulvar
	$(abspath $(BUILD))/tulvar

test-deps:
	./tools/install-test-deps

# The stress tests' counts and outcomes are shown even when they pass.
# Configured again after the install, so a build first made without the
# test packages finds them now.
test-release: test-deps
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -LE windows
	@grep -h '^stress ' $(BUILD)/Testing/Temporary/LastTest.log || true

$(ASAN_BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTULVAR_SANITIZE=ON

test-asan: test-deps $(ASAN_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -LE windows

test: lint test-release test-asan fuzz-short test-web test-windows

# clang-format and clang-tidy, warnings as errors (tools/lint); the Windows
# console's files with the Windows build's compile commands.
lint: test-deps all windows-deps $(WINDOWS_BUILD)/CMakeCache.txt
	BUILD=$(BUILD) WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) ./tools/lint

# What is installed, and no more, is built first.
install: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target tulvar tulvar_man_page
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)" --strip

# The Debian package: a build of its own, laid out as Debian wants a game,
# with the compiler and linker flags Debian builds its packages with
# (dpkg-buildflags, from dpkg-dev, which CPack's dependency list needs too).
$(PACKAGE_BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTULVAR_DEBIAN_PACKAGE=ON -DTULVAR_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"

package: $(PACKAGE_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(PACKAGE_BUILD) -j $(JOBS) --target package

# The still pictures and the animation at the top of the README, and the
# browser edition at its menu, as Chromium shows it.
screenshots: test-deps all web
	rm -f docs/screens/*.svg
	./$(BUILD)/tools/screenshots/tulvar_screenshots docs/screens
	@wc -c docs/screens/intro_and_scan.svg
	node tools/screenshots/web_screenshot.js $(WEB_BUILD)/tulvar.html docs/screens/web.png

# The fuzzers get their own clang build: the key decoder, the whole flow on
# the tests' console, and the command line. fuzz/corpus/TARGET holds each
# one's committed seeds. `make fuzz` fuzzes each for FUZZ_SECONDS, keeping
# the new inputs it finds in the build directory; `make fuzz-short`, the
# part of `make test`, runs each a fixed number of times from its committed
# seeds alone, with a fixed seed, so every run does the same. Any crashing
# input goes to the build directory.
$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ $(CMAKE) -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTULVAR_FUZZ=ON -DTULVAR_TESTS=OFF

FUZZERS = key_decoder flow command_line
FUZZ_SECONDS ?= 200
FUZZ_SEED = 1
# Runs in make test: about 5, 8 and 1 seconds.
FUZZ_RUNS_key_decoder = 100000
FUZZ_RUNS_flow = 5000
FUZZ_RUNS_command_line = 50000
FUZZ_OPTIONS_key_decoder = -max_len=64 -dict=fuzz/key_decoder.dict
FUZZ_OPTIONS_flow = -max_len=512
FUZZ_OPTIONS_command_line = -max_len=128
FUZZER = ./$(FUZZ_BUILD)/fuzz/$(1)_fuzzer $(FUZZ_OPTIONS_$(1)) -timeout=5 -artifact_prefix=$(FUZZ_BUILD)/$(1)-

fuzz-build: test-deps $(FUZZ_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS:%=%_fuzzer)

# The fuzzers write what they find into their first folder: a fresh one for
# each short run. The same run every time also needs the same addresses (no
# randomisation: setarch -R; the comparisons libFuzzer learns from hold
# pointers) and no reloading of the folders, which goes by the clock.
fuzz-short: fuzz-build
	$(foreach target,$(FUZZERS),rm -rf $(FUZZ_BUILD)/short/$(target) && mkdir -p $(FUZZ_BUILD)/short/$(target) && \
	  setarch -R $(call FUZZER,$(target)) -runs=$(FUZZ_RUNS_$(target)) -seed=$(FUZZ_SEED) -reload=0 \
	  $(FUZZ_BUILD)/short/$(target) fuzz/corpus/$(target) &&) true

fuzz: fuzz-build
	$(foreach target,$(FUZZERS),mkdir -p $(FUZZ_BUILD)/corpus/$(target) && \
	  $(call FUZZER,$(target)) -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/$(target) fuzz/corpus/$(target) &&) true

# The benchmarks: an optimised build of their own, with the test packages
# and ncurses, which only they need.
bench-deps:
	./tools/install-test-deps bench

$(BENCH_BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTULVAR_BENCH=ON

# The terminal's figures, then the browser's (make web-bench) and the Windows
# edition's (make windows-bench). Each edition's benchmark goes through
# tools/record-figures, which keeps its table in docs/figures/EDITION.txt and
# docs/benchmarks.md when every target is met.
FIGURES = ./tools/record-figures

bench: bench-deps $(BENCH_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target tulvar tulvar_bench
	$(FIGURES) terminal ./$(BENCH_BUILD)/bench/tulvar_bench
	$(MAKE) --no-print-directory web-bench
	$(MAKE) --no-print-directory windows-bench

# The browser edition: the program built by Debian's emscripten, in one
# HTML file. Debian's emscripten finds its acorn module (node-acorn) only on
# Debian's Node.js module path, where a Node.js from elsewhere does not look.
WEB_ENV = NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

web-deps:
	./tools/install-web-deps

$(WEB_BUILD)/CMakeCache.txt: | web-deps
	$(WEB_ENV) emcmake $(CMAKE) -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel

web: web-deps $(WEB_BUILD)/CMakeCache.txt
	$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS)

# Headless Chromium plays the file from disk (tests/web/browser_test.js, then
# tests/web/screen_test.js), JOBS pages at a time; then tests/web/parity_test.js
# types the parity scripts at it and compares its screens with those the
# Unix build's tulvar_parity_screens writes from the tests' console.
# Configured again first, as test-release is, so a build first made without
# the test packages has the tool.
PARITY_SCREENS = $(BUILD)/tests/parity/parity_screens.json

test-web: web test-deps
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target tulvar_parity_screens_json
	TULVAR_PAGE=$(WEB_BUILD)/tulvar.html TULVAR_WEB_JOBS=$(JOBS) TULVAR_PARITY_SCREENS=$(PARITY_SCREENS) \
	  node --test --test-concurrency=1 tests/web/browser_test.js tests/web/screen_test.js tests/web/parity_test.js

web-bench: web
	$(FIGURES) browser node bench/web_bench.js $(WEB_BUILD)/tulvar.html

# The Windows edition, cross-built by Debian's mingw-w64: the program and its
# zip only; the tests are built by test-windows.
WINDOWS_CONFIGURE = $(CMAKE) -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

windows-deps:
	./tools/install-windows-deps

windows-test-deps:
	./tools/install-windows-deps test

$(WINDOWS_BUILD)/CMakeCache.txt: | windows-deps
	$(WINDOWS_CONFIGURE)

windows: windows-deps $(WINDOWS_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(WINDOWS_BUILD) -j $(JOBS) --target tulvar_zip

# Under Wine, in the Windows build's own Wine prefix (its first start takes
# about 20 s): the unit tests cross-built with GoogleTest, then, from the Unix
# build's pty harness, the whole program and the console's own tests in a
# pseudo-terminal, which Wine turns into a Windows console. Configured again
# after the install, so a build first made without GoogleTest finds it now.
test-windows: test-deps windows-test-deps
	$(WINDOWS_CONFIGURE)
	$(CMAKE) --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target tulvar_windows_e2e_tests tulvar_windows_program_e2e_tests
	cd $(BUILD) && TULVAR_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -L windows

# The file sizes and the time from start to the first frame under Wine.
windows-bench: windows windows-test-deps bench-deps $(BENCH_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target tulvar_windows_bench
	TULVAR_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) $(FIGURES) windows ./$(BENCH_BUILD)/bench/tulvar_windows_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(WEB_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD)
