#!/usr/bin/env bash
# A new user's first session, driven through the real program under Xvfb: Start, the
# information window, a first person saved in the settings window, one medication row typed,
# Save. Then the keys as X sends them (Escape, Delete, Tab) and, as root, a save on a full file
# system, after which the typed row must still be in the window. Exit; the data files are
# compared byte for byte.
#   first_use.sh PROGRAM
set -euo pipefail
program=$1

source "$(dirname "$0")/x_session.sh"
folder=$XDG_DATA_HOME/Dosewick
mkdir -p "$folder"
# A small file system of its own, to be filled up later.
small_fs=0
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$folder" 2>/dev/null; then
    small_fs=1
fi
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; umount "$folder" 2>/dev/null || true; rm -rf "$work"' EXIT

LC_ALL=en_GB.UTF-8 "$program" &
pid=$!

window '^Dosewick$'
xdotool key Return # Start
window '^Information$'
xdotool key Return # Close
window '^Dosewick Settings$'
xdotool type --delay 20 'Ann Smith'
xdotool mousemove $((X + 51)) $((Y + HEIGHT - 23)) click 1 # Save, bottom left
window '^Medication Manifest'

today=$(date +%d/%m/%Y)
click_twips 1100 1050 # the first Medication cell
xdotool type --delay 20 'Aspirin'
xdotool key Tab
xdotool type --delay 20 '75mg'
xdotool key Tab
xdotool type --delay 20 "$today"
xdotool key Tab
xdotool type --delay 20 '60'
xdotool key Tab
xdotool type --delay 20 '1'
xdotool key Tab
xdotool type --delay 20 '1'
xdotool key Tab

# The start-up window stays beneath on the first use, under the name of a message box.
boxes=$(visible '^Dosewick$')
box_open() { [ "$(visible '^Dosewick$')" -gt "$boxes" ]; }
box_closed() { ! box_open; }
# The message that what was done ($1) brings up, closed with Return.
answer_box() {
    wait_until "$1 said nothing" box_open
    xdotool key Return
    wait_until "the message after $1 stayed open" box_closed
}
# Nothing came up after what was done ($1): once the person selector's list opens on a click, the
# program has handled everything sent before it (X hands over input in order), and a message box
# in between would have kept the list shut.
no_box() {
    window '^Medication Manifest'
    click_twips 4170 225
    for _ in $(seq 300); do
        list_open || box_open || ended && break
        sleep 0.1
    done
    running || fail "$1 ended the program"
    box_closed || fail "$1 brought up a message"
    gone '^Quit$' || fail "$1 brought up a question"
    list_open || fail "after $1 the person selector's list did not open"
    xdotool key Escape
    wait_until "after $1 the person selector's list did not close" list_closed
}

click_twips 667 8542 # Save
answer_box "the first save" # "Data Saved"
window '^Medication Manifest'
cp "$folder/Ann Smith/medics.qdx" "$work/first_save.qdx"

click_twips 10500 1030 # row 0, Comment
xdotool key Escape
xdotool key Escape
no_box "Escape twice in a cell"

# Delete edits the Audit Date (its first digit typed back), so the date check on leaving is content.
click_twips 3727 1030
xdotool key Home Delete
xdotool type "${today:0:1}"
xdotool key Tab
no_box "Delete in an Audit Date cell"

click_twips 4170 225 # the person selector opens its list
xdotool key Escape   # and closes it, keeping the focus
xdotool key Tab
no_box "Tab out of the selector"

# Escape on the exit question means "not now".
click_twips 1100 1390 # row 1, Medication
xdotool type --delay 20 'Zinc'
click_twips 12967 8542 # Exit
window '^Quit$'
xdotool key Escape
window_gone '^Quit$'
no_box "Escape on the exit question"

if [ "$small_fs" -eq 1 ]; then
    dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null || true
    window '^Medication Manifest'
    click_twips 667 8542 # Save, on a full file system
    answer_box "a failed save"
    grep -q Zinc "$folder/Ann Smith/medics.qdx" && fail "a failed save wrote the file"
    rm "$folder/filler"
else
    echo "not root: the full file system step is left out"
fi
window '^Medication Manifest'
click_twips 667 8542 # Save: the row typed before the failure is still there
answer_box "the last save" # "Data Saved"
grep -q '^Zinc,' "$folder/Ann Smith/medics.qdx" || fail "the typed row was lost"

window '^Medication Manifest'
click_twips 12967 8542 # Exit

expect_end

expect() { # file, expected bytes
    local actual
    actual=$(od -An -c "$1")
    [ "$actual" = "$(printf '%b' "$2" | od -An -c)" ] || fail "$1 holds:
$actual"
}
expect "$folder/userlist.qdx" 'Ann Smith\r\n'
expect "$folder/Ann Smith/settings.qdx" '\r\nAnn Smith,,,\r\n0\r\n,,,,,\r\n,,,,\r\n'
last=$(date -d '+30 days' +%d/%m/%Y)
reorder=$(date -d '+22 days' +%d/%m/%Y)
expect "$work/first_save.qdx" \
    " Medication Manifest for,Ann Smith,,\\r\\nAspirin,75mg,$today,60,1,1,$last,$reorder,7,,\\r\\n"

# The last save kept the manifest it replaced, byte for byte, with the user's other program state.
history="$XDG_STATE_HOME/Dosewick/history/Ann Smith/medics.qdx"
newest=$(ls "$history" 2>/dev/null | sort | tail -1)
[ -n "$newest" ] || fail "no earlier version of the manifest was kept in $history"
cmp -s "$history/$newest" "$work/first_save.qdx" || fail "the kept version is not the manifest the last save replaced"

# A person's medication is the user's alone: the folder it made 0700, its files 0600, whatever
# the umask (the data folder was made above, by this script).
[ "$(stat -c %a "$folder/Ann Smith")" = 700 ] || fail "the person's folder has mode $(stat -c %a "$folder/Ann Smith")"
for made in "$folder/userlist.qdx" "$folder/Ann Smith/settings.qdx" "$folder/Ann Smith/medics.qdx"; do
    [ "$(stat -c %a "$made")" = 600 ] || fail "$made has mode $(stat -c %a "$made"), not 600"
done
# All that ran passed; a step left out makes the whole a skip, not a pass.
if [ "$small_fs" -eq 0 ]; then
    echo "SKIP: the save on a full file system needs root and a tmpfs mount; the rest passed"
    exit 77
fi
echo "1 passed, 0 failed"
