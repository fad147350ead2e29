#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian bookworm machine, as root.
# Idempotent: a second run finds everything in place and returns within a second or two.
#   usage: scripts/install-deps.sh BUILD_DIR [clang]
# With "clang" it also installs Clang and lld for the second compiler's build (make test-clang).
set -euo pipefail
build=${1:?usage: install-deps.sh BUILD_DIR [clang]}
mkdir -p "$build/deps"

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

packages=(g++-mingw-w64-i686 libz-mingw-w64-dev wine wine32:i386 xvfb xauth cmake make
          googletest locales dpkg-dev xz-utils python3
          # A tiny 64-bit DLL for the engine check's tests (a node.dll of the wrong machine).
          gcc-mingw-w64-x86-64
          # The Clang build, the native sanitizer and fuzzing build, and the lint tools.
          clang lld libclang-rt-14-dev zlib1g-dev clang-tidy clang-format
          # The Windows Installer package: wixl builds it, msitools inspects it, osslsigncode and
          # openssl sign it (the tests make a throw-away certificate).
          wixl msitools osslsigncode openssl)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

src_list=/etc/apt/sources.list.d/tarnivo-src.sources
need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo_cmd dpkg --add-architecture i386
  need_update=1
fi
if [ ! -f "$src_list" ]; then
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" | $sudo_cmd tee "$src_list" >/dev/null
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ ! -f "$build/deps/libpng.ok" ]; then
  [ "$need_update" -eq 0 ] && [ -n "$(ls /var/lib/apt/lists/*Sources* 2>/dev/null)" ] || $sudo_cmd apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Locales for file names outside ASCII under Wine (code pages 936 and 1252).
for loc in zh_CN en_US; do
  locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" || $sudo_cmd localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
done

# libpng has no mingw package: take Debian's source and let our CMake build compile it.
if [ ! -f "$build/deps/libpng.ok" ]; then
  rm -rf "$build/deps/libpng-dl" "$build/deps/libpng"
  mkdir -p "$build/deps/libpng-dl"
  (cd "$build/deps/libpng-dl" && apt-get source --download-only -qq libpng1.6/bookworm >/dev/null)
  orig=$(ls "$build/deps/libpng-dl"/libpng1.6_*.orig.tar.* | head -n 1)
  mkdir -p "$build/deps/libpng"
  tar -xf "$orig" -C "$build/deps/libpng" --strip-components=1
  cp "$build/deps/libpng/scripts/pnglibconf.h.prebuilt" "$build/deps/libpng/pnglibconf.h"
  touch "$build/deps/libpng.ok"
fi
