# Sourced by an end-to-end script: re-runs the calling script inside Xvfb, gives it a fresh
# data and runtime folder in $work, and the helpers that drive the real program's windows.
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
pid= # the program, once started
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*"; exit 1; }

# Waits until a command succeeds, polling; fails the script with WHAT when it has not within 30 s
# (a loaded machine, a build beside the tests, can be slow to show or close a window).
#   wait_until WHAT COMMAND...
wait_until() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}

# How many windows of that name are shown; a drop-down list or a tooltip is not a window here.
visible() {
    local id n=0
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' && n=$((n + 1))
    done
    echo "$n"
}
shown() { [ "$(visible "$1")" -gt 0 ]; }
gone() { [ "$(visible "$1")" -eq 0 ]; }

# Waits for a window whose name matches, and sets WINDOW, X, Y, WIDTH, HEIGHT to its geometry.
window() {
    wait_until "no window named '$1'" shown "$1"
    eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name "$1" | tail -n 1)")"
}

# Waits until no window of that name is shown.
window_gone() { wait_until "the window named '$1' stayed open" gone "$1"; }

# Whether one of the program's drop-down lists is open: a window of its own that no window manager
# places (override-redirect), and not a tooltip.
list_open() {
    local id
    for id in $(xdotool search --onlyvisible --class '^dosewick$' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
            ! xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 0
    done
    return 1
}
list_closed() { ! list_open; }

# Clicks at a point of the last window, given in the main window's design units (twips). X hands the
# program its input in order, so what follows the click reaches the program after it.
click_twips() {
    local scale_x=$((WIDTH * 1000 / 14445))
    xdotool mousemove $((X + $1 * scale_x / 1000)) $((Y + $2 * scale_x / 1000)) click 1
}

# Waits for the program to end, as it must after Exit.
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
expect_end() {
    wait_until "the program did not end on Exit" ended
    pid=
}
