# The two commands: `make play` sets everything up and starts the game; `make test` sets
# everything up and runs every test in the normal and the sanitizer build.
JOBS ?= $(shell nproc)
CMAKE_BUILD = cmake --build --preset

.PHONY: play test deps build build-sanitize contact-sheet clean

play: build
	./build/default/pellisan $(ARGS)

test: deps
	cmake --preset default >/dev/null
	$(CMAKE_BUILD) default -j $(JOBS)
	ctest --preset default
	cmake --preset sanitize >/dev/null
	$(CMAKE_BUILD) sanitize -j $(JOBS)
	ctest --preset sanitize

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
