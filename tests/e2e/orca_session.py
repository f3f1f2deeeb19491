"""What orca_listen.py listens with: Orca started with settings of the run's own and speech to a log,
the log read back as what was said after each key, the verdicts of the checks, and the table's cells
found where they stand under the headings on screen."""

import json
import os
import re
import signal
import subprocess
import sys
import time

from accessibility_bus import Atspi, click, descendants, extents, focused, key

HERE = os.path.dirname(os.path.abspath(__file__))
QUIET = 0.8  # seconds without a new utterance that end what one key made Orca say
FIRST_WORD = 5.0  # seconds a key may take to make Orca say anything on a loaded machine
SETTLE = 1.5  # the quiet awaited where a change may be told a little after the focus
LONGEST = 20.0  # seconds of listening after one key at most, should Orca never stop


class Speech:
    """The speech log: what Orca said, and the driver's marks between."""

    def __init__(self, path):
        self.path = path
        open(path, "w", encoding="utf-8").close()
        self.mark_out = open(path, "a", encoding="utf-8", buffering=1)
        self.offset = 0

    def lines(self):
        with open(self.path, encoding="utf-8") as log:
            log.seek(self.offset)
            return log.read()

    def mark(self, text):
        """Writes a mark and starts listening from it."""
        self.mark_out.write(">>> %s\n" % text)
        self.offset = os.path.getsize(self.path)

    def heard(self):
        """The utterances since the last mark."""
        said = []
        for line in self.lines().splitlines():
            found = re.match(r"[0-9.]+ speech: (.*)", line)
            if found:
                said.append(found.group(1))
        return said

    def listen(self, bus, until=None, seconds=FIRST_WORD, quiet=QUIET):
        """Waits for Orca to say something (that `until` accepts, when given), then for it to be quiet
        for `quiet` seconds, but never longer than LONGEST; returns all it said since the last mark."""
        start = time.monotonic()
        wanted = until or (lambda said: bool(said))
        while time.monotonic() < start + seconds and not wanted(self.heard()):
            bus.pump(0.05)
        count = len(self.heard())
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < quiet and time.monotonic() < start + LONGEST:
            bus.pump(0.05)
            if len(self.heard()) != count:
                count = len(self.heard())
                quiet_since = time.monotonic()
        return self.heard()


