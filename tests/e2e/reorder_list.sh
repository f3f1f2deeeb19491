#!/usr/bin/env bash
# The re-order list through the real program under Xvfb: Start, the main window's Re-order List
# button, Save as CSV from the keyboard, Escape, Exit. The saved file must equal what the command
# line writes for the same data folder.
#   reorder_list.sh PROGRAM FIXTURE_FOLDER
set -euo pipefail
program=$1
fixture=$2

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

if [ -z "${DOSEWICK_E2E_INNER:-}" ]; then
    export DOSEWICK_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb LC_ALL=en_GB.UTF-8
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME"
cp -r "$fixture" "$XDG_DATA_HOME/Dosewick"

fail() { echo "FAIL: $*"; exit 1; }

# Waits for a window whose name matches, and sets WINDOW, X, Y, WIDTH, HEIGHT to its geometry.
window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window named '$1'"
    eval "$(xdotool getwindowgeometry --shell "$id")"
}

click_twips() {
    local scale_x=$((WIDTH * 1000 / 14445))
    xdotool mousemove $((X + $1 * scale_x / 1000)) $((Y + $2 * scale_x / 1000)) click 1
    sleep 0.3
}

"$program" &
pid=$!

window '^Dosewick$'
xdotool key Return # Start
window '^Medication Manifest'
click_twips 8310 8542 # Re-order List
window '^Re-order List$'
xdotool key alt+s # Save as CSV...
sleep 1
window '^Re-order List$' # the file dialog, on top
xdotool key ctrl+a
xdotool type --delay 10 "$work/window.csv"
xdotool key Return
for _ in $(seq 50); do
    [ -f "$work/window.csv" ] && break
    sleep 0.1
done
[ -f "$work/window.csv" ] || fail "Save as CSV wrote no file"
# Without a window manager nobody gives the focus back once the file dialog has gone.
window '^Re-order List$'
xdotool windowfocus --sync "$WINDOW"
xdotool key Escape # closes the list
sleep 0.3
window '^Medication Manifest'
click_twips 12967 8542 # Exit

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Exit"
pid=

"$program" --reorder-list --csv "$work/command.csv" || fail "the command line failed"
cmp "$work/window.csv" "$work/command.csv" || fail "the window's CSV differs from the command line's:
$(diff "$work/window.csv" "$work/command.csv")"
grep -q '^Boots,01234 567890,boots@example.com,Ann Smith,Paracetamol,' "$work/window.csv" ||
    fail "the CSV lacks Ann Smith's Paracetamol"
echo "1 passed, 0 failed"
