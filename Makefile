# The two everyday commands: `make run` builds the game (only what it needs: no tests, no
# benchmarks) and starts it, `make test` builds everything else and runs every test under the
# sanitizers (and every fuzz target for a few seconds over its seeds). Both install missing
# system packages first. `make build` builds every target of the default preset; `make fuzz`
# runs each fuzz target for a minute.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run game test build bench setup format clean fuzz fuzz-build

setup:
	@scripts/setup

game: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target rollhaven

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: game
	@./build/default/app/rollhaven $(ARGS)

test: setup fuzz-build
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@scripts/fuzz 10
	@ctest --preset asan -j $(JOBS)

fuzz-build: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@scripts/fuzz 60

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
