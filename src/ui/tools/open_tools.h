#pragma once

#include "ui/widgets/companion_tools.h"

#include <QString>

class QWidget;

namespace dosewick {

class Desktop;
class Folders;
class PersonSelector;
struct ProgramState;

// What the companion tools work with: the folders, the program-wide flags, the desktop and the
// main window's person selector.
struct ToolContext
{
    Folders& folders;
    const ProgramState& program;
    Desktop& desktop;
    const PersonSelector& selector;
};

// "Notepad": refused until a person is chosen; creates the person's notepad when missing, then
// shows it modally and returns once it has closed.
void openNotepad(const ToolContext& context, QWidget* parent = nullptr);
// "Knowledge Base": shows the web site list of the working folder modally, placed beside `parent`.
void openKnowledgeBase(const ToolContext& context, QWidget* parent = nullptr);
// "GP Site" and "Pharmacy": the selected person's web site as the settings window would show it.
void openSurgerySite(const ToolContext& context);
void openPharmacySite(const ToolContext& context);
// "Contact us": the first line of the working folder's contact file, or the built-in address.
void contactUs(const ToolContext& context);
// The address "Contact us" opens without a contact file, fixed when the program is built.
QString builtInContactAddress();

// All of the above, for the main window's buttons.
CompanionTools companionTools(const ToolContext& context, QWidget* parent);

} // namespace dosewick
