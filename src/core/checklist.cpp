/*
 * Builds the checklist from the manifest rows and maps each line of a column to its slot number.
 */
#include "core/checklist.h"

#include "core/numeric_value.h"

#include <algorithm>

namespace dosewick {

int Checklist::lineCount() const
{
    // Starting from the design's 16 keeps a short or empty checklist at its full height.
    std::size_t lines = ChecklistDesignLines;
    for (const auto& column : columns)
        lines = std::max(lines, column.size());
    return static_cast<int>(lines);
}

Checklist buildChecklist(const Manifest& manifest)
{
    constexpr std::array<std::pair<DoseTime, Column>, DoseTimeCount> doses{
        {{DoseTime::Morning, Column::am}, {DoseTime::Evening, Column::pm}, {DoseTime::Other, Column::other}}};
    Checklist checklist;
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const ManifestRow& row = manifest.row(r);
        // A name of blanks only is still a name.
        if (row.text(Column::medname).isEmpty())
            continue;
        // The entry is built once and goes into every column whose dose is not 0, so one row can
        // appear in up to three columns.
        const QString entry = row.text(Column::medname) + QStringLiteral(" - ") + row.text(Column::strength);
        for (const auto& [time, column] : doses)
            if (NumericValue(row.text(column)) != 0)
                checklist.columns[static_cast<std::size_t>(time)].push_back({entry, row.text(column)});
    }
    return checklist;
}

int checklistSlot(DoseTime time, int line)
{
    const int column = static_cast<int>(time);
    if (line >= ChecklistDesignLines)
        return DoseTimeCount * ChecklistDesignLines + (line - ChecklistDesignLines) * DoseTimeCount + column;
    return time == DoseTime::Other ? 47 - line : column * ChecklistDesignLines + line;
}

} // namespace dosewick
