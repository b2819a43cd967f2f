# Front door: build, test, install. CMake does the real work.
PREFIX ?= /usr/local
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
BENCH_FLAGS ?=

# The files `make install` put in place, with DESTDIR in front; `make
# uninstall` removes exactly these.
INSTALL_RECORD ?= $(BUILD)/installed-files.txt

.PHONY: all test test-outside test-sanitize install uninstall package clean fuzz check-format

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

test:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DVELORIN_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every test from a build folder outside the source tree (a fresh one under
# /tmp unless OUTSIDE_BUILD names another): nothing may depend on where the
# build folder lies.
OUTSIDE_BUILD ?= $(or $(TMPDIR),/tmp)/velorin2html-outside-build
test-outside:
	$(MAKE) test BUILD="$(OUTSIDE_BUILD)"

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELORIN_WERROR=ON -DVELORIN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Speed and memory against the peers on generated documents; BENCH_FLAGS=--quick for
# a tenth of the sizes (python3 bench/run.py --help lists the options).
.PHONY: bench
bench:
	python3 bench/run.py $(BENCH_FLAGS)

# Converts the guide to the markup into the build folder, as HTML and LaTeX.
.PHONY: example
example: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target velorin2html -j $(JOBS)
	$(BUILD)/velorin/velorin2html examples/guide.vel --out $(BUILD)/guide
	$(BUILD)/velorin/velorin2tex examples/guide.vel --out $(BUILD)/guide
	@echo "Wrote $(BUILD)/guide.html and $(BUILD)/guide.tex"

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	cmake -DACTION=record -DMANIFEST=$(BUILD)/install_manifest.txt \
	  -DRECORD="$(INSTALL_RECORD)" -DDESTDIR="$(DESTDIR)" -P cmake/InstalledFiles.cmake

uninstall:
	cmake -DACTION=remove -DRECORD="$(INSTALL_RECORD)" -P cmake/InstalledFiles.cmake

# The Debian package, written into $(BUILD).
package: all
	cd $(BUILD) && cpack -G DEB

# The libFuzzer targets under the sanitizers, with clang, each run for
# FUZZ_SECONDS; fails on any finding.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELORIN_FUZZ=ON -DVELORIN_SANITIZE=ON -DVELORIN_TESTS=OFF -DVELORIN_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzz_all -j $(JOBS)
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Fails when a tracked C++ file differs from the repository's .clang-format
# style; `clang-format -i` on the files it names mends them.
CLANG_FORMAT ?= clang-format
check-format:
	git ls-files '*.cpp' '*.h' '*.c' | xargs $(CLANG_FORMAT) --dry-run --Werror

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
