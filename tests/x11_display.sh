# Sourced by the desktop test scripts. need_tools NAME... ends the test as
# skipped (77) when the machine lacks one of them (scripts/deps.sh installs
# them). start_display WIDTHxHEIGHT starts a virtual X server on a display
# it picks itself, sets xvfb to its process (the caller's clean-up ends it),
# exports DISPLAY and returns once the display takes a connection. Keeps its
# files in the caller's scratch folder $work. running PID tells whether a
# process still runs.
# Every wait is for an event, however long a loaded machine takes to bring
# it; this bound (in tenths of a second) only ends a wait for one that will
# never come, well inside the tests' own time limits.
hang_tenths=2400

need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool is missing (scripts/deps.sh installs it): skipped"
            exit 77
        fi
    done
}

# Whether the process runs. One that ended stays a zombie until the script
# reaps it, which a script reading $(...) does not do meanwhile: kill -0
# alone would take it for running.
running() {
    kill -0 "$1" 2>/dev/null || return 1
    [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

start_display() {
    need_tools Xvfb xdpyinfo
    # The server picks a free display number and writes it to descriptor 3
    # once it listens there.
    # -noreset: by default an X server resets when its last client leaves,
    # and a connection made during the reset is dropped. The waits for the
    # program's windows connect and leave many times before the program's
    # own connection, which then failed now and then on a loaded machine.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s "$work/display" ]; do
        i=$((i + 1))
        if [ $i -gt $hang_tenths ] || ! running $xvfb; then
            echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    # The display is there when it takes a connection.
    until xdpyinfo >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -gt $hang_tenths ] || ! running $xvfb; then
            echo "Xvfb on $DISPLAY takes no connection"; cat "$work/xvfb.log"; exit 1
        fi
        sleep 0.1
    done
}
