#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy on the C++ files changed
# since the merge base with main, or since the revision given, working-tree
# changes and new files included. Uses build/compile_commands.json, so build
# with the default preset first. A changed header is checked through the
# source beside it, or else through one that includes it.
#
#   scripts/tidy.sh            # changes since this branch left main
#   scripts/tidy.sh HEAD~3     # changes since that revision
#
# Exits non-zero when clang-tidy finds anything.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/compile_commands.json
if [ ! -f "$db" ]; then
    echo "$db is missing: run cmake --preset default first" >&2
    exit 2
fi
base=${1:-$(git merge-base HEAD main)}

mapfile -t changed < <({
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
} | sort -u)
if [ ${#changed[@]} -eq 0 ]; then
    echo "no C++ file changed since $base"
    exit 0
fi

mapfile -t compiled < <(python3 -c '
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"])))
' "$db" | sort -u)
isCompiled() { printf '%s\n' "${compiled[@]}" | grep -qxF "$1"; }

sources=()
headers=()
for f in "${changed[@]}"; do
    case "$f" in
    *.cpp)
        if isCompiled "$f"; then
            sources+=("$f")
        else
            echo "not in $db (a new file? configure again): $f" >&2
        fi
        ;;
    *.h)
        headers+=("$f")
        unit="${f%.h}.cpp"
        if ! isCompiled "$unit"; then
            unit=$(printf '%s\n' "${compiled[@]}" | grep -v '_autogen/' |
                xargs grep -lF "#include \"$f\"" 2>/dev/null | head -n 1 || true)
        fi
        if [ -n "$unit" ]; then
            sources+=("$unit")
        else
            echo "not checked: no source in $db includes $f itself" >&2
        fi
        ;;
    esac
done
[ ${#sources[@]} -gt 0 ] || exit 0
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)

# Diagnostics from the sources themselves always show; from headers, only from
# those that changed.
filter='^$'
if [ ${#headers[@]} -gt 0 ]; then
    filter="$(printf '%s\n' "${headers[@]}" | sed 's/[.[\*^$+?(){}|]/\\&/g' | paste -sd '|')"
    filter="/($filter)\$"
fi
echo "clang-tidy on ${#sources[@]} file(s) changed since $base"
mapfile -t patterns < <(printf '%s\n' "${sources[@]}" | sed 's/[.[\*^$+?(){}|]/\\&/g; s/^/\//; s/$/$/')
# run-clang-tidy keeps each file's report together and fails when any file
# has a finding (.clang-tidy makes every warning an error).
run-clang-tidy -p build -quiet -header-filter="$filter" "${patterns[@]}"
