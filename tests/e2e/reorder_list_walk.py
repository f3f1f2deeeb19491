#!/usr/bin/env python3
"""The re-order list as a screen reader finds it on the real accessibility bus, walked from the
keyboard on a data folder of four pharmacies with a manifest that cannot be read:

- on opening, the list's first row is the focused cell, and is told after the table's own focus, as
  the current row is when Shift+Tab comes back to the table;
- Down alone goes through every row from the first to the last, each one focused once;
- a pharmacy's heading is one cell of its row (the row read out has one text), so is the line of
  a manifest that could not be read beside its person;
- each value of a medication's row is heard after its column's heading ("To Order 19");
- Copy Pharmacy (from the table, by its key) and Copy All (its button) tell what they copied by the
  status line, a notification that shows anew, which a reader speaks wherever the focus is; so does
  Save as CSV, once its dialog has gone and the focus is back.

    reorder_list_walk.py PROGRAM [TRANSCRIPT]

Started by accessibility.sh (DOSEWICK_A11Y_WALK) inside a private D-Bus session with the AT-SPI bus,
an X server and a window manager. The program runs at a fixed date under faketime, which the
fixture's dates need.
"""

import os
import shutil
import sys

import accessibility_bus as record
from accessibility_bus import Atspi, Bus, click, descendants, describe, fail, key, say, type_text, window

HEADINGS = ["Person", "Medication", "Strength", "To Order", "Re-order By", "Urgency", "Last Date", "Days Left",
            "Rem. Qty", "Daily Dose"]


def row_heard(table, row):
    """The texts of a row's showing cells, as a reader reads a row: empty cells say nothing."""
    heard = []
    for column in range(Atspi.Table.get_n_columns(table)):
        cell = Atspi.Table.get_accessible_at(table, row, column)
        if cell is not None and cell.get_state_set().contains(Atspi.StateType.SHOWING) and cell.get_name():
            heard.append(cell.get_name())
    return heard


def cell_row(cell):
    return Atspi.Table.get_row_at_index(cell.get_parent(), cell.get_index_in_parent())


def focused_cell(bus, since):
    cells = [e[1] for e in bus.events[since:] if e[0] == "focus" and e[1].get_role() == Atspi.Role.TABLE_CELL]
    return cells[-1] if cells else None


def last_focus(bus, since):
    focus = [e[1] for e in bus.events[since:] if e[0] == "focus"]
    return focus[-1] if focus else None


def told(bus, since, words):
    """The first notification shown since `since` whose text starts with `words`."""
    return bus.until(lambda: next((e for e in bus.events[since:]
                                   if e[0] == "notification" and e[3].startswith(words)), None), 5)


def main():
    command = [sys.argv[1]]
    if shutil.which("faketime"):
        command = ["faketime", "2028-02-20 10:00:00"] + command
    else:
        fail("faketime is not installed: the fixture's dates list nothing today")
    record.run(command, walk, Bus(), sys.argv[2] if len(sys.argv) > 2 else None)


