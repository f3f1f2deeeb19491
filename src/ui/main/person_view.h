#pragma once

#include "core/manifest_file.h"

#include <QString>

namespace dosewick {

// The main window's controls above the table, as the manifest rules see them.
class PersonView
{
public:
    virtual ~PersonView() = default;

    // The selector's entry: -1 for none, 0 for "Add Name", then the names.
    virtual int selectedEntry() const = 0;
    // The selector's text: "Select Name" while no entry is selected.
    virtual QString selectorText() const = 0;

    virtual ManifestHeader header() const = 0;
    virtual void setHeader(const ManifestHeader& header) = 0;
    virtual void setDateOfBirthAndReference(const QString& dateOfBirth, const QString& reference) = 0;

    // Opens the settings window in add mode and returns when it is closed.
    virtual void openSettingsToAdd() = 0;
    // Ends the whole program, every window included.
    virtual void endProgram() = 0;
};

} // namespace dosewick
