#!/bin/sh
# Runs a program on a virtual X server started for it (tests/x11_display.sh)
# and answers its exit code. Skips (77) only when the machine has no Xvfb
# (scripts/deps.sh installs it).
# Arguments: program [arguments...]
. "$(dirname "$0")/../x11_display.sh"
need_tools Xvfb
work="$(mktemp -d)"
xvfb=""
finish() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
start_display 640x480
"$@"
