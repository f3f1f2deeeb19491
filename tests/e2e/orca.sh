#!/usr/bin/env bash
# What a blind user hears: Debian's Orca, running for real on a private AT-SPI bus beside the
# program, its speech written to a log instead of a sound card. orca_listen.py presses keys as the
# user would (xdotool), reads what Orca spoke after each one, and checks it. The program runs under
# Xvfb and openbox with its accessibility always on, in en_GB, on a copy of FIXTURE_FOLDER (the
# carers fixture), on 20/02/2028 (faketime), so that the re-order dates and colours are the same on
# every run.
#
#   orca.sh PROGRAM FIXTURE_FOLDER [SPEECH_LOG]
#   ctest --test-dir build/test -R e2e_orca --output-on-failure
#
# Orca runs twice, each with settings of its own (user-settings.conf in a private folder): "speak
# description" off, then on; all else is Orca's default but key echo, braille and sound (off). Its
# speech server is orca_speech_log.py; orca_private.py starts it as /usr/bin/orca does, beside any
# Orca of the user's own desktop, which it never touches.
#
# Each check prints PASS or FAIL, why, and what Orca said ("heard: ..."); the last line names the
# checks that failed. The speech log (SPEECH_LOG; CTest keeps it as tests/e2e_orca_speech.log in the
# build folder) has one line per utterance, seconds since Orca started first,
#   12.345 speech: Medication, row 1 text.
# under the driver's mark for the key it pressed and why,
#   >>> Down: (c) to row 7
# DOSEWICK_ORCA_DEBUG=FILE also has Orca write its own debug log, large, to FILE.description-off and
# FILE.description-on.
set -euo pipefail
program=$1
fixture=$2
speech_log=${3:-}

launcher=/usr/libexec/at-spi-bus-launcher
for tool in /usr/bin/orca faketime dbus-run-session dbus-daemon "$launcher"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
# Orca is a program of the system's Python; so are the GObject bindings the driver uses.
python=/usr/bin/python3
if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); import orca.speechserver' 2>/dev/null; then
    echo "SKIP: python3-gi with gir1.2-atspi-2.0, or Orca's own modules, are not installed"
    exit 77
fi

# A session bus of our own, gone with this script, never the user's.
if [ -z "${DOSEWICK_A11Y_SESSION:-}" ]; then
    export DOSEWICK_A11Y_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/x_session.sh"
# Orca's settings and caches stay in the run's folder; GSettings in memory, never the user's dconf.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache GSETTINGS_BACKEND=memory
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
source "$(dirname "$0")/window_manager.sh"
export LC_ALL=en_GB.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset LANGUAGE # Orca's own words in English too
cp -r "$fixture" "$XDG_DATA_HOME/Dosewick"

# The AT-SPI bus and its registry, started as a desktop session starts them.
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null || true; kill "$wm_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done

# The driver starts Orca and the program itself, and ends both.
status=0
timeout --kill-after=10 240 "$python" "$(dirname "$0")/orca_listen.py" "$program" "$XDG_DATA_HOME/Dosewick" \
    "$work/speech.log" || status=$?
if [ -n "$speech_log" ]; then
    cp "$work/speech.log" "$speech_log" 2>/dev/null || true
    echo "Orca's speech log: $speech_log"
fi
[ "$status" -ne 124 ] || echo "FAIL: the run took longer than 240 s and was stopped"
exit "$status"
