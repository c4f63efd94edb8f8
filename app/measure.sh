#!/bin/sh
# Start-up, memory and speed figures of the game binary (build it optimised first):
#   app/measure.sh build/release/app/rollhaven
# Prints the median time to the first drawn frame headless and in a window on a virtual
# display (20 runs each), the window's peak resident memory and the headless frame rate.
set -u
B=${1:-build/release/app/rollhaven}
T=$(mktemp -d)
trap 'kill $XPID 2>/dev/null; rm -rf "$T"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
first_frame() { grep "first frame" | awk '{print $5}'; }

for i in $(seq 20); do
  ROLLHAVEN_TIMING=1 "$B" --headless --frames 1 --screenshot "$T/h.png" --data-dir "$T/d" \
    --now "2026-03-01 10:00:00" 2>&1 | first_frame
done | median | xargs echo "headless: first frame (ms, median of 20):"

Xvfb -displayfd 3 -screen 0 800x1100x24 3>"$T/display" >/dev/null 2>&1 &
XPID=$!
while [ ! -s "$T/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$T/display")" SDL_AUDIODRIVER=dummy
for i in $(seq 20); do
  ROLLHAVEN_TIMING=1 "$B" --frames 1 --data-dir "$T/d" --now "2026-03-01 10:00:00" 2>&1 | first_frame
done | median | xargs echo "window (Xvfb): first frame (ms, median of 20):"
/usr/bin/time -v "$B" --frames 300 --data-dir "$T/d" 2>&1 | grep "Maximum resident" |
  awk '{print "window (Xvfb): peak resident memory over 300 frames:", $6 / 1024, "MB"}'

s=$(date +%s%N)
"$B" --headless --frames 216000 --data-dir "$T/d" --now "2026-03-01 10:00:00" >/dev/null 2>&1
e=$(date +%s%N)
awk -v ns=$((e - s)) 'BEGIN {printf "headless: one hour of play (216000 frames) in %.2f s: %.0f frames/s\n", ns / 1e9, 216000 / (ns / 1e9)}'
