#!/usr/bin/env python3
"""Listens to the program through Orca, as a blind user does. Started by orca.sh inside a private
D-Bus session with the AT-SPI bus, an X server and a window manager:

    orca_listen.py PROGRAM DATA_FOLDER SPEECH_LOG

Orca runs with orca_speech_log.py as its speech server, so every utterance is a line of
SPEECH_LOG; this driver writes a mark there before each key it presses and reads what Orca said
after it. The AT-SPI bus (accessibility_bus.py) tells when a key has taken effect and what the
screen shows; the checks are on what Orca spoke, and on the bus only for where the focus is and
what a control is named."""

import os
import subprocess
import sys
import traceback

from accessibility_bus import Atspi, Bus, describe, descendants, focused, has_state, text_of, window
from orca_session import (SETTLE, STOCK_OR_URGENCY, URGENCY, Driver, Grid, Orca, Results, Speech, choose, says,
                          within, words)


def check_row(driver, grid, facts, name):
    """Down from row 1, then Up onto it again: one key onto the row, as down a column; the words
    Orca says for it are counted."""
    driver.press(["Down"], "to row 2")
    said = driver.press(["Up"], "back onto row 1")
    if driver.focus() != grid.rows[0]["Medication"]:
        driver.results.check(name, False, said, "Up did not focus row 1's Medication cell")
        return
    heard = " ".join(said)
    missing = [what for what, value in facts if not value or not says(heard, value)]
    if not URGENCY.search(heard):
        missing.append("urgency")
    count = len(words(said))
    why = "%d words (at most 25)" % count
    if missing:
        why += "; not heard: " + ", ".join(missing)
    driver.results.check(name, count <= 25 and not missing, said, why)


def check_selector(driver, main_window):
    """Choosing a person, then another: each time the selector is heard by its name, Person, with the
    person chosen as what it holds, and its name on the bus stays Person."""
    selector = next(acc for acc in descendants(main_window) if acc.get_role() == Atspi.Role.COMBO_BOX)
    driver.reach(selector, ["shift+Tab"], "back to the person selector", 10)
    all_said, problems = [], []
    for person, move in (("Bob Jones", "Down"), ("Ann Smith", "Up")):
        said = choose(driver, person, move)
        all_said += said
        heard = " ".join(said)
        if "Person" not in heard or person not in heard:
            problems.append("after choosing %s, not heard both Person and %s" % (person, person))
        if "Select Name" in heard:
            problems.append("after choosing %s, heard Select Name" % person)
        if selector.get_name() != "Person":
            problems.append("after choosing %s, its name on the bus is '%s'" % (person, selector.get_name()))
    driver.results.check("selector", not problems, all_said, "; ".join(problems))


def check_empty_rows(driver, grid):
    """Insert a row at row 2 and delete it again (Ctrl+Return, then Yes or No; row 1 cannot be
    deleted), then Down to row 8: the inserted row and every row without a medication say nothing of
    stock or urgency."""
    heard_empty = []
    second = grid.rows[1]["Medication"]
    driver.press(["Down"], "to row 2")
    for answer, why in (("y", "Yes: insert a row"), ("n", "No: delete it again")):
        driver.press(["ctrl+Return"], "insert or delete a row")
        box = window(driver.bus, "Dosewick", 10)
        driver.press([answer], why)
        driver.bus.until(lambda: not has_state(box, Atspi.StateType.SHOWING), 5)
        driver.focus_on(second)
        said = driver.speech.listen(driver.bus, seconds=0, quiet=SETTLE)
        if answer == "y":
            if text_of(second).strip():
                driver.results.check("empty-rows", False, said, "Yes did not insert an empty row 2")
                return
            heard_empty.append(("row 2, inserted", said))
    for row in range(2, 8):
        said = driver.press(["Down"], "to row %d" % (row + 1))
        now = driver.focus()
        if grid.row_of(now) != row:
            driver.results.check("empty-rows", False, said, "Down did not reach row %d" % (row + 1))
            return
        if not text_of(grid.rows[row]["Medication"]).strip():
            heard_empty.append(("row %d" % (row + 1), said))
    if not heard_empty:
        driver.results.check("empty-rows", False, [], "no row without a medication was reached")
        return
    spoken = ["%s: %s" % (where, " ".join(said)) for where, said in heard_empty]
    wrong = [line for line in spoken if STOCK_OR_URGENCY.search(line.split(": ", 1)[1])]
    driver.results.check("empty-rows", not wrong, spoken,
                         "stock or urgency heard on " + ", ".join(line.split(":")[0] for line in wrong) if wrong else "")


