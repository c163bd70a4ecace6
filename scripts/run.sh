#!/usr/bin/env bash
# Builds Orvandy and starts it. Arguments go to the program (for example
# --program-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target orvandy
exec build/app/orvandy "$@"
