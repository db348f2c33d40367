# SPDX-License-Identifier: MIT
# The two commands: `make play` sets everything up and starts the game; `make test` sets
# everything up, checks that no include points up a layer, runs every test in the normal and the
# sanitizer build, and builds, checks, installs and removes the Debian package.
JOBS ?= $(shell nproc)
CMAKE_BUILD = cmake --build --preset

.PHONY: play test deps build build-sanitize contact-sheet clean

# The build's progress goes to standard error, so that `--trace -` leaves standard output to the
# game's trace alone.
play: deps
	cmake --preset default >/dev/null
	$(CMAKE_BUILD) default -j $(JOBS) >&2
	./build/default/pellisan/pellisan $(ARGS)

test: deps
	./scripts/check-layers.sh
	JOBS=$(JOBS) ./scripts/build-test-trees.sh
	ctest --preset default
	ctest --preset sanitize
	./fuzz/run.sh 10
	./tests/play/check.sh
	JOBS=$(JOBS) ./tests/package/check.sh

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	$(CMAKE_BUILD) default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	$(CMAKE_BUILD) sanitize -j $(JOBS)

# Every picture of the game at 1x and 4x, with sample boards, in build/contact-sheet.png.
contact-sheet: deps
	cmake --preset default >/dev/null
	$(CMAKE_BUILD) default --target contact_sheet -j $(JOBS)
	./build/default/tools/contact_sheet/contact_sheet build/contact-sheet.png

clean:
	rm -rf build

# The Debian packages in build/deb/: debian/ built by dpkg-buildpackage from a clean copy of
# the source in build/deb/pellisan-zidide-<version>/.
.PHONY: deb
deb: deps
	JOBS=$(JOBS) ./scripts/build-deb.sh

# Fuzzing with libFuzzer (the clang build in build/fuzz): each target for FUZZ_SECONDS, from
# fuzz/corpus/ and what earlier runs found. `fuzz-short` is the 10 s run `make test` does.
.PHONY: fuzz fuzz-short
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz >/dev/null
	$(CMAKE_BUILD) fuzz -j $(JOBS) --target fuzz_settings fuzz_wav fuzz_script
	./fuzz/run.sh $(FUZZ_SECONDS)

fuzz-short:
	$(MAKE) fuzz FUZZ_SECONDS=10

# The full random play test on the sanitizer build: 8 seeds of 12,500 events (100,000 in all),
# then 100,000 rounds of the link-swapping race and 400 first starts killed while installing.
.PHONY: soak
soak: build-sanitize
	./tests/soak/soak.sh

# How often a deal can be cleared: 2500 deals per skill and layout, enough for 95 % intervals
# within 2 points of every share, solved by pellisan-analyze (the README's table).
.PHONY: analyze
ANALYZE_DEALS ?= 2500
analyze: deps
	cmake --preset default >/dev/null
	$(CMAKE_BUILD) default --target pellisan-analyze -j $(JOBS) >&2
	./build/default/tools/analyze/pellisan-analyze --deals $(ANALYZE_DEALS)

# Benchmarks: every bench/*.cpp benchmark, then the whole-process figures of bench/measure.sh
# (start, memory and idle CPU, headless and in a window under Xvfb, against a bare SDL2 window
# and against the peer games kshisen and gnome-mahjongg when they are installed).
.PHONY: bench
bench: build
	for benchmark in ./build/default/bench/bench_*; do $$benchmark || exit 1; done
	./bench/measure.sh
