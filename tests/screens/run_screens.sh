#!/usr/bin/env bash
# Plays the screen walk in a window under a virtual display with software GL,
# then checks the pictures. The PNGs stay in OUT_DIR for a person to look at.
# Under the sanitizers leaks are not reported here: the GL driver is unloaded at
# exit, and what it keeps cannot be told from ours (the headless runs check leaks).
# usage: run_screens.sh REEFHUNT CHECKER SCREENS_DIR OUT_DIR
set -u
bin=$1 checker=$2 screens=$3 out=$4
if ! command -v xvfb-run >/dev/null; then
  echo "run_screens: no xvfb-run here; screenshots skipped"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$out" || exit 1
xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  "$bin" --script "$screens/walk.scn" --data-dir "$data" || { echo "run_screens: the walk failed"; exit 1; }
"$checker" "$screens/expected.txt" "$out"
