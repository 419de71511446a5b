#!/usr/bin/env bash
# Measures how much of a core a program of the PC uses while it sits idle polling the keyboard in a
# real terminal (tmux, 80 x 25). A measurement, not a test:
#   scripts/idle-cpu.sh [seconds] [command...]
# Default: 20 seconds of the launcher's key fixture, Release build in build-rel/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
shift || true
if [ $# -eq 0 ]; then
  cmake -S "$root" -B "$root/build-rel" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C "$root/build-rel" pc-fixture >/dev/null
  set -- "$root/build-rel/tests/pc-fixture" keys
fi
state=$(mktemp -d)
trap 'tmux -L idle-cpu kill-server 2>/dev/null || true; rm -rf "$state"' EXIT
tmux -L idle-cpu new-session -d -x 80 -y 25 \
  "env XDG_DATA_HOME=$state/data XDG_STATE_HOME=$state/state $(printf '%q ' "$@")"
sleep 2
pid=$(tmux -L idle-cpu list-panes -F '#{pane_pid}')
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "%.2f s of CPU in %d s: %.2f %% of a core\n", t / hz, s, 100 * t / hz / s }'
