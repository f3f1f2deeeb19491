#pragma once

namespace dosewick {

// Flags that more than one window reads.
struct ProgramState
{
    bool AddingName = false;     // the settings window serves to add a new person
    bool SelectorQuiet = false;  // a selection in the person selector loads nothing
    bool NameRemoved = false;    // a person has just been deleted
    bool SaveInProgress = false; // the Save button's save is running
};

} // namespace dosewick
