#!/usr/bin/env bash
# ./run and ./test say what they are doing while they build: a line before configuring and before
# building, and ninja's own progress instead of silence. Checked with stand-ins for the tools.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in cmake ninja; do
  printf '#!/bin/sh\necho "%s $*"\n[ %s = ninja ] && echo "[1/2] Building step one" && echo "[2/2] Linking"\nexit 0\n' \
    "$tool" "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
output=$(PATH="$work/bin:$PATH" LUMENARY_ROOT="$root" bash -c '
  . "$LUMENARY_ROOT/scripts/setup.sh"
  lumenary_configure "$LUMENARY_ROOT/build" -DX=1
  lumenary_build "$LUMENARY_ROOT/build"')
expect() {
  grep -qF -- "$1" <<<"$output" || { echo "missing: $1"; echo "output was:"; echo "$output"; exit 1; }
}
expect "Configuring build/ with cmake..."
expect "Building in build/ with ninja; [done/total] counts the steps"
expect "[2/2] Linking"
# ./run and ./test build through these, not a silenced ninja of their own.
for script in run test; do
  grep -q '^lumenary_build ' "$root/$script" || { echo "$script does not build with lumenary_build"; exit 1; }
  if grep -q 'ninja.*>/dev/null' "$root/$script"; then echo "$script silences ninja"; exit 1; fi
done
echo "ok"
