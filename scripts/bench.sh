#!/usr/bin/env bash
# Benchmarks, in one run: the release program's size and what takes it; the cost of one layout
# tick; idle CPU and start-up time of the program next to the same sources built to perform
# every layout write literally (bench/Tarnivo_literal). Run after make build:
#   scripts/bench.sh [build]
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
build=${1:-build}
if [ -z "${TARNIVO_IN_XVFB:-}" ]; then
  wineserver -k 2>/dev/null || true
  TARNIVO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
build=$(cd "$build" && pwd)
tarnivo_prefix
echo "machine: $(uname -srm), $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)"
echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"

# --- Size -------------------------------------------------------------------------------------
exe=$build/shell/Tarnivo.exe
bytes=$(stat -c %s "$exe")
echo
echo "== Release Tarnivo.exe: $bytes bytes = $((bytes / 1024)) KiB (limit 600 KiB; symbols in Tarnivo.exe.debug)"
python3 "$tarnivo_root/scripts/size_table.py" "$exe.map" 12

# --- Layout tick ------------------------------------------------------------------------------
echo
echo "== Layout tick on real windows, steady state"
printf 'release: '; wine "$build/bench/layout_bench.exe" 4000
printf 'literal: '; wine "$build/bench/layout_bench_literal.exe" 4000

# Two run folders alike but for the program: the release build and the literal-writes build.
runs=$build/bench-run
for kind in release literal; do
  rm -rf "$runs/$kind"
  mkdir -p "$runs/$kind"
  cp -r "$tarnivo_root/sample/." "$runs/$kind/"
  cp "$build/devengine/node.dll" "$runs/$kind/"
done
cp "$exe" "$runs/release/Tarnivo.exe"
cp "$build/bench/Tarnivo_literal.exe" "$runs/literal/Tarnivo.exe"

# --- Idle CPU ---------------------------------------------------------------------------------
# Starts the program, lets it settle, then reads the CPU ticks of the program, of this prefix's
# wineserver and of the X server from /proc over 20 s. Prints seconds of CPU per 10 s.
tag=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server=""
for s in $(pgrep wineserver); do
  case "$(readlink "/proc/$s/cwd")" in */"$tag") server=$s ;; esac
done
xserver=$(pgrep -P "$PPID" Xvfb | head -n 1 || true)
ticks() { if [ -n "$1" ] && [ -r "/proc/$1/stat" ]; then awk '{print $14 + $15}' "/proc/$1/stat"; else echo 0; fi; }
idle() {
  wine "$runs/$1/Tarnivo.exe" </dev/null >/dev/null 2>&1 &
  local pid=$!  # the Wine loader becomes the program's process under the same id
  sleep 5
  local p0 s0 x0 t0 p1 s1 x1 t1
  p0=$(ticks "$pid"); s0=$(ticks "$server"); x0=$(ticks "$xserver"); t0=$(date +%s.%N)
  sleep 20
  p1=$(ticks "$pid"); s1=$(ticks "$server"); x1=$(ticks "$xserver"); t1=$(date +%s.%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 1
  awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
    'BEGIN { f = 10 / hz / (t1 - t0); printf "%.3f %.3f %.3f\n", p * f, s * f, x * f }'
}
read -r rp rs rx < <(idle release)
read -r lp ls lx < <(idle literal)

# --- Start-up ---------------------------------------------------------------------------------
rounds=15
startup=$(wine "$build/bench/start_bench.exe" "$rounds" "Z:${runs//\//\\}\\release\\Tarnivo.exe" \
  "Z:${runs//\//\\}\\literal\\Tarnivo.exe" 2>/dev/null | tr -d '\r')
read -r _ rv rl rvmin rlmin < <(echo "$startup" | awk '$1 == 0')
read -r _ lv ll lvmin llmin < <(echo "$startup" | awk '$1 == 1')
echo
awk -v rp="$rp" -v rs="$rs" -v rx="$rx" -v lp="$lp" -v ls="$ls" -v lx="$lx" \
    -v rv="$rv" -v rl="$rl" -v lv="$lv" -v ll="$ll" -v n="$rounds" \
    -v rvmin="$rvmin" -v rlmin="$rlmin" -v lvmin="$lvmin" -v llmin="$llmin" 'BEGIN {
  printf "== Idle CPU, seconds of CPU per 10 s (over 20 s, after 5 s to settle)\n"
  printf "%-28s%10s%10s%10s\n", "", "release", "literal", "ratio"
  printf "%-28s%10.3f%10.3f%10.2f   (goal: ratio <= 0.30)\n", "program", rp, lp, (lp > 0 ? rp / lp : 0)
  printf "%-28s%10.3f%10.3f%10.2f\n", "wineserver", rs, ls, (ls > 0 ? rs / ls : 0)
  printf "%-28s%10.3f%10.3f%10.2f\n", "X server", rx, lx, (lx > 0 ? rx / lx : 0)
  printf "%-28s%10.3f%10.3f%10.2f\n", "program + wineserver", rp + rs, lp + ls, ((lp + ls) > 0 ? (rp + rs) / (lp + ls) : 0)
  printf "\n== Start-up, median of %d starts each, ms from process creation\n", n
  printf "%-28s%10s%10s%10s\n", "", "release", "literal", "ratio"
  printf "%-28s%10.1f%10.1f%10.2f\n", "window first visible", rv, lv, rv / lv
  printf "%-28s%10.1f%10.1f%10.2f   (goal: ratio <= 1, no slower)\n", "final 1720x920 layout", rl, ll, rl / ll
  printf "fastest of the %d starts each:\n", n
  printf "%-28s%10.1f%10.1f%10.2f\n", "window first visible", rvmin, lvmin, rvmin / lvmin
  printf "%-28s%10.1f%10.1f%10.2f\n", "final 1720x920 layout", rlmin, llmin, rlmin / llmin
}'
wineserver -k 2>/dev/null || true
