#!/usr/bin/env bash
# Runs every test under Wine inside the current X display (make test starts it under Xvfb).
#   usage: scripts/test.sh [BUILD [CTEST_ARGUMENTS...]]   e.g. scripts/test.sh build -L package
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
build=${1:-build}
shift || true
wineserver -k 2>/dev/null || true
tarnivo_prefix
status=0

# Tests that may be run again, each with the reason. Every other test runs once: an
# intermittent failure is a fault to find, in the program or in the test's waiting.
#
# This one watches, from another process, the layout that lasts the program's first 50 ms
# tick (the right-hand buttons placed for the design width while the window is already
# resized). Nothing the program does marks that moment, so no event can be waited for, and it
# happens once per start; a watcher that the loaded machine does not schedule for one tick
# misses it. A fault in the layout shows on every run, so it still fails all three. (The
# outside-change test watches the same kind of moment but can cause it again, and does so
# itself when its watch was starved.)
retry_allowed=(
  "LayoutTest.FirstTickPlacesTheRightButtonsForTheDesignWidth"
)

(cd "$build" && ctest --output-on-failure --timeout 120 "$@") || status=$?

retried=()
if [ $status -ne 0 ]; then
  failed_log="$build/Testing/Temporary/LastTestsFailed.log"
  status=0
  while IFS=: read -r number name; do
    allowed=0
    for a in "${retry_allowed[@]}"; do [ "$name" = "$a" ] && allowed=1; done
    if [ $allowed -eq 0 ]; then
      status=1
      continue
    fi
    passed=0
    for attempt in 2 3; do
      echo "== running again (attempt $attempt): $name"
      if (cd "$build" && ctest --output-on-failure --timeout 120 -I "$number,$number"); then
        passed=1
        break
      fi
    done
    retried+=("$name (passed: $([ $passed -eq 1 ] && echo "on attempt $attempt" || echo no))")
    [ $passed -eq 1 ] || status=1
  done <"$failed_log"
fi
wineserver -k 2>/dev/null || true

if [ ${#retried[@]} -gt 0 ]; then
  echo
  echo "Tests that needed another run (they watch a one-tick layout at start; see scripts/test.sh):"
  printf '  %s\n' "${retried[@]}"
fi
[ $status -eq 0 ] || echo "FAILED: see the failures above (only the tests listed in scripts/test.sh are run again)"
exit $status
