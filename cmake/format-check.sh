#!/usr/bin/env bash
# Fails when a C++ file of the tree is not in the shape of the checked-in
# .clang-format, naming every such file. The tree is laid out by clang-format
# 14, Debian 12's; another major version lays some constructs out otherwise,
# so with only another one installed the check says so and is skipped (exit
# 77) rather than failing on that version's style.
set -euo pipefail
cd "$(dirname "$0")/.."
expected=14
format=clang-format
command -v "clang-format-$expected" >/dev/null && format=clang-format-$expected
if ! command -v "$format" >/dev/null; then
    echo "clang-format $expected is not installed (scripts/install-deps.sh installs it): not checked"
    exit 77
fi
found=$("$format" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$found" != "$expected" ]; then
    echo "the tree is laid out by clang-format $expected; $format is version ${found:-unknown}: not checked"
    exit 77
fi
bad=()
while IFS= read -r -d '' f; do
  "$format" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files -z -co --exclude-standard -- '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
if [ ${#bad[@]} -gt 0 ]; then
  echo "not formatted (run $format -i on them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "all C++ files formatted (clang-format $found)"
