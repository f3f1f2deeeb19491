"""What the accessibility walk hears and does: the AT-SPI bus's focus and caret events in order,
the keys and clicks of a user through xdotool, and the program's windows and controls as a screen
reader finds them. Failures and the transcript are kept here for the walk to report."""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

STEP_TIMEOUT = 3.0  # seconds for one key's focus event on a loaded machine
failures = []
transcript = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def say(line):
    transcript.append(line)
    print(line, flush=True)


def describe(acc):
    try:
        return "%s '%s'" % (acc.get_role_name(), acc.get_name())
    except GLib.Error as error:
        return "(gone: %s)" % error.message


class Bus:
    """Records focus, caret and name-change events, text inserted and notifications shown, in the order
    the bus delivers them. A focus, caret or name-change event carries its source as described, text
    inserted the text, a notification its name: what a reader speaks as it appears."""

    KINDS = {
        "object:state-changed:focused": "focus",
        "object:text-caret-moved": "caret",
        "object:property-change:accessible-name": "name",
        "object:text-changed:insert": "insert",
        "object:state-changed:showing": "showing",
    }

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in self.KINDS:
            self.listener.register(kind)

    def _heard(self, event):
        kind = self.KINDS.get(event.type)
        if kind == "focus" and not event.detail1:
            return  # focus lost
        if kind == "showing":
            try:
                if event.detail1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
                    self.events.append(("notification", event.source, event.detail1, event.source.get_name()))
            except GLib.Error:
                pass  # gone already: a closing dialog's part
        elif kind == "insert":
            self.events.append((kind, event.source, event.detail1, event.any_data or ""))
        elif kind:
            self.events.append((kind, event.source, event.detail1, describe(event.source)))

    def pump(self, seconds):
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            if not context.iteration(False):
                time.sleep(0.01)

    def until(self, found, seconds=STEP_TIMEOUT):
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            result = found()
            if result:
                return result
            time.sleep(0.01)
        return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True, timeout=20)


def click(acc, times=1):
    x, y, width, height = extents(acc)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "--repeat",
                    str(times), "--delay", "80", "1"], check=True, timeout=20)
    time.sleep(0.5)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True, timeout=20)


def extents(acc):
    rect = Atspi.Component.get_extents(acc, Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


def has_state(acc, state):
    try:
        return acc.get_state_set().contains(state)
    except GLib.Error:
        return False


def descendants(acc, depth=0):
    if depth > 30:
        return
    try:
        count = acc.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        child = acc.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Dosewick":
            return app
    return None


def window(bus, title_start, seconds=30):
    def found():
        app = application()
        if app is None:
            return None
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
            if top is not None and top.get_name().startswith(title_start) and has_state(top, Atspi.StateType.SHOWING):
                return top
        return None

    top = bus.until(found, seconds)
    if top is None:
        raise SystemExit("FAIL: no window named '%s' on the accessibility bus" % title_start)
    return top


def showing_windows():
    app = application()
    tops = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    return sorted(describe(top) for top in tops if top is not None and has_state(top, Atspi.StateType.SHOWING))


def focused(bus):
    for i in range(len(bus.events) - 1, -1, -1):
        if bus.events[i][0] == "focus":
            bus.last_focus_index = i
            return bus.events[i][1]
    return None


def text_of(acc):
    return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))


def named(top, name, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for acc in descendants(top):
            if acc.get_name() == name:
                return acc
        time.sleep(0.1)
    raise SystemExit("FAIL: no control named '%s'" % name)


def told_since(bus, since):
    """The words of the first notification shown since event `since`: what a reader was told; None."""
    return bus.until(lambda: next((e[3] for e in bus.events[since:] if e[0] == "notification"), None))


def run(command, walk, bus, transcript_path=None):
    """Starts the program with `command`, has `walk` drive it while `bus` listens, ends it; prints the
    verdict, writes the transcript when asked, and exits 1 when a check failed."""
    Atspi.init()
    Atspi.set_timeout(2000, 10000)  # no answer in 2 s counts as a hang
    bus.last_focus_index = 0
    process = subprocess.Popen(command)
    try:
        walk(bus)
    except SystemExit as stop:
        fail(str(stop).removeprefix("FAIL: "))
    finally:
        process.kill()
        process.wait(timeout=10)
    if transcript_path:
        with open(transcript_path, "w", encoding="utf-8") as out:
            out.write("\n".join(transcript) + "\n")
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("1 passed, 0 failed")
