#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says: names each file
# that clang-format would change and fails if there is one. `scripts/check-format.sh --fix`
# reformats those files instead. Only the files git tracks are read (nothing of the build trees).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if ! command -v clang-format > /dev/null; then
  echo "check-format: clang-format is not installed (sudo apt-get install clang-format)" >&2
  exit 2
fi
if [[ ${1:-} == --fix ]]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -P 8 -n 20 clang-format -i
  exit 0
fi
total=$(git ls-files '*.cpp' '*.h' | wc -l)
# One clang-format a file, eight at a time; a file it would change is named on a line of its own.
unformatted=$(git ls-files -z '*.cpp' '*.h' |
              xargs -0 -P 8 -I{} sh -c 'clang-format --dry-run --Werror "$1" > /dev/null 2>&1 || echo "$1"' _ {} |
              sort)
if [[ -n $unformatted ]]; then
  printf 'not formatted as .clang-format says: %s\n' $unformatted >&2
  echo "check-format: $(wc -l <<< "$unformatted") of $total files; scripts/check-format.sh --fix reformats them" >&2
  exit 1
fi
echo "check-format: all $total files formatted as .clang-format says"
