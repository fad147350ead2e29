#!/usr/bin/env bash
# Runs every test under Wine inside the current X display (make test starts it under Xvfb).
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
build=${1:-build}
wineserver -k 2>/dev/null || true
tarnivo_prefix
status=0
# No test is run a second time: an intermittent failure is a fault to find, in the program or
# in the test's waiting, and a retry would hide it.
(cd "$build" && ctest --output-on-failure --timeout 120) || status=$?
wineserver -k 2>/dev/null || true
exit $status
