#pragma once

class QAction;
class QMenu;

namespace dosewick {

// Menus as a screen reader hears them, in every window of the program. Once, at start.
// - An entry's name is its caption alone. Qt's own editing menus, and ours, write the shortcut
//   into the caption after a tab ("Select All\tCtrl+A"), and Qt 6.4 names the entry by the whole
//   caption: the tab and the keys are read out. The keys move to the entry's shortcut, which the
//   menu shows in the same place and a reader hears as the entry's key binding. Such a shortcut
//   never acts on its own: a menu that pops up from a box is in no window's shortcuts.
// - A menu opened from the keyboard (the Menu key, Shift+F10) opens at its first entry that can be
//   chosen, so that a reader hears it open; before, it was silent until Down.
void installReaderMenus();

// What installReaderMenus does to each entry, for menus built before it acts.
void nameEntryForReaders(QAction& entry);

// The entry a menu opened from the keyboard starts at: the first one that can be chosen.
QAction* firstChoosableEntry(const QMenu& menu);

} // namespace dosewick
