#!/usr/bin/env bash
# The re-order list through the real program under Xvfb: Start, the main window's Re-order List
# button, Save as CSV from the keyboard, Escape, Exit. The saved file must equal what the command
# line writes for the same data folder.
#   reorder_list.sh PROGRAM FIXTURE_FOLDER
set -euo pipefail
program=$1
fixture=$2

source "$(dirname "$0")/x_session.sh"
export LC_ALL=en_GB.UTF-8
mkdir -p "$XDG_DATA_HOME"
cp -r "$fixture" "$XDG_DATA_HOME/Dosewick"

"$program" &
pid=$!

window '^Dosewick$'
xdotool key Return # Start
window '^Medication Manifest'
click_twips 8310 8542 # Re-order List
window '^Re-order List$'
xdotool key alt+s # Save as CSV...
window '^Save as CSV$' # the file dialog
xdotool key ctrl+a
xdotool type --delay 10 "$work/window.csv"
xdotool key Return
saved() { [ -f "$work/window.csv" ]; } # written whole under another name, then renamed
wait_until "Save as CSV wrote no file" saved
window_gone '^Save as CSV$'
# Without a window manager nobody gives the focus back once the file dialog has gone.
window '^Re-order List$'
xdotool windowfocus --sync "$WINDOW"
xdotool key Escape # closes the list
window_gone '^Re-order List$'
window '^Medication Manifest'
click_twips 12967 8542 # Exit

expect_end

# Cara Lee's manifest cannot be read: the list is written, and the exit says it is not complete.
status=0
"$program" --reorder-list --csv "$work/command.csv" || status=$?
[ "$status" -eq 3 ] || fail "the command line exited with $status, not 3 for a list with an unreadable manifest"
cmp "$work/window.csv" "$work/command.csv" || fail "the window's CSV differs from the command line's:
$(diff "$work/window.csv" "$work/command.csv")"
grep -q '^Boots,01234 567890,boots@example.com,Ann Smith,01/02/1940,,,Paracetamol,500mg,[0-9]' "$work/window.csv" ||
    fail "the CSV lacks Ann Smith's Paracetamol"
echo "1 passed, 0 failed"
