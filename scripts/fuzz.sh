#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) in build-fuzz/ and runs them.
#   scripts/fuzz.sh                   every target for 60 seconds each
#   scripts/fuzz.sh viewer_pc 300     one target for 300 seconds
#   scripts/fuzz.sh all 120 -jobs=4   extra arguments go to libFuzzer
#   scripts/fuzz.sh --list            the targets
# Each target's corpus grows in build-fuzz/corpus/<target> (seeded from fuzz/corpus/<target>) and
# is kept from run to run; what a run finds lands in build-fuzz/findings/<target>/. Exit status 1
# when a target found something.
set -euo pipefail
LUMENARY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$LUMENARY_ROOT/scripts/setup.sh"
targets=(catalogue packed_screen menu_description callzone_tables quickjot_files input_decoder hosted_shell
         command_lines dos_paths callzone_pc quickjot_pc installer_pc viewer_pc issue_menu_pc)
if [ "${1:-}" = "--list" ]; then printf '%s\n' "${targets[@]}"; exit 0; fi
which=${1:-all}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
if [ "$which" != all ] && [[ ! " ${targets[*]} " =~ " $which " ]]; then
  echo "unknown fuzz target: $which (scripts/fuzz.sh --list)" >&2
  exit 2
fi

lumenary_require_packages clang-14 libclang-rt-14-dev
dir="$LUMENARY_ROOT/build-fuzz"
CC=clang-14 CXX=clang++-14 lumenary_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENARY_FUZZ=ON \
  -DLUMENARY_TESTS=OFF
ninja -C "$dir" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null

[ "$which" = all ] || targets=("$which")
found=0
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target" findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "== $target: $seconds s, corpus $corpus"
  # The PC targets run a program per input: a run of one input may take a while, but not 30 s.
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$@" "$corpus" "$LUMENARY_ROOT/fuzz/corpus/$target" \
       >"$findings/last-run.log" 2>&1; then
    found=1
    echo "   FOUND something: $(ls -t "$findings" | grep -v last-run.log | head -1) (log: $findings/last-run.log)"
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$findings/last-run.log" | sed 's/^/   /' || true
done
exit $found
