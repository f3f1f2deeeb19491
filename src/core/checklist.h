#pragma once

#include "core/manifest.h"

#include <QString>
#include <array>
#include <vector>

namespace dosewick {

// The checklist's three columns: AM, PM and Other Times.
enum class DoseTime { Morning, Evening, Other };
inline constexpr int DoseTimeCount = 3;
// Lines per column in the design; a longer column grows instead of running into its neighbour.
inline constexpr int ChecklistDesignLines = 16;

struct ChecklistEntry
{
    QString text; // "Medication - Strength"
    QString dose; // as typed

    bool operator==(const ChecklistEntry&) const = default;
};

// Each column's entries from its top line down, in manifest row order.
struct Checklist
{
    std::array<std::vector<ChecklistEntry>, DoseTimeCount> columns;

    [[nodiscard]] const std::vector<ChecklistEntry>& column(DoseTime time) const
    {
        return columns[static_cast<std::size_t>(time)];
    }
    // The most entries in any column, never fewer than the design's lines.
    [[nodiscard]] int lineCount() const;
};

// Lists every row with a Medication text in each column whose dose reads as a number other than 0.
Checklist buildChecklist(const Manifest& manifest);

// The slot number of a line: AM lines are slots 0 to 15, PM 16 to 31, Other Times 47 down to 32;
// lines past the sixteenth continue from 48, three to a line.
int checklistSlot(DoseTime time, int line);

} // namespace dosewick
