#!/bin/sh
# The program itself, run to its end with the leak checker on, under a
# virtual X server started for the test and played by xdotool: View >
# Properties, a click into the axis label field, its text selected and
# copied (Ctrl+A, Ctrl+C), Escape, File > Exit. The program must end by itself with status 0 and no
# leak report. Skips (77) only when the machine has no Xvfb or xdotool
# (scripts/deps.sh installs them).
# Arguments: program examples-folder
program="$1" examples="$2"
. "$(dirname "$0")/../x11_display.sh"
need_tools Xvfb xdotool
work="$(mktemp -d)"
xvfb=""
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAILED: $1"
    cat "$work/program.log"
    exit 1
}
start_display 1366x768

# The id of a shown window whose title holds the text, once it shows; none
# once the program has ended without it.
window() {
    n=0
    while [ $n -lt $hang_tenths ]; do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$w" ]; then echo "$w"; return 0; fi
        running "$pid" || return 1
        n=$((n + 1))
        sleep 0.1
    done
    return 1
}
# Waits until no shown window's title holds the text.
gone() {
    n=0
    while [ $n -lt $hang_tenths ]; do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
        n=$((n + 1))
        sleep 0.1
    done
    return 1
}
# Keys to a window, after a click on its caption as a user makes it the
# active window and once it has the desktop's keyboard focus: the program
# gives the keyboard to its active window.
keys() {
    w="$1"
    shift
    xdotool mousemove --window "$w" 60 8 click 1
    n=0
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ]; do
        n=$((n + 1))
        [ $n -lt $hang_tenths ] || fail "window $w never took the keyboard"
        sleep 0.1
    done
    xdotool key --delay 200 "$@"
}
# Whether the picture of the window holds the colour within the area, once it does.
shows() {
    n=0
    while [ $n -lt $hang_tenths ]; do
        import -window "$1" "$work/shot.png" 2>/dev/null &&
            convert "$work/shot.png" -crop "$2" -format %c histogram:info: | grep -qi "$3" && return 0
        n=$((n + 1))
        sleep 0.1
    done
    return 1
}

mkdir -p "$work/survey" "$work/config" "$work/state"
cp "$examples"/* "$work/survey/"
cd "$work/survey" || exit 1
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
    ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "$program" BASIN.TQM >"$work/program.log" 2>&1 &
pid=$!
main=$(window "Varendal") || fail "the main window never showed"
# The start-up hints come last of the start-up and go first.
hints=$(window "Hints") || fail "the start-up hints never showed"
keys "$hints" Return
gone "Hints" || fail "Return did not close the hints"
keys "$main" alt+v p
dialog=$(window "View Properties") || fail "View, Properties opened no dialog"
# The axis label field of the dialog's first page, in the dialog window: its
# text selected shows the highlight colour there before it is copied.
xdotool mousemove --window "$dialog" 330 66 click 1
keys "$dialog" ctrl+a
if command -v import >/dev/null 2>&1; then
    shows "$dialog" 200x8+210+62 "#0A246A" || fail "the axis label field's text was not selected"
fi
keys "$dialog" ctrl+c Escape
gone "View Properties" || fail "Escape did not close the dialog"
keys "$main" alt+f x
i=0
while kill -0 $pid 2>/dev/null && [ $i -lt $hang_tenths ]; do
    i=$((i + 1))
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the program did not end on File, Exit"
wait $pid
code=$?
pid=""
grep -q "LeakSanitizer" "$work/program.log" && fail "the program leaked"
[ $code -eq 0 ] || fail "the program ended with $code"
echo "the program ended with 0 and no leak"
exit 0
