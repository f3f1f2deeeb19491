#!/usr/bin/env python3
"""Drives the real program from the keyboard while listening on the accessibility bus, as a
screen reader does, and checks what a reader would be told:

- every focusable control of the main window, the settings window and the quantity dialog
  has a name and a role;
- the first focus of every field sends a focus event that carries a name, and no caret-moved
  event of that field comes before it (a screen reader then takes the field as already focused
  and says nothing);
- a field's text-attribute runs cover its whole text, and asking for the sentence or the word
  at the end of a field's text is answered;
- Cancel right after opening the settings window asks nothing;
- switching the current-quantity view is heard as the Quantity cell's new name;
- the main window is a frame, not a dialog whose loose labels are read on each return;
- the person selector is labelled "Person" and says who is chosen, or "Select Name", and its
  open list is heard at its entry;
- after a refused date, the cell is heard last and retyping replaces the date; Ctrl+S is stopped
  by a refused date and saves a good one;
- a red row's Medication cell tells its urgency and what remains;
- Ctrl+H opens the person's history, whose controls are named and whose line for the last save says
  what it changed;
- an Audit Date and a Quantity cell's description names its keys, the Menu key opens a menu with
  the cell's and its heading's actions, and Ctrl+Return fills today's date and opens the quantity
  dialog as a double-click does.

    accessibility_walk.py PROGRAM [TRANSCRIPT]

Started by accessibility.sh inside a private D-Bus session with the AT-SPI bus, an X server and a
window manager. Prints the events of each field's first focus; TRANSCRIPT, when given, gets them too.
"""

import subprocess
import sys
import time

import accessibility_bus as record
from accessibility_bus import (Atspi, Bus, GLib, click, describe, descendants, fail, focused, has_state,
                               key, named, say, showing_windows, text_of, type_text, window)


def check_names(top, what):
    """Every focusable control that shows has a name and a role."""
    controls = 0
    for acc in descendants(top):
        if not (has_state(acc, Atspi.StateType.FOCUSABLE) and has_state(acc, Atspi.StateType.SHOWING)):
            continue
        controls += 1
        role = acc.get_role()
        if role in (Atspi.Role.INVALID, Atspi.Role.UNKNOWN):
            fail("%s: a focusable control without a role: %s" % (what, describe(acc)))
        if not acc.get_name().strip():
            fail("%s: a focusable %s without a name" % (what, acc.get_role_name()))
    if controls == 0:
        fail("%s: no focusable control on the bus" % what)
    say("%s: %d focusable controls, each named" % (what, controls))


def is_field(acc):
    return acc.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT)


def first_focus(bus, since, acc, seen, what):
    """Checks the events that led to acc's focus event, found at index `since` or later."""
    index = next(i for i in range(since, len(bus.events)) if bus.events[i][0] == "focus" and bus.events[i][1] == acc)
    if acc in seen:
        return index
    seen.add(acc)
    step = bus.events[since:index + 1]
    heard = [(kind, text) for kind, _, _, text in step]
    # Every field's first focus where more than its focus was sent, and the first fields of a window.
    if is_field(acc) and (len(heard) > 1 or len(seen) <= 3):
        say("  " + "; ".join("%s %s" % event for event in heard))
    if not acc.get_name().strip():
        fail("%s: the focus event of a %s carries no name" % (what, acc.get_role_name()))
    early = [event for event in step[:-1] if event[0] == "caret" and event[1] == acc]
    if early:
        fail("%s: %s moved its caret before its focus event; a screen reader stays silent" % (what, describe(acc)))
    return index


def tab_lap(bus, what, limit=400):
    """Tabs through a window once, until the focus is back where it started."""
    start = bus.until(lambda: focused(bus))
    if start is None:
        raise SystemExit("FAIL: %s: nothing has the focus" % what)
    seen = set()
    first_focus(bus, bus.last_focus_index, start, seen, what)
    say("%s: first focus %s" % (what, describe(start)))
    current = start
    for _ in range(limit):
        since = len(bus.events)
        key("Tab")
        moved = bus.until(lambda: any(e[0] == "focus" for e in bus.events[since:]))
        if not moved:
            fail("%s: Tab from %s sent no focus event" % (what, describe(current)))
            return seen
        focus_events = [e for e in bus.events[since:] if e[0] == "focus"]
        current = focus_events[-1][1]
        first_focus(bus, since, current, seen, what)
        if current == start:
            break
    else:
        fail("%s: the Tab order did not come back to %s" % (what, describe(start)))
    say("%s: %d controls on the Tab path" % (what, len(seen)))
    return seen


