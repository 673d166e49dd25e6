# Tulvar: `make` builds, `make run` starts the program, `make test` installs
# what the tests need, checks the code with `lint` and runs every test.
# `make install` (PREFIX, DESTDIR), `make package` (a Debian package) and
# `make screenshots` (the pictures in docs/screens) are for releases.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE      ?= cmake
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all run test test-deps test-release test-asan lint install package screenshots clean

all: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

run: all
	./$(BUILD)/tulvar

test-deps:
	./tools/install-test-deps

test-release: test-deps all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTULVAR_SANITIZE=ON

test-asan: test-deps $(ASAN_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test: lint test-release test-asan

# clang-format and clang-tidy, warnings as errors (tools/lint).
lint: test-deps all
	BUILD=$(BUILD) JOBS=$(JOBS) ./tools/lint

install: all
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"

package: all
	$(CMAKE) --build $(BUILD) --target package

screenshots: test-deps all
	rm -f docs/screens/*.svg
	./$(BUILD)/tools/screenshots/tulvar_screenshots docs/screens

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
