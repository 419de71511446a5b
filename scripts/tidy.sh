#!/usr/bin/env bash
# clang-tidy over the project's own sources with the checks of .clang-tidy (the bug-finding ones),
# from the compile commands of a build in build-tidy/. Prints every finding; exit status 1 when
# there is one. Not part of ./test: it takes minutes, and needs clang-tidy-14.
#   scripts/tidy.sh                      every source file of the tree (tests included)
#   scripts/tidy.sh kit/screen_writer.cpp quickjot/screen.cpp    just these
#   LUMENARY_TIDY_JOBS=4 scripts/tidy.sh                         fewer at once (default 8)
set -euo pipefail
LUMENARY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$LUMENARY_ROOT/scripts/setup.sh"
lumenary_require_packages clang-tidy-14
dir="$LUMENARY_ROOT/build-tidy"
lumenary_configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DLUMENARY_TESTS=ON
# Sources include the headers the build generates (packed screens): make those, nothing else.
mapfile -t generated < <(ninja -C "$dir" -t targets all | sed -n 's|^\([^/][^:]*\.h\): CUSTOM_COMMAND$|\1|p')
[ ${#generated[@]} -eq 0 ] || ninja -C "$dir" "${generated[@]}" >/dev/null
# The project's folders; not the build trees, nor what the build generates.
folders='(platform|kit|callzone|quickjot|shared|issue|installer|viewer|lumenary|tools|tests|bench|fuzz)'
# Which sources: the ones named (as regular expressions on their paths), or all of the project's.
# Not the boundary probes (tests/program_code), which are made to be refused.
patterns=("^$LUMENARY_ROOT/$folders/(?!program_code/)")
if [ $# -gt 0 ]; then
  patterns=()
  for file in "$@"; do patterns+=("^$(realpath "$file")\$"); done
fi
echo "Running clang-tidy in ${dir#"$LUMENARY_ROOT/"}/ (minutes for the whole tree)..."
# g++'s warning options that clang does not know are not findings.
run-clang-tidy-14 -p "$dir" -j "${LUMENARY_TIDY_JOBS:-8}" -quiet -extra-arg=-Wno-unknown-warning-option \
  -header-filter="^$LUMENARY_ROOT/$folders/" "${patterns[@]}" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$dir/tidy.log" || true
findings=$(grep -E '^/.*: (warning|error): ' "$dir/tidy.log" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "$(wc -l <<<"$findings") findings (full output in ${dir#"$LUMENARY_ROOT/"}/tidy.log)"
  exit 1
fi
echo "clang-tidy: no findings"
