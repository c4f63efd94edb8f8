#!/bin/sh
# Whole-process figures of the game's window beside the bare SDL2 floor (bench/bare_sdl_loop),
# on one virtual display; each pair runs at the same time, so that load weighs on both alike:
#   bench/window_figures.sh [BUILD_DIR] [RUNS]    (default build/release, 3 runs)
# - At rest on the board, at 540x960 and 1080x1920: the CPU time (user and system, every
#   thread) each of the pair uses over the same 40 s of wall time, read from /proc at two
#   moments while the game's board is at rest (from 19 s to 59 s of its 61 s script; the bare
#   loop has long started by then), so that neither start-up weighs in. Beside it, the peak
#   memory (resident set, VmHWM) each has reached by the end of that stretch.
# - Start to first frame in a window and start to exit after one frame, sound on SDL's dummy
#   driver and muted, against the bare loop's one frame.
# Prints every run and the medians.
set -u
B=${1:-build/release}
RUNS=${2:-3}
GAME=$B/app/rollhaven
BARE=$B/bench/bare_sdl_loop
T=$(mktemp -d)
trap 'kill $XPID 2>/dev/null; rm -rf "$T"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
cpu() { awk '{printf "%.3f", $1 + $2}' "$1"; }
mem() { awk '{printf "%.1f", $4 / 1024}' "$1"; }
wall() { awk '{printf "%.0f", $3 * 1000}' "$1"; }
first() { grep "first frame" "$1" | awk '{print $5}'; }

Xvfb -displayfd 3 -screen 0 1100x2000x24 3>"$T/display" >/dev/null 2>&1 &
XPID=$!
while [ ! -s "$T/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$T/display")" SDL_AUDIODRIVER=dummy

script() {
  cat <<SCRIPT
now 2026-03-01 10:00:00
seed 5
http https:// 404 none
start
wait 12
tap Canvas/PanelRoot/Panel_Reward/GiftView/btn_adOpen
tap Canvas/PanelRoot/Panel_Reward/RewardView/btn_get
wait 4
frames $1
SCRIPT
}
script 2700 >"$T/rest.script"

# CPU ticks (user and system, every thread) the process has used so far, and its peak
# resident set in MB.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hwm() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
TICK=$(getconf CLK_TCK)

# The game at size $1 (its board at rest from about 16 s in) and the bare loop side by side;
# what each used between 19 s and 59 s lands in g and b, their peaks in gm and bm.
pair() {
  rm -rf "$T/d"
  "$GAME" --size "$1" --script "$T/rest.script" --data-dir "$T/d" >/dev/null 2>&1 &
  G=$!
  "$BARE" "${1%x*}" "${1#*x}" 3900 >/dev/null 2>&1 &
  B=$!
  sleep 19
  g0=$(ticks $G) b0=$(ticks $B)
  sleep 40
  g1=$(ticks $G) b1=$(ticks $B) gm=$(hwm $G) bm=$(hwm $B)
  wait $G
  kill $B 2>/dev/null
  wait $B 2>/dev/null
  g=$((g1 - g0)) b=$((b1 - b0))
}

for size in 540x960 1080x1920; do
  for i in $(seq "$RUNS"); do
    pair "$size"
    awk -v g="$g" -v b="$b" -v t="$TICK" -v s="$size" -v gm="$gm" -v bm="$bm" 'BEGIN {
      g = g / t / 40 * 100; b = b / t / 40 * 100;
      printf "at rest %s: peak memory game %s MB, bare loop %s MB, ratio %.2f;", s, gm, bm, gm / bm
      printf " game %.1f%% of a core, bare loop %.1f%%, ratio %.2f\n", g, b, g / b }'
  done | tee "$T/rest-$size"
  awk '{print $NF}' "$T/rest-$size" | median | xargs echo "at rest $size: median CPU ratio"
  awk '{print $14}' "$T/rest-$size" | tr -d ';' | median | xargs echo "at rest $size: median memory ratio"
done

for i in $(seq "$RUNS"); do
  for mode in dummy mute; do
    extra=""
    [ $mode = mute ] && extra="--mute"
    rm -rf "$T/d"
    # shellcheck disable=SC2086
    ROLLHAVEN_TIMING=1 /usr/bin/time -f "%U %S %e" -o "$T/g-$mode" "$GAME" --frames 1 $extra \
      --data-dir "$T/d" --now "2026-03-01 10:00:00" 2>"$T/ge-$mode" >/dev/null
  done
  ROLLHAVEN_TIMING=1 /usr/bin/time -f "%U %S %e" -o "$T/b" "$BARE" 540 960 1 2>"$T/be" >/dev/null
  echo "start: first frame game $(first "$T/ge-dummy") ms (muted $(first "$T/ge-mute")), bare $(first "$T/be") ms;" \
    "start to exit game $(wall "$T/g-dummy") ms (muted $(wall "$T/g-mute")), bare $(wall "$T/b") ms"
done | tee "$T/start"
awk '{print $5}' "$T/start" | median | xargs echo "start: median first frame, game (ms):"
awk '{print $10}' "$T/start" | median | xargs echo "start: median first frame, bare (ms):"
awk '{print $16}' "$T/start" | median | xargs echo "start: median start to exit, game (ms):"
awk '{print $21}' "$T/start" | median | xargs echo "start: median start to exit, bare (ms):"
