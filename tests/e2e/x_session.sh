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
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*"; exit 1; }

# Waits for a window whose name matches, and sets WINDOW, X, Y, WIDTH, HEIGHT to its geometry.
window() {
    local id=""
    # Up to 30 s: a loaded machine (a build beside the tests) can be slow to show a window.
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window named '$1'"
    eval "$(xdotool getwindowgeometry --shell "$id")"
}

# Clicks at a point of the last window, given in the main window's design units (twips).
click_twips() {
    local scale_x=$((WIDTH * 1000 / 14445))
    xdotool mousemove $((X + $1 * scale_x / 1000)) $((Y + $2 * scale_x / 1000)) click 1
    sleep 0.3
}

# Waits for the program to end, as it must after Exit.
expect_end() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end on Exit"
    pid=
}
