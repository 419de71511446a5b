#!/usr/bin/env bash
# A PC at rest: each program started in a real terminal (tmux, 80 x 25) and left alone on its
# first screen; for a number of seconds the CPU it takes and how often it wakes up (context
# switches: every sleep that ends is one), beside `sleep` in the same terminal, with the goal.
#   bench/idle_at_rest.sh [seconds] [build folder]     (default 10 s, build/ of this checkout)
set -euo pipefail
seconds=${1:-10}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${2:-$root/build}/bin
work=$(mktemp -d /tmp/idle-at-rest-XXXXXX)
socket="idle-at-rest-$$"
runs=0
cleanup() {
  for ((i = 1; i <= runs; ++i)); do tmux -L "$socket-$i" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Everything a program keeps goes to the temporary folder, never to the user's own.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
mkdir -p "$HOME"
printf 'A page of text to rest on.\r\nAnd a second line.\r\n' >"$work/PAGE.TXT"
# The programs start in it too: the notepad keeps its settings in its current folder.
cd "$work"

# CPU nanoseconds and context switches of a process and all its threads.
sample() {
  local pid=$1 cpu=0 switches=0 task
  for task in /proc/"$pid"/task/*; do
    read -r run _ <"$task/schedstat"
    cpu=$((cpu + run))
    switches=$((switches + $(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")))
  done
  echo "$cpu $switches"
}

measure() {  # measure <label> <command...>
  local label=$1
  shift
  runs=$((runs + 1))
  local server="$socket-$runs"  # a server of its own for each program
  tmux -L "$server" new-session -d -s rest -x 80 -y 25 "$@"
  local pid
  pid=$(tmux -L "$server" display-message -p -t rest '#{pane_pid}')
  sleep 3  # past the start and the first screen
  local before after
  before=$(sample "$pid")
  sleep "$seconds"
  after=$(sample "$pid")
  tmux -L "$server" kill-server
  read -r cpu0 sw0 <<<"$before"
  read -r cpu1 sw1 <<<"$after"
  awk -v l="$label" -v c=$((cpu1 - cpu0)) -v w=$((sw1 - sw0)) -v s="$seconds" \
    'BEGIN {printf "%-28s %8.3f %% of a core  %7.1f wake-ups/s\n", l, c / (s * 1e7), w / s}'
}

echo "At rest for $seconds s each (goal: <= 0.05 % of a core, no wake-up while nothing changes):"
measure "sleep (the host at rest)" sleep 600
measure "menu (lumenary)" "$bin/lumenary"
measure "reader on a page (viewer)" "$bin/viewer" "$work/PAGE.TXT"
measure "installer" "$bin/installer"
measure "notepad resident (quickjot)" env SHELL=/bin/sh "$bin/quickjot"
