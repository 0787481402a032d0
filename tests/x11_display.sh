# Sourced by the desktop test scripts. need_tools NAME... ends the test as
# skipped (77) when the machine lacks one of them (scripts/deps.sh installs
# them). start_display WIDTHxHEIGHT starts a
# virtual X server on a display it picks itself, sets xvfb to its process
# (the caller's clean-up ends it) and exports DISPLAY. Keeps its files in
# the caller's scratch folder $work.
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

start_display() {
    # The server picks a free display number and writes it to the pipe.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s "$work/display" ]; do
        i=$((i + 1))
        if [ $i -gt $hang_tenths ] || ! kill -0 $xvfb 2>/dev/null; then
            echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}
