#!/usr/bin/env bash
# Windows on small screens, measured in device pixels by X under a window manager: for each screen
# and scale (QT_SCALE_FACTOR, and Xft.dpi as a desktop's larger text sets it), the main window, and
# on a first use the information window and the settings window, lie inside the work area, and
# when they had to fit they fill at least 90 % of the work area's limiting side. Prints the
# measured table.
#   screen_fit.sh PROGRAM FIXTURE_FOLDER
set -euo pipefail
program=$1
fixture=$2

for tool in Xvfb xdotool xwininfo xprop xrdb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
pid= xvfb= wm=
stop_all() {
    for p in $pid $wm $xvfb; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pid= xvfb= wm=
}
trap 'stop_all; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls a command until it succeeds, for up to 20 s; the status says whether it did.
wait_for() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
# The window manager has taken the window: it is in the normal state, framed.
placed() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
        xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Sets WINDOW, X, Y, WIDTH, HEIGHT of the visible window named $1 (client area, from X) once the
# window manager has placed it.
measure() {
    local info
    wait_for shown "$1" || return 1
    WINDOW=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    wait_for placed "$WINDOW" || return 1
    info=$(xwininfo -id "$WINDOW" 2>/dev/null)
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# Checks the last measured window against the work area; $1 names the case, $2 the window,
# $3 its size at 100 % on a large screen (WxH, device pixels), $4 the scale.
check() {
    local area left top aw ah frame fl fr ft fb
    area=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f1-4 | tr -d ' ')
    IFS=, read -r left top aw ah <<<"$area"
    frame=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r fl fr ft fb <<<"${frame:-0,0,0,0}"
    printf '%-22s %-10s %5dx%-5d (work area %dx%d)\n' "$1" "$2" "$WIDTH" "$HEIGHT" "$aw" "$ah"
    [ $((X - fl)) -ge "$left" ] && [ $((Y - ft)) -ge "$top" ] &&
        [ $((X + WIDTH + fr)) -le $((left + aw)) ] && [ $((Y + HEIGHT + fb)) -le $((top + ah)) ] ||
        fail "$1 $2: ${WIDTH}x${HEIGHT} at $X,$Y leaves the work area"
    local dw=${3%x*} dh=${3#*x}
    dw=$(awk -v d="$dw" -v s="$4" 'BEGIN { printf "%d", d * s }')
    dh=$(awk -v d="$dh" -v s="$4" 'BEGIN { printf "%d", d * s }')
    if [ $((dw + fl + fr)) -le "$aw" ] && [ $((dh + ft + fb)) -le "$ah" ]; then
        # It fits as designed: it keeps its size.
        [ $((WIDTH - dw)) -le 3 ] && [ $((dw - WIDTH)) -le 3 ] && [ $((HEIGHT - dh)) -le 3 ] &&
            [ $((dh - HEIGHT)) -le 3 ] || fail "$1 $2: ${WIDTH}x${HEIGHT}, designed ${dw}x${dh}"
    elif [ $((WIDTH * 10)) -lt $((aw * 9)) ] && [ $((HEIGHT * 10)) -lt $((ah * 9)) ]; then
        fail "$1 $2: ${WIDTH}x${HEIGHT} fills less than 90 % of ${aw}x${ah}"
    fi
}

# Measures the window named $1 and checks it as window $3 of case $2, of design size $4 at scale $5;
# a window that never shows fails the case, and the status says whether it showed.
fits() { # name case window size scale
    if ! measure "$1"; then
        fail "$2: no $3 window"
        return 1
    fi
    check "$2" "$3" "$4" "$5"
}

# Starts the program on the data folder $work/data, the arguments its environment, and presses Start
# in its start-up window; $name is the case. The status says whether the start-up window showed.
start_program() {
    XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state env "$@" "$program" 2>/dev/null &
    pid=$!
    if ! measure '^Dosewick$'; then
        fail "$name: no start-up window"
        return 1
    fi
    xdotool key Return # Start
}

# One screen, one scale: start, the main window; then a first use: the information window and the
# settings window. $3 is empty for QT_SCALE_FACTOR, xft for Xft.dpi.
run_case() { # screen scale how
    local screen=$1 scale=$2 how=$3 name
    name="$screen x$scale${how:+ $how}"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${screen}x24" 3>"$work/display" 2>/dev/null &
    xvfb=$!
    if ! wait_for test -s "$work/display"; then
        fail "$name: Xvfb did not start"
        stop_all
        return
    fi
    export DISPLAY=:$(cat "$work/display")
    : >"$work/display"
    local env=()
    if [ "$how" = xft ]; then
        echo "Xft.dpi: $(awk -v s="$scale" 'BEGIN { printf "%d", 96 * s }')" | xrdb -nocpp -merge
    else
        env=(QT_SCALE_FACTOR="$scale")
    fi
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    if ! wait_for wm_running; then
        fail "$name: the window manager did not start"
        stop_all
        return
    fi
    rm -rf "$work/data"
    mkdir -p "$work/data"
    cp -r "$fixture" "$work/data/Dosewick"
    start_program "${env[@]}" && fits '^Medication Manifest' "$name" main "$main_size" "$scale" || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    # A first use: no name list yet.
    rm -rf "$work/data"
    mkdir -p "$work/data"
    if start_program "${env[@]}" && fits '^Information$' "$name" information "$information_size" "$scale"; then
        xdotool key Return # Close
        fits '^Dosewick Settings$' "$name" settings "$settings_size" "$scale" || true
    fi
    stop_all
}

# Design sizes at 100 % on a screen large enough for every window.
main_size=1200x730
information_size=442x120
settings_size=612x400
for screen in 1024x600 1280x720 1366x768; do
    for scale in 1 1.25 1.5 2; do
        run_case "$screen" "$scale" ""
    done
    run_case "$screen" 1.5 xft
done
[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
