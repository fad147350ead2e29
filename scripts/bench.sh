#!/usr/bin/env bash
# Benchmarks: the cost of one layout tick on real windows, and the CPU that the program uses
# while idle with both timers running. Run after make build:  scripts/bench.sh [build]
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
build=${1:-build}
if [ -z "${TARNIVO_IN_XVFB:-}" ]; then
  wineserver -k 2>/dev/null || true
  TARNIVO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
tarnivo_prefix
wine "$build/bench/layout_bench.exe" 4000

# Idle CPU: start the program, let it settle, then read its CPU ticks from /proc over 20 s.
wine "$build/sample-run/Tarnivo.exe" </dev/null >/dev/null 2>&1 &
pid=$!  # the Wine loader becomes the program's process under the same id
sleep 5
# This prefix's server works in a folder named after the prefix's device and inode.
tag=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server=""
for s in $(pgrep wineserver); do
  case "$(readlink "/proc/$s/cwd")" in */"$tag") server=$s ;; esac
done
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
p0=$(ticks "$pid"); s0=$(ticks "$server"); t0=$(date +%s.%N)
sleep 20
p1=$(ticks "$pid"); s1=$(ticks "$server"); t1=$(date +%s.%N)
awk -v p="$((p1 - p0))" -v s="$((s1 - s0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
  d = t1 - t0
  printf "idle CPU over %.0f s: program %.2f%% of one core, wineserver %.2f%%\n", d, 100 * p / hz / d, 100 * s / hz / d
}'
kill "$pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