def walk(bus):
    window(bus, "Dosewick")
    key("Return")  # Start
    main_window = window(bus, "Medication Manifest")
    button = next((acc for acc in descendants(main_window)
                   if acc.get_role() == Atspi.Role.PUSH_BUTTON and acc.get_name().startswith("Re-order")), None)
    if button is None:
        raise SystemExit("FAIL: no Re-order List button")
    since = len(bus.events)
    click(button)
    list_window = window(bus, "Re-order List", 10)
    table = next(acc for acc in descendants(list_window) if acc.get_role() == Atspi.Role.TABLE)
    rows = Atspi.Table.get_n_rows(table)

    # Opening: the table's focus, then its first row's cell, last: a reader speaks what was focused last.
    bus.until(lambda: focused_cell(bus, since), 5)
    bus.pump(1)
    first = last_focus(bus, since)
    say("opening: focused %s last" % describe(first))
    if first is None or first.get_role() != Atspi.Role.TABLE_CELL or cell_row(first) != 0:
        fail("opening: the cell of the first row was not focused last")

    # The rows, each read as a reader reads a row.
    for row in range(rows):
        heard = row_heard(table, row)
        say("row %d: %s" % (row, " | ".join(heard)))
        if not heard:
            fail("row %d says nothing" % row)
        elif any(h in heard[0] for h in ("Pharmacy", "Chemist", "Boots")) and len(heard) != 1:
            fail("row %d: the pharmacy's heading is heard %d times" % (row, len(heard)))
        elif "could not be read" in " ".join(heard) and sum("could not be read" in h for h in heard) != 1:
            fail("row %d: the line that could not be read is heard more than once" % row)
        elif len(heard) > 2:
            for text in heard:
                if not any(text.startswith(heading + " ") for heading in HEADINGS) and text != "Total":
                    fail("row %d: '%s' is heard without its column's heading" % (row, text))

    # Down alone, from the first row to the last, each row focused once.
    visited = [0]
    for _ in range(rows - 1):
        since = len(bus.events)
        key("Down")
        cell = bus.until(lambda: focused_cell(bus, since))
        if cell is None:
            fail("Down from row %d focused no cell" % visited[-1])
            break
        visited.append(cell_row(cell))
    say("Down: rows %s" % visited)
    if visited != list(range(rows)):
        fail("Down went through rows %s, not 0 to %d" % (visited, rows - 1))
    since = len(bus.events)
    key("ctrl+Home")
    cell = bus.until(lambda: focused_cell(bus, since))
    if cell is None or cell_row(cell) != 0:
        fail("Ctrl+Home: the first row was not focused")

    # Copy Pharmacy by its key from a row of Highgate Pharmacy, the focus staying on the row.
    highgate = next(row for row in range(rows) if row_heard(table, row)[0].startswith("Highgate Pharmacy"))
    for _ in range(highgate + 1):
        key("Down")
    bus.pump(0.5)
    check_told(bus, ["alt+c"], "Copy Pharmacy", "Copied Highgate Pharmacy: 3 medications")

    # Copy All from its button, reached with Tab.
    for _ in range(5):
        key("Tab")
    bus.pump(0.5)
    check_told(bus, ["space"], "Copy All",
               "Copied the whole list: 4 pharmacies, 6 medications, 1 line that could not be read")

    # Back to the table with Shift+Tab: the row under the focus is told, not the table alone.
    since = len(bus.events)
    for _ in range(5):
        key("shift+Tab")
    bus.until(lambda: focused_cell(bus, since))
    bus.pump(1)
    cell = last_focus(bus, since)
    say("Shift+Tab back: focused %s last" % describe(cell))
    if cell is None or cell.get_role() != Atspi.Role.TABLE_CELL or cell_row(cell) != highgate + 1:
        fail("Shift+Tab back to the table did not tell the cell of row %d" % (highgate + 1))
    for _ in range(5):
        key("Tab")
    bus.pump(0.5)

    # Save as CSV: told once the file dialog has gone, after the focus that comes back.
    since = len(bus.events)
    key("alt+s")
    window(bus, "Save as CSV", 10)
    key("ctrl+a")
    type_text(os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/tmp"), "list.csv"))
    key("Return")
    heard = told(bus, since, "Saved as ")
    say("Save as CSV: %s" % (heard[3] if heard else "nothing told"))
    if heard is None:
        fail("Save as CSV was not told")
    else:
        back = [i for i, e in enumerate(bus.events) if e[0] == "focus" and i > since and
                describe(e[1]).startswith("push button 'Copy All'")]
        if not back or back[-1] > bus.events.index(heard):
            fail("Save as CSV was told before the focus came back to Copy All")
    bus.pump(1.5)  # a reader listening speaks it before the window goes
    key("Escape")


def check_told(bus, keys, what, words):
    since = len(bus.events)
    key(*keys)
    heard = told(bus, since, "")
    say("%s: %s" % (what, heard[3] if heard else "nothing told"))
    if heard is None or heard[3] != words:
        fail("%s was not told as '%s'" % (what, words))


if __name__ == "__main__":
    main()