def check_runs(acc, what):
    """The attribute runs tile the text: a reader builds the spoken line from them."""
    text = text_of(acc)
    runs = []
    offset = 0
    while offset < len(text):
        _, start, end = Atspi.Text.get_attribute_run(acc, offset, False)
        runs.append((start, end))
        if not start <= offset < end:
            fail("%s: the attribute run at offset %d of '%s' is %d..%d, so '%s' is heard" %
                 (what, offset, text, start, end, text[:max(end, offset)] if end > offset else text[:offset]))
            break
        offset = end
    say("%s '%s': attribute runs %s" % (what, text, runs))


def check_end_offset(acc, what):
    """A sentence or a word asked for at the end of the text, where the caret stands after typing,
    is answered. Last of all: a program that loops there answers nothing more."""
    text = text_of(acc)
    for boundary in (Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.SENTENCE_START):
        try:
            # What Orca asks; Qt 6.4 answers no other form of the question.
            heard = Atspi.Text.get_text_at_offset(acc, len(text), boundary).content
        except GLib.Error as error:
            fail("%s: the %s at the end of '%s' got no answer: %s" % (what, boundary.value_nick, text, error.message))
            return
        say("%s: the %s at the end of '%s' is '%s'" % (what, boundary.value_nick, text, heard))


def main():
    program = sys.argv[1]
    Atspi.init()
    Atspi.set_timeout(2000, 10000)  # no answer in 2 s counts as a hang
    bus = Bus()
    bus.last_focus_index = 0
    process = subprocess.Popen([program])
    try:
        walk(bus)
    except SystemExit as stop:
        fail(str(stop).removeprefix("FAIL: "))
    finally:
        process.kill()
        process.wait(timeout=10)
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            out.write("\n".join(record.transcript) + "\n")
    if record.failures:
        print("%d check(s) failed" % len(record.failures))
        sys.exit(1)
    print("1 passed, 0 failed")


def choose(bus, main_window, *keys):
    """Picks an entry of the person selector with keys, as a user does from wherever the focus is."""
    selector = next(acc for acc in descendants(main_window) if acc.get_role() == Atspi.Role.COMBO_BOX)
    click(selector)  # the list opens,
    key("Escape")  # and closes, the focus kept
    since = len(bus.events)
    key("alt+Down")
    bus.pump(1)
    # The open list is heard at the entry it opens at, not as a nameless list.
    heard = [e for e in bus.events[since:] if e[0] == "focus"]
    if not heard or heard[-1][1].get_role() != Atspi.Role.LIST_ITEM:
        fail("selector: its open list was heard last as %s" % (heard[-1][3] if heard else "nothing"))
    else:
        say("selector: the open list heard at %s" % heard[-1][3])
    subprocess.run(["xdotool", "key", "--delay", "300", *keys], check=True, timeout=20)


def check_menu_key(bus, field, actions):
    """The field's description names its keys; the Menu key opens its menu, which a reader hears
    from the first Down on, with the actions after the editing entries; Escape gives the focus
    back to the field."""
    description = field.get_description()
    say("%s: described as '%s'" % (field.get_name(), description))
    if not description.startswith("Ctrl+Return: ") or len(description.split()) > 8:
        fail("%s: the description does not name Ctrl+Return first, in at most 8 words" % field.get_name())
    since = len(bus.events)
    key("Menu")
    bus.pump(0.5)
    key("Down")
    items = (Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM)
    item = bus.until(lambda: next((e[1] for e in bus.events[since:] if e[0] == "focus" and e[1].get_role() in items),
                                  None))
    if item is None:
        fail("%s: the Menu key and Down focused no menu entry" % field.get_name())
    else:
        menu = item.get_parent()
        entries = [menu.get_child_at_index(i).get_name() for i in range(menu.get_child_count())]
        entries = [entry.split("\t")[0].replace("&", "") for entry in entries if entry]
        say("%s: menu %s" % (field.get_name(), entries))
        for entry in ["Cut", "Copy", "Paste"] + actions:
            if entry not in entries:
                fail("%s: the menu has no '%s'" % (field.get_name(), entry))
    since = len(bus.events)
    key("Escape")
    if bus.until(lambda: any(e[0] == "focus" and e[1] == field for e in bus.events[since:])) is None:
        fail("%s: Escape on the menu did not give the focus back to the field" % field.get_name())


