#!/usr/bin/env bash
# Runs dist/Tarnivo.exe under Wine. With a display it simply runs; without one (make run on a
# server) it runs under Xvfb, saves dist/screenshot.png after a few seconds, closes the window
# and reports the exit code.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
build=${1:-build}
dist="$tarnivo_root/dist"
if [ -n "${DISPLAY:-}" ] && [ -z "${TARNIVO_IN_XVFB:-}" ]; then
  tarnivo_prefix
  wine "$dist/Tarnivo.exe"
  exit $?
fi
if [ -z "${TARNIVO_IN_XVFB:-}" ]; then
  wineserver -k 2>/dev/null || true
  TARNIVO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
tarnivo_prefix
wine "$build/tests/snapshot.exe" "Z:${dist//\//\\}\\Tarnivo.exe" "Z:${dist//\//\\}\\screenshot.png" 4000
wineserver -k 2>/dev/null || true