def check_quantity_dialog(driver, grid):
    """Ctrl+Return in row 2's Quantity cell, 36 added in the dialog, Return: back in the cell, its new
    quantity is heard at once, and no remaining quantity of the calculation before it (the dialog's
    total is calculated when the cell is left, and the screen shows the old figure until then). Row 2,
    so that row 1 stays as it was for the count of words with descriptions on. Returns the cell and
    the remaining quantity the calculation will find."""
    quantity = grid.rows[1]["Quantity"]
    driver.reach(grid.rows[1]["Medication"], ["Down"], "to row 2", 2)
    driver.reach(quantity, ["Tab"], "to row 2's Quantity cell", 5)
    before = grid.remaining(1)
    total = "%g" % (float(text_of(quantity)) + 36)
    driver.press(["ctrl+Return"], "the quantity dialog")
    dialog = window(driver.bus, "Add/Subtract from Quantity", 10)
    # Typed only once the dialog's box has the focus, or the digits would land in the cell.
    if driver.bus.until(lambda: within(focused(driver.bus), dialog), 10) is None:
        raise SystemExit("FAIL: nothing in the quantity dialog took the focus")
    driver.type("36", "the amount to add")
    driver.press(["Return"], "OK: add it and close")
    driver.focus_on(quantity)
    said = driver.speech.listen(driver.bus, seconds=0, quiet=SETTLE)
    if before is None:
        driver.results.check("live-quantity", False, said, "row 2's remaining quantity was not found on the screen")
        return quantity, None
    problems = []
    if driver.focus() != quantity:
        problems.append("the focus is not back in the cell")
    if not says(" ".join(said), total):
        problems.append("the new quantity %s was not heard" % total)
    if says(" ".join(said), "%s remaining" % before):
        problems.append("the old '%s remaining' was heard as current" % before)
    driver.results.check("live-quantity", not problems, said, "; ".join(problems))
    return quantity, "%g remaining" % (float(before) + 36)


def check_help_key(driver):
    """F1 in row 1's Medication cell, whose description is only its keys: the help sentence is heard,
    with the keys of the cell's actions."""
    said = driver.press(["F1"], "the cell's help")
    heard = " ".join(said)
    missing = [words for words in ("Enter the name of the Medication", "Ctrl+Return") if words not in heard]
    driver.results.check("help-key", not missing, said, "; ".join("'%s' was not heard" % words for words in missing))


def check_save_keys(driver, quantity, remaining):
    """Ctrl+S in the Quantity cell, Return on "Data Saved": the focus is back in the cell, heard with
    its text unchanged and, the cell left for the save and calculated, its new remaining quantity."""
    text = text_of(quantity)
    driver.press(["ctrl+s"], "save")
    window(driver.bus, "Dosewick", 10)
    said = driver.press(["Return"], "close Data Saved", quiet=SETTLE)
    now = driver.focus()
    problems = []
    if now != quantity:
        problems.append("the focus is on %s" % (describe(now) if now else "nothing"))
    if text_of(quantity) != text:
        problems.append("the cell's text is '%s', was '%s'" % (text_of(quantity), text))
    for expected in filter(None, (text, remaining)):
        if not says(" ".join(said), expected):
            problems.append("'%s' was not heard" % expected)
    driver.results.check("save-focus", not problems, said, "; ".join(problems))


def pharmacies(data_folder):
    """The pharmacy of each person of the folder: the first field of line 5 of their details."""
    names = set()
    for person in os.listdir(data_folder):
        details = os.path.join(data_folder, person, "settings.qdx")
        if os.path.isfile(details):
            with open(details, encoding="latin-1") as lines:
                fields = lines.read().splitlines()
            if len(fields) > 4 and fields[4].split(",")[0]:
                names.add(fields[4].split(",")[0])
    return sorted(names)


