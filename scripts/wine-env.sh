# Sourced by the scripts that start Wine: one prefix inside the build tree, quiet, with no
# Mono or Gecko install dialogs and no crash dialog.
tarnivo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${TARNIVO_WINEPREFIX:-$tarnivo_root/build/wineprefix}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=${LC_ALL:-en_US.UTF-8}

# Creates the prefix once and starts its server for the session (kept 60 s after the last
# client). Call it inside the X session that the programs will use, so that the server
# belongs to that display.
tarnivo_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # Wine 8 does not pass the error mode on to a child (measured: the supervisor sets
    # SEM_NOGPFAULTERRORBOX, the shell it starts reads GetErrorMode() == 0) and shows its crash
    # dialog whatever the mode, so a crashed shell would wait in it here, where on Windows it
    # ends at once. The test prefix turns the dialog off instead.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p 60 2>/dev/null || true
  # Start the prefix's background services now, with no pipes of ours: started later by a
  # test, they would inherit its output pipe and keep the test runner waiting for its end.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
  # Drive T: is a folder of the build tree, for running the program from a drive root.
  mkdir -p "$tarnivo_root/build/drive-t"
  ln -sfn "$tarnivo_root/build/drive-t" "$WINEPREFIX/dosdevices/t:"
}
