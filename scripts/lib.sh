# Shared by scripts/play, scripts/test and scripts/bench: install what is missing, then build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

ensure_packages() {
  local missing=()
  while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done <"$root/scripts/packages.txt"
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run as root (for example with sudo or su -c):"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# build DIR [cmake options…]
build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# Starts Xvfb on a display of its own (XVFB_SCREEN: its size, 1280x720x24 unless set); sets
# xvfb_pid and xvfb_number. False when it cannot.
launch_xvfb() {
  local number_file
  number_file=$(mktemp)
  "${XVFB:-Xvfb}" -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x720x24}" -nolisten tcp 3>"$number_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  xvfb_number=$(head -n 1 "$number_file")
  rm -f "$number_file"
  if [ -z "$xvfb_number" ]; then
    kill "$xvfb_pid" 2>/dev/null
    return 1
  fi
}

# One virtual display for a whole run, so the window tests run wherever Xvfb is
# installed; a display already there is used as it is. False when none can be had.
start_display() {
  [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && return 0
  command -v "${XVFB:-Xvfb}" >/dev/null 2>&1 || return 1
  launch_xvfb || return 1
  display_pid=$xvfb_pid
  export DISPLAY=":$xvfb_number"
  # Software GL, the same on every machine; no sound device needed.
  export LIBGL_ALWAYS_SOFTWARE=1
  trap 'kill "$display_pid" 2>/dev/null' EXIT
}

# Names the window tests a run without a display skips, so the skip is seen.
report_window_skips() {
  local dir=$1 names
  names=$( { "$dir/tests/reefhunt_tests" --gtest_list_tests --gtest_filter='Window*'
             [ -x "$dir/tests/reefhunt_alloc_tests" ] &&
               "$dir/tests/reefhunt_alloc_tests" --gtest_list_tests --gtest_filter='Window*'; } |
           awk '/^[^ ]/ { suite = $1; next } /^  / { print "  " suite $1 }')
  echo "No display could be had (no DISPLAY and no Xvfb): these window tests were skipped:"
  echo "$names"
}
