# Sourced by the desktop test scripts. start_display WIDTHxHEIGHT starts a
# virtual X server on a display it picks itself, sets xvfb to its process
# (the caller's clean-up ends it) and exports DISPLAY. Keeps its files in
# the caller's scratch folder $work.
start_display() {
    # The server picks a free display number and writes it to the pipe.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s "$work/display" ]; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
            echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}
