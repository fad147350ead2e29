#!/usr/bin/env bash
# Runs the program under Wine from a run folder inside the build tree.
#   usage: scripts/run.sh [BUILD [APP_FOLDER]]
# Without APP_FOLDER it runs the sample (BUILD/sample-run, laid out by the build). With one, the
# folder's files (FRONTPAGE.HTM and whatever it uses) are copied into BUILD/run-app beside the
# program and the development engine; the folder itself is only read. With a display the
# program simply runs; without one it runs under Xvfb, BUILD/screenshot.png is saved after a
# few seconds, the window is closed and the exit code printed.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
build=$(cd "${1:-build}" && pwd)
app=${2:-}

if [ -z "$app" ]; then
  folder=$build/sample-run
elif [ -n "${TARNIVO_IN_XVFB:-}" ]; then
  folder=$build/run-app  # laid out before the restart under Xvfb
else
  if [ ! -f "$app/FRONTPAGE.HTM" ]; then
    echo "run.sh: $app has no FRONTPAGE.HTM" >&2
    exit 2
  fi
  app=$(cd "$app" && pwd)
  folder=$build/run-app
  # The run folder is emptied first: it must neither hold nor lie inside the user's folder.
  case "$folder/" in "$app"/*)
    echo "run.sh: $app contains the run folder $folder; choose a folder of pages only" >&2
    exit 2 ;;
  esac
  case "$app/" in "$folder"/*)
    echo "run.sh: $app lies inside the run folder $folder, which every run empties" >&2
    exit 2 ;;
  esac
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -R "$app"/. "$folder"/
  for own in Tarnivo.exe node.dll; do
    [ ! -e "$app/$own" ] || echo "run.sh: $app/$own is not used; the run takes the built $own" >&2
  done
  cp "$build/sample-run/Tarnivo.exe" "$build/sample-run/node.dll" "$folder"/
fi

if [ -n "${DISPLAY:-}" ] && [ -z "${TARNIVO_IN_XVFB:-}" ]; then
  tarnivo_prefix
  wine "$folder/Tarnivo.exe"
  exit $?
fi
if [ -z "${TARNIVO_IN_XVFB:-}" ]; then
  wineserver -k 2>/dev/null || true
  TARNIVO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" ${2:+"$2"}
fi
tarnivo_prefix
status=0
wine "$build/tests/snapshot.exe" "Z:${folder//\//\\}\\Tarnivo.exe" "Z:${build//\//\\}\\screenshot.png" 4000 || status=$?
wineserver -k 2>/dev/null || true
echo "screenshot: $build/screenshot.png"
exit $status
