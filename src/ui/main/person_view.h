#pragma once

#include "core/manifest_file.h"
#include "ui/widgets/person_selector.h"

#include <QString>

namespace dosewick {

// The main window's controls above the table, as the manifest rules see them.
class PersonView : public PersonSelector
{
public:
    ~PersonView() override = default;

    [[nodiscard]] virtual ManifestHeader header() const = 0;
    virtual void setHeader(const ManifestHeader& header) = 0;
    // Selects the entry of the person shown (none when empty) without loading anything.
    virtual void restoreSelection(const QString& person) = 0;
    // Opens the settings window (it tells add from edit mode itself) and returns when it is closed.
    virtual void openSettings() = 0;
    // Ends the whole program, every window included.
    virtual void endProgram() = 0;
    // The shown person's saved manifest was read or written, or nobody is shown: what its last
    // save said of recounts may have changed.
    virtual void savedManifestChanged() = 0;
};

} // namespace dosewick
