#!/usr/bin/env bash
# With no display and no Xvfb to be had, ./scripts/test says which window tests
# it skipped, by name, instead of letting them pass unseen.
# usage: window_skips_reported.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1 build_dir=$2
out=$(env -u DISPLAY -u WAYLAND_DISPLAY XVFB=/nonexistent/Xvfb bash -c '
  source "$1/scripts/lib.sh"
  set +e
  if start_display; then echo "a display was had"; exit 1; fi
  report_window_skips "$2"' _ "$source_dir" "$build_dir") || { echo "$out"; exit 1; }
bad=0
# The allocation tests are not built under the sanitizers.
names=WindowFocus.ArrowsEnterAndThePadPlayTheMenu
[ -x "$build_dir/tests/reefhunt_alloc_tests" ] && names+=" WindowAllocations.SteadyLevelFramesDrawWithoutAllocating"
for name in $names; do
  grep -q "^  $name\$" <<<"$out" || { echo "not named: $name"; bad=1; }
done
grep -q "^No display could be had" <<<"$out" || { echo "no heading"; bad=1; }
[ $bad = 0 ] || echo "$out"
exit $bad
