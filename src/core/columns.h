#pragma once

#include <QStringView>
#include <algorithm>
#include <array>
#include <cstddef>

namespace dosewick {

// The columns in screen order, which is also the keyboard and tab order. A column is added here
// and in ColumnFacts below, and in the main window's ColumnViews (ui/main/column_views.h).
enum class Column { medname, strength, Date1, qty, am, pm, other, leadtime, Text1, reorder, Comment, Label4, Count };
inline constexpr int ColumnCount = static_cast<int>(Column::Count);

enum class ColumnKind {
    Typed,        // only the user writes it
    Recalculated, // the calculation writes it over what the user typed (Last Date, Re-order By)
    Calculated,   // only the calculation writes it, and it is shown as a label (Rem. Qty)
};

inline constexpr int NotInFile = -1;

// What the file and the comparison of two versions need of a column.
struct ColumnFact
{
    int fileField; // its field in a row line of the manifest file, or NotInFile
    ColumnKind kind;
    QStringView caption; // in the history's words ("Quantity 28 → 56"); empty for a column not in the file
};

// By Column. Its length comes from its entries, so a table one short fails to compile
// (tests/compile_fail builds it so, with DOSEWICK_SHORT_COLUMN_FACTS).
inline constexpr auto ColumnFacts = std::to_array<ColumnFact>({
    {0, ColumnKind::Typed, u"Medication"},
    {1, ColumnKind::Typed, u"Strength"},
    {2, ColumnKind::Typed, u"Audit Date"},
    {3, ColumnKind::Typed, u"Quantity"},
    {4, ColumnKind::Typed, u"AM"},
    {5, ColumnKind::Typed, u"PM"},
    {10, ColumnKind::Typed, u"Other"},
    {8, ColumnKind::Typed, u"Lead Days"},
    {6, ColumnKind::Recalculated, u"Last Date"},
    {7, ColumnKind::Recalculated, u"Re-order By"},
    {9, ColumnKind::Typed, u"Comment"},
#ifndef DOSEWICK_SHORT_COLUMN_FACTS
    {NotInFile, ColumnKind::Calculated, {}},
#endif
});
static_assert(ColumnFacts.size() == ColumnCount, "ColumnFacts needs one entry per column");

constexpr const ColumnFact& columnFact(Column column)
{
    return ColumnFacts[static_cast<std::size_t>(column)];
}

// The columns a user can type into come first; the calculated labels follow them.
inline constexpr int EditableColumnCount =
    static_cast<int>(std::count_if(ColumnFacts.begin(), ColumnFacts.end(),
                                   [](const ColumnFact& fact) { return fact.kind != ColumnKind::Calculated; }));
static_assert(std::all_of(ColumnFacts.begin(), ColumnFacts.begin() + EditableColumnCount,
                          [](const ColumnFact& fact) { return fact.kind != ColumnKind::Calculated; }),
              "the calculated columns come last");

// The columns for which `wanted` holds, in screen order.
template <auto wanted> constexpr auto columnsWhere()
{
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (int c = 0; c < ColumnCount; ++c)
            n += wanted(static_cast<Column>(c)) ? 1 : 0;
        return n;
    }();
    std::array<Column, count> columns{};
    std::size_t i = 0;
    for (int c = 0; c < ColumnCount; ++c)
        if (wanted(static_cast<Column>(c)))
            columns.at(i++) = static_cast<Column>(c);
    return columns;
}

} // namespace dosewick
