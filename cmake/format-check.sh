#!/usr/bin/env bash
# Fails when a C++ file of the tree is not in the shape of the checked-in
# .clang-format, naming every such file.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r -d '' f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files -z -co --exclude-standard -- '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted (run clang-format -i on it): %s\n' "${bad[@]}"
  exit 1
fi
echo "all C++ files formatted"
