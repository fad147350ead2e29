#!/usr/bin/env bash
# Configures and builds the native Clang build of the platform-independent code (sanitizer unit
# tests and fuzz targets) in BUILD/native; the cross build's dependency folder supplies libpng.
#   usage: scripts/native.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: native.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
native="$build/native"
cmake -S "$root/tests/native" -B "$native" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNIVO_DEPS="$(cd "$build" && pwd)/deps" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$native" -j2