def check_reorder_list(driver, main_window, data_folder):
    """The main window's Re-order List button, reached with Tab and pressed with Space: the list is heard
    from its first row on opening, then row by row with Down alone to its last, each pharmacy heading and
    each unread-manifest note once."""
    button = next(acc for acc in descendants(main_window)
                  if acc.get_role() == Atspi.Role.PUSH_BUTTON and acc.get_name().startswith("Re-order List"))
    keys = ["Tab"] if driver.focus().get_role() == Atspi.Role.PUSH_BUTTON else ["shift+Tab"]
    driver.reach(button, keys, "to the Re-order List button", 40)
    driver.press(["space"], "open the re-order list")
    reorder = window(driver.bus, "Re-order List", 10)
    opening = driver.speech.listen(driver.bus, seconds=0, quiet=SETTLE)
    table = next((acc for acc in descendants(reorder) if acc.get_role() == Atspi.Role.TABLE), None)
    if table is None:
        raise SystemExit("FAIL: the re-order list has no table on the bus")
    rows = Atspi.Table.get_n_rows(table)

    def row_text(row):
        cells = [Atspi.Table.get_accessible_at(table, row, c) for c in range(min(2, Atspi.Table.get_n_columns(table)))]
        return " ".join(cell.get_name() for cell in cells if cell is not None)

    first = row_text(0)
    names = pharmacies(data_folder)
    first_key = next((name for name in names if name in first), first.split("\n")[0])
    spoken = ["on opening: " + " ".join(opening)]
    silent = []
    heard_all = list(opening)
    for row in range(1, rows):
        said = driver.press(["Down"], "to line %d of %d" % (row + 1, rows))
        spoken.append("Down to line %d: %s" % (row + 1, " ".join(said)))
        heard_all += said
        if not said:
            silent.append(row + 1)
    problems = []
    if first_key not in " ".join(opening):
        problems.append("the first line ('%s') was not heard on opening" % first_key)
    if silent:
        problems.append("Down was silent on line(s) %s" % silent)
    driver.results.check("list-rows", not problems, spoken, "; ".join(problems))

    heard = " ".join(heard_all)
    notes = sum(1 for row in range(rows) if "could not be read" in row_text(row))
    counts = ["%s %d times" % (name, heard.count(name)) for name in names]
    counts.append("'could not be read' %d times, on %d line(s)" % (heard.count("could not be read"), notes))
    once = all(heard.count(name) == 1 for name in names) and heard.count("could not be read") == notes
    driver.results.check("list-headings", once, [], "; ".join(counts))
    driver.press(["Escape"], "close the re-order list")


def session(bus, speech, orca, program, data_folder, results):
    driver = Driver(bus, speech, results)
    orca.start(bus, {"speakDescription": False}, "description-off")
    speech.mark("the program starts")
    # The day the fixture's dates are written for; the monotonic clock, which Qt's timers use, stays real.
    process = subprocess.Popen(["faketime", "-f", "@2028-02-20 10:00:00", program],
                               env=dict(os.environ, DONT_FAKE_MONOTONIC="1"))
    try:
        window(bus, "Dosewick", 30)
        speech.listen(bus)
        driver.press(["Return"], "Start")
        main_window = window(bus, "Medication Manifest", 30)
        choose(driver, "Ann Smith", "Down")
        grid = Grid(main_window)
        medication = grid.rows[0]["Medication"]
        if bus.until(lambda: text_of(medication), 10) is None:
            raise SystemExit("FAIL: Ann Smith's rows did not load")
        row = grid.rows[0]
        facts = [("the medication", text_of(row["Medication"])), ("the strength", text_of(row["Strength"])),
                 ("the Re-order By date", text_of(row["Re-order By"])),
                 ("the remaining quantity", "%s remaining" % grid.remaining(0))]
        print("row 1 on screen: %s" % "; ".join("%s %s" % fact for fact in facts), flush=True)
        # Descriptions off first: what must be heard must be heard without them.
        driver.reach(medication, ["Tab"], "to row 1's Medication cell", 10)
        check_row(driver, grid, facts, "row-words-off")
        check_help_key(driver)
        check_selector(driver, main_window)
        driver.reach(medication, ["Tab"], "to row 1's Medication cell", 10)
        quantity, remaining = check_quantity_dialog(driver, grid)
        check_save_keys(driver, quantity, remaining)
        check_reorder_list(driver, main_window, data_folder)

        # Then on: the words counted, and what must not be heard must not be heard in them either.
        orca.stop()
        orca.start(bus, {"speakDescription": True}, "description-on")
        driver.reach(medication, ["Tab"], "to row 1's Medication cell", 15)
        check_row(driver, grid, facts, "row-words-on")
        check_empty_rows(driver, grid)
    finally:
        process.kill()
        process.wait(timeout=10)


def main():
    program, data_folder, speech_path = sys.argv[1:4]
    Atspi.init()
    Atspi.set_timeout(2000, 10000)  # no answer in 2 s counts as a hang
    bus = Bus()
    bus.last_focus_index = 0
    speech = Speech(speech_path)
    orca = Orca(speech, os.environ["XDG_DATA_HOME"])
    results = Results()
    try:
        session(bus, speech, orca, program, data_folder, results)
    except SystemExit as stop:
        print(str(stop), flush=True)
    except Exception:  # a control gone from the bus, say: the checks not reached yet are failed below
        traceback.print_exc()
    finally:
        orca.stop()
    sys.exit(0 if results.summary() else 1)


if __name__ == "__main__":
    main()
