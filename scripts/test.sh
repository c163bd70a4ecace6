#!/usr/bin/env bash
# Builds Orvandy with its tests and benchmarks and runs every test, then builds
# the tests again under AddressSanitizer and UBSan (preset asan, build-asan/)
# and runs them there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
