# Tulvar: `make` builds, `make run` starts the program, `make test` installs
# what the tests need and runs every test, a short fuzzing run included;
# `make fuzz` fuzzes the key decoder for ten minutes.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE      ?= cmake

.PHONY: all run test test-deps test-release test-asan fuzz-build fuzz-short fuzz clean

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

# The fuzzer gets its own clang build. New inputs it finds, and any crashing
# input, go to the build directory; fuzz/corpus holds the committed seeds.
$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ $(CMAKE) -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTULVAR_FUZZ=ON -DTULVAR_TESTS=OFF

fuzz-build: test-deps $(FUZZ_BUILD)/CMakeCache.txt
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS) --target key_decoder_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus

FUZZER = ./$(FUZZ_BUILD)/fuzz/key_decoder_fuzzer -max_len=64 -timeout=5 -dict=fuzz/key_decoder.dict \
  -artifact_prefix=$(FUZZ_BUILD)/
FUZZ_CORPORA = $(FUZZ_BUILD)/corpus fuzz/corpus

fuzz-short: fuzz-build
	$(FUZZER) -max_total_time=20 $(FUZZ_CORPORA)

fuzz: fuzz-build
	$(FUZZER) -max_total_time=600 $(FUZZ_CORPORA)

test: test-release test-asan fuzz-short

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
