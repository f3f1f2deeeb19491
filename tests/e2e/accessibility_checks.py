"""Checks and moves the walks share: every control named, a lap of the Tab path heard field by field,
a box's text heard whole, menus opened and chosen from, message boxes answered, the person chosen."""

import subprocess

from accessibility_bus import (Atspi, GLib, click, describe, descendants, fail, focused, has_state, key, say, text_of,
                               window)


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


ITEMS = (Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM, Atspi.Role.LIST_ITEM)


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
        # A list's item is told afresh each time the list gets the focus.
        if current == start or (start.get_role() in ITEMS and describe(current) == describe(start)):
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


MENU_ITEMS = (Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM)


def open_menu(bus):
    """The Menu key: the menu is heard at once, at its first entry; returns that entry."""
    since = len(bus.events)
    key("Menu")
    item = bus.until(lambda: next((e[1] for e in bus.events[since:]
                                   if e[0] == "focus" and e[1].get_role() in MENU_ITEMS), None))
    bus.pump(0.5)  # the menu takes the keyboard
    return item


def choose_entry(bus, item, name):
    """From the menu's entry `item`, Down to the entry named `name`, as a user does, and Return."""
    menu = item.get_parent()
    entries = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
    start = next(i for i, entry in enumerate(entries) if entry.get_name() == item.get_name())
    target = next(i for i, entry in enumerate(entries) if entry.get_name() == name)
    # Down skips what cannot be chosen: separators and greyed entries.
    steps = [entry for entry in entries[start + 1:target + 1]
             if entry.get_role() in MENU_ITEMS and has_state(entry, Atspi.StateType.ENABLED)]
    key(*(["Down"] * len(steps)), "Return")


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
