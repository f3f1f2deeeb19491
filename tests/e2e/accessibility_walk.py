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
  the cell's and its heading's actions, heard at once at its first entry, each entry named without
  its keys; and Ctrl+Return fills today's date and opens the quantity dialog as a double-click does;
- Return presses the focused button of the main window; the checklist and the settings window say
  whose they are; the notepad's line ends are heard as new lines and its save is heard;
- the quantity dialog tells the new total while the new quantity is typed, and Add is on its Tab path;
- the history tells the version it opens at, and Return on its list restores nothing.

    accessibility_walk.py PROGRAM [TRANSCRIPT]

Started by accessibility.sh inside a private D-Bus session with the AT-SPI bus, an X server and a
window manager. Prints the events of each field's first focus; TRANSCRIPT, when given, gets them too.
"""

import sys
import time

import accessibility_bus as record
from accessibility_bus import (Atspi, Bus, click, describe, descendants, fail, focused, has_state, key, named, say,
                               showing_windows, text_of, told_since, type_text, window)
from accessibility_checks import (MENU_ITEMS, check_end_offset, check_message, check_names, check_runs, choose,
                                  choose_entry, is_field, open_menu, tab_lap)


def main():
    record.run([sys.argv[1]], walk, Bus(), sys.argv[2] if len(sys.argv) > 2 else None)


def check_menu_key(bus, field, actions):
    """The field's description names its keys; the Menu key opens its menu, which a reader hears at
    once at its first entry, with the actions after the editing entries, each named without its
    keys; Escape gives the focus back to the field."""
    description = field.get_description()
    say("%s: described as '%s'" % (field.get_name(), description))
    if not description.startswith("Ctrl+Return: ") or len(description.split()) > 8:
        fail("%s: the description does not name Ctrl+Return first, in at most 8 words" % field.get_name())
    item = open_menu(bus)
    if item is None:
        fail("%s: the Menu key opened a menu that is not heard until Down" % field.get_name())
        key("Down")
        item = bus.until(lambda: focused(bus) if focused(bus).get_role() in MENU_ITEMS else None)
    if item is not None:
        say("%s: the menu heard at once at '%s'" % (field.get_name(), item.get_name()))
        menu = item.get_parent()
        named_entries = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
        entries = [entry.get_name() for entry in named_entries if entry.get_name()]
        say("%s: menu %s" % (field.get_name(), entries))
        for entry in entries:
            if "\t" in entry:
                fail("%s: the menu entry '%s' is named with its keys" % (field.get_name(), entry))
        select_all = next((entry for entry in named_entries if entry.get_name() == "Select All"), None)
        binding = Atspi.Action.get_key_binding(select_all, 0) if select_all else ""
        say("%s: Select All's key binding '%s'" % (field.get_name(), binding))
        if binding != "Ctrl+A":
            fail("%s: Select All's key binding is '%s', not Ctrl+A" % (field.get_name(), binding))
        entries = [entry.replace("&", "") for entry in entries]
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
    say("settings window: named '%s'" % settings.get_name())
    if settings.get_name() != "Dosewick Settings for a new person":
        fail("settings window: named '%s', which does not say whose settings they are" % settings.get_name())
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
    check_new_total(bus)
    check_names(dialog, "quantity dialog")
    on_path = tab_lap(bus, "quantity dialog")
    if not any(acc.get_role() == Atspi.Role.RADIO_BUTTON and acc.get_name() == "Add" for acc in on_path):
        fail("quantity dialog: Add is not on the Tab path (%s)" % [describe(acc) for acc in on_path])
    key("Escape")
    bus.pump(1)
    check_current_view(bus, quantity)

    check_refused_date(bus, main_window)
    check_history(bus, main_window)
    check_checklist(bus, main_window)
    check_notepad(bus, main_window)

    # Last, as a program that loops there answers nothing more.
    check_end_offset(medication, "Medication, row 3")


def check_new_total(bus):
    """The new total changes while the new quantity is typed, in a box the focus is not in: it is
    told as a notification, the focus left in the box typed in."""
    since = len(bus.events)
    type_text("5")
    told = told_since(bus, since)
    say("quantity dialog: typing 5 told '%s'" % told)
    if told != "New Total 45":
        fail("quantity dialog: the new total was not told while typing (%s)" % told)
    key("BackSpace")


def press_with_return(bus, main_window, caption, title):
    """Gives the main window's button the focus, presses Return and returns the window it opens."""
    button = next(acc for acc in descendants(main_window)
                  if acc.get_role() == Atspi.Role.PUSH_BUTTON and acc.get_name() == caption)
    Atspi.Component.grab_focus(button)
    if bus.until(lambda: focused(bus) == button) is None:
        fail("main window: the %s button did not take the focus" % caption)
    key("Return")
    return window(bus, title, 10)


