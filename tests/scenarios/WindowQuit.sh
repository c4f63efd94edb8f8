#!/bin/sh
# The window on a virtual display: it draws, and SIGTERM quits it the way a phone quits the
# game (exit 0, the save file and the key-value store written, the screenshot taken).
# usage: WindowQuit.sh ROLLHAVEN CHECK WORKDIR
set -u
B=$1
CHECK=$2
W=$3
rm -rf "$W"
mkdir -p "$W"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$W/err" ] && tail -20 "$W/err" >&2
  exit 1
}
Xvfb -displayfd 3 -screen 0 800x1100x24 3>"$W/display" >"$W/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null' EXIT
i=0
while [ ! -s "$W/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$W/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$W/display")" SDL_AUDIODRIVER=dummy "$B" --data-dir "$W/data" \
  --now "2026-03-01 10:00:00" --screenshot "$W/shot.png" 2>"$W/err" &
GPID=$!
# The store file appears when the world is set up; give the window a second of frames more.
i=0
while [ ! -f "$W/data/prefs.sqlite" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
kill -TERM $GPID
wait $GPID
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc after SIGTERM"
[ -f "$W/data/data" ] || fail "no save file after SIGTERM"
printf '# expect-png shot.png 540 960\n' >"$W/check.script"
: >"$W/empty"
"$CHECK" "$W/check.script" "$W/empty" "$W/empty" "$W/err" 0 "$W" || fail "screenshot"
exit 0
