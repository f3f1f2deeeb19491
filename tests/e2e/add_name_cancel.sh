#!/usr/bin/env bash
# "Add Name" in the main window's selector, a name typed into the settings window, Cancel, and
# Yes to giving up the changes: afterwards no settings window may be open. Once with the mouse,
# once from the keyboard alone, under a window manager.
#   add_name_cancel.sh PROGRAM FIXTURE_FOLDER
set -euo pipefail
program=$1
fixture=$2

source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/window_manager.sh"
export LC_ALL=en_GB.UTF-8
mkdir -p "$XDG_DATA_HOME"
cp -r "$fixture" "$XDG_DATA_HOME/Dosewick"

# Types a name, then Cancel and Yes; $1 says how Cancel is pressed.
cancel_with_changes() {
    echo "$1: Add Name, a name typed, Cancel, Yes"
    wm_window '^Dosewick Settings$'
    xdotool type --delay 20 'Zoe Park'
    if [ "$1" = mouse ]; then
        # Cancel is the last button along the bottom, at the right.
        xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 23)) click 1
    else
        xdotool key shift+Tab space # back from the name box, the first field, to Cancel, the last
    fi
    window '^Dosewick$' # "Changes made...do you still wish to Cancel"
    xdotool key Return # Yes, the default
    wait_until "$1: after Cancel and Yes, a settings window stayed open" gone '^Dosewick Settings$'
    wm_window '^Medication Manifest'
}

"$program" &
pid=$!
window '^Dosewick$'
xdotool key Return # Start
wm_window '^Medication Manifest'

# The keyboard alone: the selector has the focus on start, Alt+Down opens its list.
xdotool key alt+Down
wait_until "Alt+Down opened no list" list_open
xdotool key --delay 300 Home Return
cancel_with_changes keyboard

# The mouse: the selector's list opened by a click.
wm_window '^Medication Manifest'
click_twips 4170 225
wait_until "a click on the selector opened no list" list_open
# Qt's list takes no click within the double-click interval (400 ms) after it opened: time itself is
# the condition here.
sleep 0.5
click_twips 4170 150 # the list opens over the selector, "Add Name" at its top
cancel_with_changes mouse

click_twips 12967 8542 # Exit
expect_end
echo "1 passed, 0 failed"
