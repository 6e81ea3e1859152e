# make run   installs missing packages, builds and plays the game
# make test  the same, then runs the whole test suite
# PRESET=debug|asan|ubsan-float picks another build (see CMakePresets.json); make help lists all.
# A target's "## " comment is what make help says of it.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

# The sanitizer build must not report the system libraries' own leaks (fontconfig, drivers).
export LSAN_OPTIONS := suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all help deps configure game build run test bench scene-docs balance web serve-web test-web clean

all: build ## the same as build

help: ## lists the targets and the build presets
	@echo "make TARGET [PRESET=NAME] [JOBS=N]   (default: build, PRESET=release, JOBS=$$(nproc))"
	@echo
	@echo "Targets:"
	@awk -F':.*## ' '/^[a-z][a-z-]*:.*## /{printf "  %-12s %s\n", $$1, $$2}' $(firstword $(MAKEFILE_LIST))
	@echo
	@echo "Presets (each builds in build/NAME):"
	@cmake --list-presets 2>/dev/null | sed -n 's/^  "\([^"]*\)" *- /  \1: /p'

deps: ## installs the packages the build needs that are missing (scripts/deps.sh)
	@scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	@cmake --preset $(PRESET) >/dev/null

configure: deps $(BUILD)/CMakeCache.txt ## configures build/PRESET

game: configure ## builds only the game and its asset archive, nothing of the tests or benchmarks
	@cmake --build $(BUILD) -j $(JOBS) --target velorine

build: configure ## builds everything: the game, its tools, the tests and the benchmarks
	@cmake --build $(BUILD) -j $(JOBS)

run: game ## builds the game alone and plays it (a headless demonstration without a display)
	@scripts/run.sh $(BUILD)

test: build ## builds everything and runs the whole test suite
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

bench: build ## runs the benchmarks of bench/ and the start-up comparison (bench/startup.sh)
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done
	@bench/startup.sh $(BUILD)

# Rewrites the tables of components and keys in docs/scenes.md from the component registry.
scene-docs: configure ## rewrites the component tables of docs/scenes.md from the registry
	@cmake --build $(BUILD) -j $(JOBS) --target test_scenes
	@VELORINE_UPDATE_DOCS=1 $(BUILD)/test_scenes --gtest_filter='SceneDocs.TheTablesOfComponentsAreTheRegistrys' --gtest_brief=1

# The bot plays eight seeds at once, and the progression model the same seeds beside it; STAGE=S
# picks how far, RESOURCES=DIR a folder of changed tables. A seed that meets a wall still leaves its
# table and its line in the picture; make fails after it.
STAGE ?= 100
balance: game ## the bot and the model play 8 seeds in parallel to STAGE (default 100): tables and curves.png in build/balance/
	@cmake --build $(BUILD) -j $(JOBS) --target balanceplot progression >/dev/null
	@mkdir -p build/balance
	@pids=; for s in 1 2 3 4 5 6 7 8; do \
	  $(BUILD)/velorine bot --seed $$s --until-stage $(STAGE) --out build/balance $(if $(RESOURCES),--resources $(RESOURCES)) & \
	  pids="$$pids $$!"; \
	  $(BUILD)/progression --seed $$s --until-stage $(STAGE) --json build/balance/model_seed$$s.json $(if $(RESOURCES),--data $(RESOURCES)) & \
	  pids="$$pids $$!"; \
	done; fail=0; for p in $$pids; do wait $$p || fail=1; done; \
	tail -n 1 -q build/balance/time_to_stage_seed[1-8].csv; \
	$(BUILD)/balanceplot build/balance/curves.png --model build/balance/model_seed[1-8].json -- build/balance/time_to_stage_seed[1-8].json && \
	echo build/balance/curves.png || fail=1; \
	if [ $$fail != 0 ]; then echo "a run stopped short of stage $(STAGE): see its wall in the picture"; fi; exit $$fail

# The browser build: emscripten and the libraries (built once from Debian's source packages into
# ~/.cache/velorine-web), then the page in build/web.
web: deps ## builds the browser build's page into build/web (installs emscripten, caches its libraries)
	@scripts/web-build.sh

serve-web: web ## serves build/web on http://127.0.0.1:8000/ (PORT=N for another port)
	@scripts/serve-web.py --port $(or $(PORT),8000)

test-web: web ## plays the page in headless Chromium: loading, a battle, a reload keeping the silver
	@scripts/test-web.sh

clean: ## removes every build folder
	rm -rf build
