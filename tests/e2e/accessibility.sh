#!/usr/bin/env bash
# What a screen reader hears, on the real accessibility bus: a private D-Bus session with the
# AT-SPI bus in it, the program under Xvfb and a window manager with its accessibility always on,
# and accessibility_walk.py (or the walk named by DOSEWICK_A11Y_WALK) listening and pressing keys
# as a blind user would.
#   accessibility.sh PROGRAM FIXTURE_FOLDER [TRANSCRIPT]
set -euo pipefail
program=$1
fixture=$2
transcript=${3:-}

launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session dbus-daemon "$launcher"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
# The system's Python holds the distribution's GObject bindings, whatever python3 comes first.
python=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "SKIP: python3-gi with gir1.2-atspi-2.0 is not installed"
    exit 77
fi

# A session bus of our own, gone with this script, never the user's.
if [ -z "${DOSEWICK_A11Y_SESSION:-}" ]; then
    export DOSEWICK_A11Y_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/window_manager.sh"
export LC_ALL=en_GB.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$XDG_DATA_HOME"
cp -r "$fixture" "$XDG_DATA_HOME/Dosewick"

# The AT-SPI bus and its registry, started as a desktop session starts them.
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; kill "$wm_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done

# The walker starts the program itself, once it listens, and ends it.
timeout --kill-after=10 150 "$python" "$(dirname "$0")/${DOSEWICK_A11Y_WALK:-accessibility_walk.py}" "$program" ${transcript:+"$transcript"}
