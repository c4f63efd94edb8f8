#!/bin/sh
# Headless pictures of many screens, to compare two builds' drawing with bench/picture_diff:
#   bench/picture_shots.sh ROLLHAVEN OUT_DIR [SIZE]    (default size 540x960)
# Runs every scenario script of tests/scenarios with a screenshot after each of its commands
# from `start` on (dumps aside), each in a fresh data folder, and writes the pictures to
# OUT_DIR as SCRIPT_NNN.png. Then, for two builds:
#   build/release/bench/picture_diff BEFORE_DIR AFTER_DIR
set -eu
BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
OUT=$(mkdir -p "$2" && cd "$2" && pwd)
SIZE=${3:-540x960}
SRC=$(cd "$(dirname "$0")/.." && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
for s in "$SRC"/tests/scenarios/*.script; do
  n=$(basename "$s" .script)
  awk -v out="$OUT" -v n="$n" '
    { sub(/\r$/, "") }
    /^[ \t]*(#|$)/ { print; next }
    { print }
    $1 == "start" || $1 == "restart" { started = 1 }
    $1 == "quit" { started = 0; next }
    started && $1 != "dump" { k++; printf "screenshot %s/%s_%03d.png\n", out, n, k }
  ' "$s" >"$T/$n.script"
  # The scripts' own screenshots land in the scratch folder.
  (cd "$T" && "$BIN" --headless --seed 1 --size "$SIZE" --assets "$SRC/assets" \
    --script "$T/$n.script" --data-dir "$T/data_$n" >/dev/null 2>&1 || true) &
done
wait
ls "$OUT"/*.png | wc -l | xargs echo "pictures:"
