#pragma once

#include <QString>

namespace dosewick {

// The selector's own words: the text it shows while no entry is selected, and entry 0.
namespace SelectorTexts {
inline const QString SelectName = QStringLiteral("Select Name");
inline const QString AddName = QStringLiteral("Add Name");
} // namespace SelectorTexts

// What other windows may do with the main window's person selector and the boxes beside it.
// Entry 0 is "Add Name"; the names follow in list order. Rules ask for the entry, never for the
// text shown.
class PersonSelector
{
public:
    virtual ~PersonSelector() = default;

    // "Select Name" while no entry is selected.
    [[nodiscard]] virtual QString selectorText() const = 0;
    [[nodiscard]] virtual int selectedEntry() const = 0;
    [[nodiscard]] virtual int entryCount() const = 0;
    [[nodiscard]] virtual QString entryText(int index) const = 0;
    virtual void appendEntry(const QString& name) = 0;
    virtual void removeEntry(int index) = 0;
    // Selects as the user would: the person is loaded unless SelectorQuiet is set.
    virtual void selectEntry(int index) = 0;
    // No entry selected; the selector shows "Select Name".
    virtual void clearSelection() = 0;
    virtual void setDateOfBirthAndReference(const QString& dateOfBirth, const QString& reference) = 0;

    // Whether any entry is selected, "Add Name" included.
    [[nodiscard]] bool anyEntrySelected() const { return selectedEntry() >= 0; }
    // Whether a person's entry is selected: neither none ("Select Name") nor "Add Name".
    [[nodiscard]] bool namesPerson() const { return selectedEntry() > 0; }
};

} // namespace dosewick
