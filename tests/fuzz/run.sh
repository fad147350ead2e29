#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds, starting from its checked-in corpus
# (real definitions, pages, pictures and DLLs, plus the inputs of past findings). New inputs go to a
# scratch corpus in the build folder, so the checked-in one only grows by hand.
#   usage: tests/fuzz/run.sh NATIVE_BUILD_DIR SECONDS
set -euo pipefail
build=${1:?usage: run.sh NATIVE_BUILD_DIR SECONDS}
seconds=${2:?usage: run.sh NATIVE_BUILD_DIR SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in definition text picture html pe config json; do
  scratch="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-findings/$target/"
  mkdir -p "$scratch" "$artifacts"
  args=(-max_total_time="$seconds" -timeout=10 -malloc_limit_mb=128 -rss_limit_mb=1024
        -artifact_prefix="$artifacts" -print_final_stats=1)
  [ -f "$here/$target.dict" ] && args+=(-dict="$here/$target.dict")
  echo "== fuzz_$target for ${seconds}s"
  # Two jobs at most on the shared build machine: one fuzzing process per target.
  if ! "$build/fuzz_$target" "${args[@]}" "$scratch" "$here/corpus/$target" >"$build/fuzz_$target.log" 2>&1; then
    tail -n 60 "$build/fuzz_$target.log"
    echo "fuzz_$target FAILED: the input is in $artifacts; fix the fault and add the input to"
    echo "tests/fuzz/corpus/$target as a regression case"
    status=1
  else
    grep -E "^(stat::number_of_executed_units|Done)" "$build/fuzz_$target.log" || true
  fi
done
exit $status