def check_checklist(bus, main_window):
    """Return on the Checklist button opens it; its name says whose it is and of which day."""
    checklist = press_with_return(bus, main_window, "Checklist", "Checklist")
    today = time.strftime("%d/%m/%Y")
    say("checklist: named '%s'" % checklist.get_name())
    if checklist.get_name() != "Checklist for Ann Smith, Today %s" % today:
        fail("checklist: named '%s', not whose it is and today's date" % checklist.get_name())
    key("Escape")
    if bus.until(lambda: not has_state(checklist, Atspi.StateType.SHOWING), 5) is None:
        fail("checklist: Escape did not close it")


def check_notepad(bus, main_window):
    """Return on the Notepad button opens it; a line end typed is heard as a new line, in the text
    inserted and in the line read at the caret; Ctrl+S, silent on screen, is told."""
    notepad = press_with_return(bus, main_window, "Notepad", "Notepad for Ann Smith")
    box = bus.until(lambda: next((acc for acc in descendants(notepad) if is_field(acc)), None))
    key("ctrl+End")
    since = len(bus.events)
    type_text("ab")
    key("Return")
    type_text("c")
    bus.pump(0.5)
    inserted = [e[3] for e in bus.events[since:] if e[0] == "insert" and e[1] == box]
    say("notepad: inserted %s" % inserted)
    if "\n" not in inserted or any("\u2029" in text for text in inserted):
        fail("notepad: the line end typed was told as %s" % inserted)
    text = text_of(box)
    caret = Atspi.Text.get_caret_offset(box)
    # What Orca asks; Qt 6.4 answers no other form of the question.
    line = Atspi.Text.get_text_at_offset(box, caret, Atspi.TextBoundaryType.LINE_START).content
    before = Atspi.Text.get_text_at_offset(box, caret - 2, Atspi.TextBoundaryType.LINE_START).content
    say("notepad: the caret's line '%s', the one above '%s'" % (line, before))
    if "\u2029" in text or line != "c" or before != "ab\n":
        fail("notepad: the text is read with its line ends as %r" % text[-12:])
    since = len(bus.events)
    key("ctrl+s")
    told = told_since(bus, since)
    say("notepad: Ctrl+S told '%s'" % told)
    if told != "Notes saved":
        fail("notepad: the save was not told (%s)" % told)
    key("Escape")
    # Saved, but changed since it opened: leaving asks whether to save, and Return answers Yes.
    window(bus, "Warning", 10)
    key("Return")
    if bus.until(lambda: not has_state(notepad, Atspi.StateType.SHOWING), 5) is None:
        fail("notepad: it did not close")


def check_current_view(bus, quantity):
    """The current-quantity view from the Quantity cell's menu, the entry above History: the cell is heard
    again under the name it has while the view is on, and under its own once it is off."""
    for name, entry in (("Quantity today, Metformin", "Show Current Quantities"),
                        ("Quantity, Metformin", "Show Current Quantities")):
        since = len(bus.events)
        item = open_menu(bus)
        if item is None:
            fail("current-quantity view: the menu was not heard")
            key("Escape")
            continue
        choose_entry(bus, item, entry)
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
    since = len(bus.events)
    key("ctrl+h")
    history = window(bus, "History - Ann Smith", 10)
    # Opened at the last save: that version is heard, not the list alone.
    bus.until(lambda: next((e for e in bus.events[since:] if e[0] == "focus" and "'Saved " in e[3]), None))
    bus.pump(1)
    heard = [e[3] for e in bus.events[since:] if e[0] == "focus"]
    say("history window: opened, heard %s" % heard)
    version = next((e[1] for e in reversed(bus.events[since:]) if e[0] == "focus"), None)
    # The version's row as a reader hears it: its cells, the time first, then the file and the changes.
    row = []
    if version is not None and version.get_name().startswith("Saved "):
        at = version.get_index_in_parent()
        row = [version.get_parent().get_child_at_index(at + i).get_name() for i in range(3)]
    say("history window: the version heard as %s, expanded: %s" %
        (row, has_state(version, Atspi.StateType.EXPANDED) if version else None))
    if len(row) < 3 or "\u2192" not in row[2]:
        fail("history window: opening it does not tell the version it is at and what that save changed")
    elif has_state(version, Atspi.StateType.EXPANDED):
        fail("history window: a version is said to be expanded")
    check_names(history, "history window")
    tab_lap(bus, "history window")
    # Back on the list: Return restores nothing.
    before = showing_windows()
    key("Return")
    bus.pump(1)
    if showing_windows() != before:
        fail("history window: Return on the list opened %s" % showing_windows())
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


if __name__ == "__main__":
    main()
