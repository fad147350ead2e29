#!/usr/bin/env bash
# The format check and clang-tidy over the repository's own C++ files; fails on any finding.
#   usage: scripts/lint.sh BUILD_DIR   (the cross build configured, BUILD_DIR/native built)
set -uo pipefail
build=${1:?usage: lint.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

# Formatting: every tracked C++ file must be exactly as clang-format leaves it.
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "lint: the files above differ from .clang-format; run clang-format -i on them"
  status=1
fi

# Layers: the shell sees the web view only through webview.h, and that header names no engine
# type; nothing below the shell includes it, and the platform includes neither layer above.
layer_check() {  # layer_check DESCRIPTION PATTERN FILES...
  local description=$1 pattern=$2
  shift 2
  if grep -nP "$pattern" "$@"; then
    echo "lint: $description"
    status=1
  fi
}
layer_check "the shell includes a web view header other than webview.h" \
  '#include "webview/(?!webview\.h)' $(git ls-files 'shell/*.cpp' 'shell/*.h')
layer_check "webview.h includes an engine-facing header" \
  '#include "webview/' webview/webview.h
layer_check "the web view includes the shell" '#include "shell/' $(git ls-files 'webview/*')
layer_check "the platform includes a layer above it" '#include "(webview|shell|check|supervisor)/' $(git ls-files 'platform/*')
# The engine check sits beside the shell on the platform; of the web view it takes only the
# engine's export list, so that it checks exactly what the shell binds.
layer_check "the engine check includes the shell or a web view header other than engine_api.h" \
  '#include "(shell/|webview/(?!engine_api\.h))' $(git ls-files 'check/*')
layer_check "the supervisor includes the shell or the web view" '#include "(webview|shell)/' $(git ls-files 'supervisor/*')

# clang-tidy reads the cross build's compile commands. Clang finds the mingw-w64 headers by
# itself from the compiler's target prefix, but not the C++ library of the mingw g++ in use;
# those folders come from asking the build's own compiler.
cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null || exit 1
cxx=$(python3 -c 'import json, sys
print(next(e["command"].split()[0] for e in json.load(open(sys.argv[1])) if e["file"].endswith(".cpp")))' \
  "$build/compile_commands.json")
extra=()
while read -r dir; do
  case "$dir" in */include/c++*) extra+=("-extra-arg=-isystem$dir") ;; esac
done < <(echo | "$cxx" -std=c++20 -E -x c++ - -v 2>&1 |
         sed -n '/#include <...> search starts here/,/End of search/p' | sed 's/^ //')
# The build also passes warnings that only GCC knows.
extra+=("-extra-arg=-Wno-unknown-warning-option")
[ ${#extra[@]} -gt 1 ] || { echo "lint: no C++ headers found for $cxx"; exit 1; }

echo "== clang-tidy: program, supervisor, development engine and tests (cross build)"
run-clang-tidy -quiet -j 2 -p "$build" "${extra[@]}" \
  "^$root/(platform|webview|shell|supervisor|check|devengine|tests/unit|tests/e2e|tests/tools|tests/binary)/.*\.cpp$" \
  >"$build/clang-tidy.log" 2>&1 || { grep -E "warning:|error:" -A3 "$build/clang-tidy.log"; status=1; }
echo "== clang-tidy: fuzz targets (native build)"
run-clang-tidy -quiet -j 2 -p "$build/native" "^$root/tests/fuzz/.*\.cpp$" \
  >"$build/native/clang-tidy.log" 2>&1 || { grep -E "warning:|error:" -A3 "$build/native/clang-tidy.log"; status=1; }
[ $status -eq 0 ] && echo "lint: clean"
exit $status
