#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix (used by ctest and make run).
source "$(dirname "$0")/wine-env.sh"
exec wine "$@"
