# make run   installs missing packages, builds and plays the game
# make test  the same, then runs the whole test suite
# PRESET=debug|asan picks another build (see CMakePresets.json).
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

# The sanitizer build must not report the system libraries' own leaks (fontconfig, drivers).
export LSAN_OPTIONS := suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	@cmake --preset $(PRESET) >/dev/null

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done
	@bench/startup.sh $(BUILD)

clean:
	rm -rf build
