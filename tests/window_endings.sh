#!/usr/bin/env bash
# How a game in a window ends when nobody closes the window. The display server killed while
# it plays (on the splash video, in the menu, in a dive, the sound playing all along): it ends
# through its own quit, says so, exits with a status below 128, and what it saved stays saved.
# SIGTERM or SIGINT to the player's game, even with a FIFO for a splash video: the same quit.
# Needs Xvfb; skipped (77) otherwise.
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

start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xpid=$!
  wait_for 100 test -s "$work/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
}
stop_display() {
  { kill -KILL "$xpid"; wait "$xpid"; } 2>/dev/null
  xpid=
}
# Waits for the game to end by itself (code holds its status, or "hung" when it had to be killed).
game_ends() {
  if wait_for 300 stopped; then
    wait "$gpid"
    code=$?
  else
    code=hung
    kill -KILL "$gpid" 2>/dev/null
  fi
  gpid=
  sed 's/^/  | /' "$work/out"
}
in_window() {  # in_window ARGS…: the game on the virtual display, in the background
  DISPLAY=":$(cat "$work/display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$bin" "$@" >"$work/out" 2>&1 &
  gpid=$!
}

for place in splash menu dive; do
  case $place in
    splash) steps='wait 0.5' ;;
    menu) steps=$'wait-until scene Menu max 10\nwait 1' ;;
    dive) steps=$'scene Level1\nwait 3' ;;
  esac
  # The screenshot tells this script the game got there; the long wait is what the kill cuts.
  printf 'pref set unlockLevel int 5\n%s\nscreenshot %s\nwait 600\n' "$steps" "$work/$place.png" >"$work/$place.scn"
  start_display
  data=$work/data-$place
  in_window --script "$work/$place.scn" --data-dir "$data"
  check "$place: the game got there" wait_for 900 test -e "$work/$place.png"
  stop_display
  game_ends
  check "$place: the game ended by itself, status $code" [ "$code" != hung ]
  check "$place: no signal ended it" below_128
  check "$place: the player is told" grep -qF "reefhunt: the display went away; the game has ended" "$work/out"
  printf 'expect pref unlockLevel 5\n' >"$work/after.scn"
  "$bin" --headless --script "$work/after.scn" --data-dir "$data" >/dev/null 2>&1
  check "$place: what was saved stays saved" [ $? = 0 ]
done

# The player's game (no script), its splash videos FIFOs that nothing writes: the menu comes,
# and each quit signal ends the game through its quit, with status 0.
mkdir -p "$work/fifos"
for brand in Brisk ORV Cobalt Lantern Mosk; do mkfifo "$work/fifos/$brand.mp4"; done
catches_term() {
  local mask
  mask=$(awk '/^SigCgt/ {print $2}' "/proc/$gpid/status" 2>/dev/null)
  [ -n "$mask" ] && (( (0x$mask >> 14) & 1 ))
}
start_display
for sig in TERM INT; do
  REEFHUNT_VIDEOS=$work/fifos in_window --verbose --data-dir "$work/data-$sig"
  wait_for 300 catches_term
  check "SIG$sig: the menu comes past the FIFO" wait_for 600 grep -qF "cannot be played: is a pipe, not a regular file" "$work/out"
  sleep 1
  kill -"$sig" "$gpid"
  game_ends
  check "SIG$sig: the game ends through its quit" grep -qF "Consent Destroyed." "$work/out"
  check "SIG$sig: with status 0" [ "$code" = 0 ]
done
stop_display
exit $failed
