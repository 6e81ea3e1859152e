# make run   installs missing packages, builds and plays the game
# make test  the same, then runs the whole test suite
# PRESET=debug|asan picks another build (see CMakePresets.json).
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

# The sanitizer build must not report the system libraries' own leaks (fontconfig, drivers).
export LSAN_OPTIONS := suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps configure build run test bench scene-docs clean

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

# Rewrites the tables of components and keys in docs/scenes.md from the component registry.
scene-docs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target test_scenes
	@VELORINE_UPDATE_DOCS=1 $(BUILD)/test_scenes --gtest_filter='SceneDocs.TheTablesOfComponentsAreTheRegistrys' --gtest_brief=1

clean:
	rm -rf build
