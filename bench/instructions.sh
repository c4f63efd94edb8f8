#!/bin/sh
# Instructions the game spends per step and per frame, counted by callgrind on the benchmarks
# of bench/render_bench.cpp (a release build):
#   bench/instructions.sh [BUILD_DIR]    (default build/release)
# Each figure runs its benchmark twice under callgrind, counting only the function it names,
# once for FEW and once for MANY iterations; the difference over MANY - FEW iterations is one
# step or frame, the start (the game's loading, its first frames, the first whole redraw)
# cancelling. Prints one line per figure: NAME instructions N.
set -eu
B=${1:-build/release}
BENCH=$B/bench/bench_render
[ -x "$BENCH" ] || { echo "no $BENCH: build the release preset first" >&2; exit 1; }
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# Instructions collected in function $1 over $3 iterations of benchmark $2.
collected() {
  ROLLHAVEN_BENCH_ITERATIONS=$3 SDL_AUDIODRIVER=dummy valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null "--toggle-collect=$1" \
    "$BENCH" "--benchmark_filter=^$2(/iterations:[0-9]+)?\$" >"$T/out" 2>"$T/err" || {
    cat "$T/err" >&2
    exit 1
  }
  n=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$T/err")
  if [ -z "$n" ] || [ "$n" = 0 ]; then
    echo "nothing counted in $1 for $2:" >&2
    cat "$T/out" "$T/err" >&2
    exit 1
  fi
  echo "$n"
}

# NAME FUNCTION BENCHMARK FEW MANY
figure() {
  few=$(collected "$2" "$3" "$4")
  many=$(collected "$2" "$3" "$5")
  echo "$1 instructions $(((many - few) / ($5 - $4)))"
}

STEP='engine::World::Step(*'
FRAME='engine::SceneRenderer::RenderChanges(*'
figure headless_step "$STEP" BM_GameStep 1 201
# At rest the first frames in which a prop's box overlaps the roll button and the top panel
# (near the 25th and 50th) keep those two looks, drawn once before by the whole redraw, and
# after two seconds (near the 130th) the renderer takes its still picture of the board: that
# is start-up too, so the frames counted come after it.
figure frame_at_rest_1080x1920 "$FRAME" BM_RenderAtRest/1080/1920 181 241
figure whole_screen_1080x1920 "$FRAME" BM_RenderWholeScreen/1080/1920 1 11
figure gift_panel_1080x1920 "$FRAME" BM_RenderReward/1080/1920 1 6
