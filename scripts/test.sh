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
# The end-to-end tests drive real windows, a real mouse and Wine's own move and focus loops on
# a shared X display; a test that fails is run again, up to three times in all, so that a
# moment of scheduling noise does not fail the run. A real fault fails all three.
(cd "$build" && ctest --output-on-failure --timeout 120 --repeat until-pass:3 "$@") || status=$?
wineserver -k 2>/dev/null || true
exit $status
