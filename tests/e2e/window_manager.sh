# Sourced after x_session.sh: starts a small window manager (openbox, or the command in
# DOSEWICK_E2E_WM) on the virtual screen, as a desktop has one, and waits until it manages
# windows. Focus and activation then behave as for a user.
for tool in openbox xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
${DOSEWICK_E2E_WM:-openbox --sm-disable} >/dev/null 2>&1 &
wm_pid=$!
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; kill "$wm_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until "the window manager did not start" wm_running

# Under a reparenting window manager xdotool reports a window's place off by its frame; X's own
# answer for the client area replaces it.
wm_window() {
    window "$1"
    local info
    info=$(xwininfo -id "$WINDOW" 2>/dev/null)
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}