class Orca:
    """Debian's orca with settings of its own, in a folder of the run's data home."""

    def __init__(self, speech, data_home):
        self.speech = speech
        self.data_home = data_home
        self.process = None

    def start(self, bus, settings, what):
        prefs = os.path.join(self.data_home, "orca-" + what)
        os.makedirs(prefs, exist_ok=True)
        general = {
            "speechServerFactory": "orca_speech_log",
            "speechServerInfo": None,
            "enableBraille": False,
            "enableSound": False,
            "enableKeyEcho": False,
        }
        general.update(settings)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as out:
            json.dump({"general": general, "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, out, indent=4)
        env = dict(os.environ, PYTHONPATH=HERE, DOSEWICK_ORCA_SPEECH_LOG=self.speech.path)
        command = [sys.executable, os.path.join(HERE, "orca_private.py"), "--user-prefs", prefs]
        if os.environ.get("DOSEWICK_ORCA_DEBUG"):
            command += ["--debug-file", "%s.%s" % (os.environ["DOSEWICK_ORCA_DEBUG"], what)]
        self.speech.mark("Orca starts with %s" % json.dumps(settings))
        output = os.path.join(prefs, "output.txt")
        with open(output, "w", encoding="utf-8") as out:
            self.process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
        # Its first words, once it listens to the bus.
        said = self.speech.listen(bus, lambda said: any("Screen reader on" in s for s in said), 30)
        if not any("Screen reader on" in s for s in said):
            with open(output, encoding="utf-8", errors="replace") as out:
                raise SystemExit("FAIL: Orca did not start (exit %s): %s" % (self.process.poll(), out.read()[-2000:]))

    def stop(self):
        if self.process is None:
            return
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=10)
        self.process = None


class Results:
    """Each check's verdict, printed as it is reached; a check never reached counts as failed."""

    NAMES = {
        "row-words-off": "row 1 heard with Up, speak description off",
        "help-key": "F1 in a cell: its help sentence heard, with its keys",
        "selector": "the person selector heard as Person, the person as its value",
        "live-quantity": "the new quantity heard at once in the Quantity cell after the quantity dialog, no old "
                         "remaining quantity",
        "save-focus": "the focus back in the cell after Ctrl+S, heard with the remaining quantity calculated",
        "list-rows": "the re-order list heard from its first row to its last with Down alone",
        "list-headings": "each pharmacy heading and unread-manifest note heard once",
        "row-words-on": "row 1 heard with Up, speak description on",
        "empty-rows": "rows without a medication say nothing of stock or urgency (speak description on)",
    }

    def __init__(self):
        self.verdicts = {}

    def check(self, name, passed, heard, why=""):
        self.verdicts[name] = passed
        print("%s: %s%s" % ("PASS" if passed else "FAIL", self.NAMES[name], ": " + why if why else ""), flush=True)
        for line in heard:
            print("    heard: " + line, flush=True)

    def summary(self):
        failed = [name for name in self.NAMES if not self.verdicts.get(name)]
        for name in self.NAMES:
            if name not in self.verdicts:
                print("FAIL: %s: not reached" % self.NAMES[name])
        print("%d passed, %d failed%s" % (len(self.NAMES) - len(failed), len(failed),
                                          ": " + " ".join(failed) if failed else ""))
        return not failed


def words(said):
    return [word for word in " ".join(said).split() if any(c.isalnum() for c in word)]


def says(heard, value):
    """Whether value is in what was heard as words of its own ("1 remaining" is not in "11 remaining")."""
    return re.search(r"(?<!\w)%s(?!\w)" % re.escape(value), heard, re.IGNORECASE) is not None


STOCK_OR_URGENCY = re.compile(r"\b(remaining|red|amber|green|yellow|urgent|imminent|running low)\b", re.IGNORECASE)
URGENCY = re.compile(r"\b(red|amber|green)\b", re.IGNORECASE)


class Driver:
    def __init__(self, bus, speech, results):
        self.bus = bus
        self.speech = speech
        self.results = results

    def press(self, keys, why, seconds=FIRST_WORD, quiet=QUIET):
        """Presses keys (xdotool names, one chord each) and returns what Orca said after them."""
        self.speech.mark("%s: %s" % (" ".join(keys), why))
        key(*keys)
        return self.speech.listen(self.bus, seconds=seconds, quiet=quiet)

    def type(self, text, why):
        self.speech.mark("type %s: %s" % (text, why))
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True, timeout=20)
        return self.speech.listen(self.bus, seconds=0)

    def focus(self):
        """What has the focus now, as the bus last said."""
        return self.bus.until(lambda: focused(self.bus), 1)

    def focus_on(self, acc, seconds=5):
        """Waits until the bus says acc has the focus."""
        return self.bus.until(lambda: focused(self.bus) == acc, seconds) is not None

    def move_until(self, keys, found, why, limit):
        """Presses keys until the focus is on what `found` accepts; returns it, or None."""
        for _ in range(limit):
            self.press(keys, why)
            now = self.focus()
            if now is not None and found(now):
                return now
        return None

    def reach(self, acc, keys, why, limit):
        """Moves the focus to acc with keys, as a user would; failing that, by a click, so that the
        checks after it still run (the log says so)."""
        if self.focus() == acc or self.move_until(keys, lambda now: now == acc, why, limit):
            return
        self.speech.mark("click: %s was not reached with %s" % (why, " ".join(keys)))
        click(acc)
        self.focus_on(acc)
        self.speech.listen(self.bus)


def within(acc, top):
    """Whether acc is top or inside it."""
    for _ in range(40):
        if acc is None:
            return False
        if acc == top:
            return True
        acc = acc.get_parent()
    return False


class Grid:
    """The main table's cells, found by where they are under the headings, not by their reader names."""

    HEADINGS = ("Medication", "Strength", "Quantity", "Re-order By", "Rem. Qty")

    def __init__(self, main_window):
        spans = {}
        candidates = []
        for acc in descendants(main_window):
            role = acc.get_role()
            if role == Atspi.Role.LABEL and acc.get_name() in self.HEADINGS and acc.get_name() not in spans:
                spans[acc.get_name()] = extents(acc)
            elif role in (Atspi.Role.TEXT, Atspi.Role.LABEL):
                candidates.append(acc)
        missing = [h for h in self.HEADINGS if h not in spans]
        if missing:
            raise SystemExit("FAIL: the main table has no heading %s" % missing)
        rows = {}
        for acc in candidates:
            x, y, width, height = extents(acc)
            for heading, (hx, hy, hwidth, hheight) in spans.items():
                if hx <= x + width // 2 < hx + hwidth and y >= hy + hheight - 2 and width > 0:
                    rows.setdefault(y, {})[heading] = acc
        self.rows = [rows[y] for y in sorted(rows) if "Medication" in rows[y]]

    def row_of(self, acc):
        return next((i for i, row in enumerate(self.rows) if acc in row.values()), None)

    def remaining(self, row):
        """What the Rem. Qty label of the row shows, from its reader name (a label has no text of its own
        on the bus): its last number that is not the row's."""
        name = re.sub(r"\brow [0-9]+", "", self.rows[row]["Rem. Qty"].get_name())
        found = re.findall(r"-?[0-9]+(?:\.[0-9]+)?", name)
        return found[-1] if found else None


def choose(driver, person, move):
    """Opens the person selector's list, moves in it with `move` until the person is heard, and takes them."""
    driver.press(["alt+Down"], "open the person list")
    if driver.move_until([move], lambda now: now.get_name() == person, "to %s in the list" % person, 8) is None:
        raise SystemExit("FAIL: %s was not found in the person list" % person)
    return driver.press(["Return"], "choose %s" % person, quiet=SETTLE)
