#!/usr/bin/env bash
# The display server killed while the game plays in a window (on the splash video, in the
# menu, in a dive, the sound playing all along): the game ends through its own quit, says
# so, exits with a status below 128, and what it saved stays saved. Needs Xvfb; skipped (77)
# otherwise.
set -u
bin=$1
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb here"; exit 77; }

work=$(mktemp -d)
xpid=
gpid=
cleanup() {
  [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill -KILL "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
check() {  # check DESCRIPTION COMMAND…
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
wait_for() {  # wait_for TENTHS COMMAND…: true once COMMAND holds
  local n=$1; shift
  for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
running() { kill -0 "$gpid" 2>/dev/null; }
stopped() { ! running; }
below_128() { [ "$code" != hung ] && [ "$code" -lt 128 ]; }

for place in splash menu dive; do
  case $place in
    splash) steps='wait 0.5' ;;
    menu) steps=$'wait-until scene Menu max 10\nwait 1' ;;
    dive) steps=$'scene Level1\nwait 3' ;;
  esac
  # The screenshot tells this script the game got there; the long wait is what the kill cuts.
  printf 'pref set unlockLevel int 5\n%s\nscreenshot %s\nwait 600\n' "$steps" "$work/$place.png" >"$work/$place.scn"
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xpid=$!
  wait_for 100 test -s "$work/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
  data=$work/data-$place
  DISPLAY=":$(cat "$work/display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$bin" --script "$work/$place.scn" --data-dir "$data" >"$work/out" 2>&1 &
  gpid=$!
  check "$place: the game got there" wait_for 900 test -e "$work/$place.png"
  { kill -KILL "$xpid"; wait "$xpid"; } 2>/dev/null
  xpid=
  if wait_for 300 stopped; then
    wait "$gpid"
    code=$?
  else
    code=hung
    kill -KILL "$gpid" 2>/dev/null
  fi
  gpid=
  sed 's/^/  | /' "$work/out"
  check "$place: the game ended by itself, status $code" [ "$code" != hung ]
  check "$place: no signal ended it" below_128
  check "$place: the player is told" grep -qF "reefhunt: the display went away; the game has ended" "$work/out"
  printf 'expect pref unlockLevel 5\n' >"$work/after.scn"
  "$bin" --headless --script "$work/after.scn" --data-dir "$data" >/dev/null 2>&1
  check "$place: what was saved stays saved" [ $? = 0 ]
done
exit $failed
