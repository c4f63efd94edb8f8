# The two everyday commands: `make run` builds and starts the game, `make test` builds and
# runs every test under the sanitizers (and every fuzz target for a few seconds over its seeds).
# Both install missing system packages first. `make fuzz` runs each fuzz target for a minute.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build bench setup format clean fuzz fuzz-build

setup:
	@scripts/setup

# Only what the game needs: the tests and benchmarks are built by `make test` and `make bench`.
build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target rollhaven rollhaven-save

run: build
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