def check_selector(main_window, chosen):
    """The person selector is named "Person" whoever is chosen; who is, or "Select Name", is its text,
    where a reader looks for a combo box's value; its description names the key back to the table."""
    selector = next(acc for acc in descendants(main_window) if acc.get_role() == Atspi.Role.COMBO_BOX)
    say("selector: named '%s', text '%s', described '%s'" % (selector.get_name(), text_of(selector),
                                                            selector.get_description()))
    if selector.get_name() != "Person":
        fail("selector: named '%s', not 'Person'" % selector.get_name())
    if text_of(selector) != chosen:
        fail("selector: its text is '%s', not '%s'" % (text_of(selector), chosen))
    if "F6" not in selector.get_description():
        fail("selector: its description does not name F6")


def cell(top, name, seconds=5):
    """The table cell whose name is `name` ("Quantity, Aspirin"), whatever facts follow it."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for acc in descendants(top):
            if acc.get_name() == name or acc.get_name().startswith((name + ":", name + ",")):
                return acc
        time.sleep(0.1)
    raise SystemExit("FAIL: no cell named '%s'" % name)


def walk(bus):
    window(bus, "Dosewick")
    key("Return")  # Start
    main_window = window(bus, "Medication Manifest")
    # A frame: a reader coming back to it says its title and the focused control, no loose label.
    if main_window.get_role() != Atspi.Role.FRAME:
        fail("main window: a %s, not a frame" % main_window.get_role_name())
    bus.pump(0.5)
    check_names(main_window, "main window")

    check_selector(main_window, "Select Name")
    choose(bus, main_window, "Home", "Down", "Return")  # Ann Smith, the first name after "Add Name"
    medication = bus.until(lambda: next((acc for acc in descendants(main_window)
                                         if acc.get_name().startswith("Medication, row 3:") and text_of(acc)), None),
                           10)
    if medication is None:
        raise SystemExit("FAIL: Ann Smith's rows did not load")
    check_selector(main_window, "Ann Smith")
    for name in ("Medication, row 1", "Audit Date, Aspirin", "Quantity, Aspirin", "Re-order By, Aspirin"):
        found = cell(main_window, name)
        say("%s '%s': %s" % (found.get_name(), text_of(found), found.get_description()))
    if named(main_window, "Re-order By, Aspirin, red, urgent") is None:
        fail("Re-order By, Aspirin: its urgency is not in its name")
    tab_lap(bus, "main window")
    check_runs(medication, "Medication, row 3")
    # Counted in 2024, the row is long overdue: its facts are in its name, the help is not described.
    heard = medication.get_name()
    say("Medication, row 3: named '%s', described '%s'" % (heard, medication.get_description()))
    if "red, urgent" not in heard or " remaining" not in heard:
        fail("Medication, row 3: the name does not tell the row's urgency and what remains")
    if len(medication.get_description().split()) > 8:
        fail("Medication, row 3: the description is more than the keys")
    check_runs(cell(main_window, "Audit Date, Metformin"), "Audit Date, Metformin")

    # "Add Name": the settings window with every field empty, as on the first use.
    before = showing_windows()
    choose(bus, main_window, "Home", "Return")
    settings = window(bus, "Dosewick Settings")
    check_names(settings, "settings window")
    tab_lap(bus, "settings window")
    # Cancel right after opening asks nothing, even after a visit to every field.
    key("shift+Tab", "space")
    closed = bus.until(lambda: not has_state(settings, Atspi.StateType.SHOWING), 5)
    if not closed:
        fail("settings window: Cancel without a change did not close it")
    bus.pump(1)
    if showing_windows() != before:
        fail("settings window: Cancel without a change left %s, not %s" % (showing_windows(), before))

    # The quantity dialog, from the keys that stand for a double-click on a Quantity cell.
    choose(bus, main_window, "Home", "Down", "Return")
    bus.until(lambda: text_of(medication), 10)
    # Today's date from the keys that stand for a double-click on an Audit Date cell.
    audit = cell(main_window, "Audit Date, Metformin")
    click(audit)
    check_menu_key(bus, audit, ["Enter Today's date", "Enter a Date in ALL Rows of Audit Date Column", "History..."])
    key("ctrl+Return")
    today = time.strftime("%d/%m/%Y")
    if bus.until(lambda: text_of(audit) == today, 5) is None:
        fail("Audit Date, row 3: Ctrl+Return left '%s', not today's date" % text_of(audit))
    quantity = cell(main_window, "Quantity, Metformin")
    click(quantity)
    check_menu_key(bus, quantity, ["Add/Subtract to Existing qty", "Show Current Quantities"])
    key("ctrl+Return")
    dialog = window(bus, "Add/Subtract from Quantity")
    say("quantity dialog: described as '%s'" % dialog.get_description())
    if dialog.get_description() != "Metformin. Existing Quantity 40":
        fail("quantity dialog: it does not say what it is about")
    check_names(dialog, "quantity dialog")
    tab_lap(bus, "quantity dialog")
    key("Escape")
    bus.pump(1)
    check_current_view(bus, quantity)

    check_refused_date(bus, main_window)
    check_history(bus, main_window)

    # Last, as a program that loops there answers nothing more.
    check_end_offset(medication, "Medication, row 3")


def check_current_view(bus, quantity):
    """The current-quantity view from the Quantity cell's menu, the entry above History: the cell is heard
    again under the name it has while the view is on, and under its own once it is off."""
    for name in ("Quantity today, Metformin", "Quantity, Metformin"):
        since = len(bus.events)
        key("Menu")
        bus.pump(0.5)
        key("Up", "Up", "Return")
        if bus.until(lambda: any(e[0] in ("focus", "name") and e[1] == quantity and
                                 quantity.get_name().startswith(name) for e in bus.events[since:])) is None:
            fail("current-quantity view: '%s' was not heard" % name)
        else:
            say("current-quantity view: heard %s" % name)


def check_refused_date(bus, main_window):
    """A date refused on leaving: after the message, the cell has the focus and is heard last, and
    what is typed next replaces the date."""
    audit = cell(main_window, "Audit Date, Metformin")
    click(audit)
    key("ctrl+a")
    type_text("45/13/2026")
    since = len(bus.events)
    key("Tab")
    window(bus, "Dosewick", 10)  # the message box
    key("Return")
    bus.until(lambda: any(e[0] == "focus" and e[1] == audit for e in bus.events[since:]), 5)
    bus.pump(1.5)
    heard = [e for e in bus.events[since:] if e[0] == "focus"]
    say("refused date: focus heard " + "; ".join(e[3] for e in heard))
    if not heard or heard[-1][1] != audit:
        fail("refused date: the last focus heard is not the Audit Date cell")
    type_text("01/12/2026")
    bus.pump(0.5)
    if text_of(audit) != "01/12/2026":
        fail("refused date: retyping gave '%s'" % text_of(audit))

    # Ctrl+S as a click on Save: a refused date stops it, a good one is saved.
    key("ctrl+a")
    type_text("45/13/2026")
    key("ctrl+s")
    check_message(bus, "Please enter a valid date")
    type_text("01/12/2026")
    key("ctrl+s")
    check_message(bus, "Data Saved")


def check_history(bus, main_window):
    """Ctrl+H opens the history of the person shown: every control is named, every field heard on its first
    focus, the save just made is a line that says in words what it changed, and Escape gives the focus back
    to the main window."""
    key("ctrl+h")
    history = window(bus, "History - Ann Smith", 10)
    check_names(history, "history window")
    tab_lap(bus, "history window")
    lines = [acc.get_name() for acc in descendants(history)
             if acc.get_role() in (Atspi.Role.TREE_ITEM, Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL)]
    said = [line for line in lines if "Audit Date" in line and "\u2192" in line]
    say("history window: the last save heard as %s" % said[:1])
    if not said:
        fail("history window: no line says what the last save changed (%s)" % lines[:6])
    key("Escape")
    if bus.until(lambda: not has_state(history, Atspi.StateType.SHOWING), 5) is None:
        fail("history window: Escape did not close it")
    elif bus.until(lambda: has_state(main_window, Atspi.StateType.ACTIVE), 5) is None:
        fail("history window: the main window is not active again after it closed")


def check_message(bus, start):
    """A message box that starts with `start` is up; Return closes it."""
    box = window(bus, "Dosewick", 10)
    said = [acc.get_name() for acc in descendants(box) if acc.get_role() == Atspi.Role.LABEL]
    say("message box: %s" % said)
    if not any(text.startswith(start) for text in said):
        fail("the message box says %s, not '%s'" % (said, start))
    key("Return")
    if bus.until(lambda: not has_state(box, Atspi.StateType.SHOWING), 5) is None:
        fail("the message box '%s' stayed open" % start)


if __name__ == "__main__":
    main()
