#!/usr/bin/env bash
# Runs every fuzz target for the time given (seconds each, default 60), built
# by the fuzz preset (clang, libFuzzer, address and undefined-behaviour
# sanitizers). Each starts from its checked-in corpus in fuzz/corpus/NAME and
# keeps what it learns in build-fuzz/corpus/NAME, so the checked-in corpus
# stays small. An input that breaks a target is saved in build-fuzz/findings/;
# copy it into fuzz/corpus/NAME once it is mended and the ordinary test suite
# replays it from then on.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 300 profile mask
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(record import profile help mask date ansi vcard csv merge)
fi

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The file targets write a scratch file per input: memory, not the disk, when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

# Inputs as large as a few records of the data files; the rest stay small.
declare -A max_len=([record]=8192 [import]=8192 [help]=65536)

failed=()
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== $t: ${seconds}s"
  if ! build-fuzz/fuzz/fuzz_"$t" "$work" "fuzz/corpus/$t" \
      -max_total_time="$seconds" -max_len="${max_len[$t]:-4096}" -timeout=10 \
      -rss_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 2>"build-fuzz/$t.log"; then
    failed+=("$t")
    tail -40 "build-fuzz/$t.log"
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "build-fuzz/$t.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in build-fuzz/findings/)"
  exit 1
fi
echo "No findings in ${#targets[@]} targets."
