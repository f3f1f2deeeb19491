#pragma once

#include "core/dates.h"

class QWidget;

namespace dosewick {

class Desktop;
class Folders;
class PersonSelector;
struct ProgramState;

// What the settings window works with: the folders, the program-wide flags, the desktop, the date
// pattern and the main window's person selector with its date of birth and reference.
struct SettingsContext
{
    Folders& folders;
    ProgramState& program;
    Desktop& desktop;
    DatePattern pattern;
    PersonSelector& selector;
};

// Opens the settings window modally - in add mode while a person is being added or the selector
// shows "Add Name", otherwise for the selector's person - and returns once it has closed.
void openSettingsWindow(const SettingsContext& context, QWidget* parent = nullptr);

} // namespace dosewick
