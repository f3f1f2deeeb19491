#pragma once

#include "core/columns.h"
#include "core/dates.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace dosewick {

// The upper bound, inclusive, of every loop over the rows.
inline constexpr int MaxRowIndex = 19;
inline constexpr int RowCount = MaxRowIndex + 1;

enum class ReorderBackground { Standard, Green, Red, Amber }; // Standard: the window background
enum class ReorderTextColour { Standard, Black };             // Standard: the window text colour
enum class RemainingBackground { ButtonFace, Red, Yellow };

struct RowAppearance
{
    ReorderBackground reorderBackground = ReorderBackground::Standard;
    bool reorderBold = false;
    ReorderTextColour reorderText = ReorderTextColour::Standard;
    RemainingBackground remainingBackground = RemainingBackground::ButtonFace;

    bool operator==(const RowAppearance&) const = default;
};

struct ManifestRow
{
    std::array<QString, ColumnCount> texts;
    RowAppearance appearance;

    [[nodiscard]] const QString& text(Column column) const { return texts[static_cast<std::size_t>(column)]; }
    [[nodiscard]] bool inUse() const { return !text(Column::medname).isEmpty(); }

    bool operator==(const ManifestRow&) const = default;
};

// A row is written in this order when it is emptied or moved, which is what an Audit Date
// listener sees: these columns, then the Re-order By colours, then LaterRowColumns.
inline constexpr std::array<Column, 9> EarlyRowColumns = {Column::medname, Column::strength, Column::Date1,
                                                          Column::qty,     Column::am,       Column::pm,
                                                          Column::other,   Column::Text1,    Column::reorder};
// Every other column a user can type into, in screen order: Lead Days, Comment.
inline constexpr auto LaterRowColumns = columnsWhere<[](Column column) {
    return columnFact(column).kind != ColumnKind::Calculated &&
           std::find(EarlyRowColumns.begin(), EarlyRowColumns.end(), column) == EarlyRowColumns.end();
}>();

// The twenty rows of a person's manifest: the single source of truth that the grid mirrors.
// Every change is reported synchronously, in the order of the writes, so that a rule listening
// for Audit Date changes can recalculate in the middle of a multi-cell operation. Views (the
// cells and what screen readers are told) may instead be told once an operation has ended, of
// each cell it changed, however often it changed.
class Manifest
{
public:
    enum class Change { Text, Appearance };
    // column is the changed text's column; for appearance changes, the row's Re-order By or Rem. Qty.
    using Listener = std::function<void(int row, Column column, Change change)>;

    Manifest();

    [[nodiscard]] const ManifestRow& row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    [[nodiscard]] const std::array<ManifestRow, RowCount>& rows() const { return m_rows; }
    [[nodiscard]] const QString& text(int row, Column column) const { return this->row(row).text(column); }
    [[nodiscard]] const RowAppearance& appearance(int row) const { return this->row(row).appearance; }
    [[nodiscard]] bool rowInUse(int row) const { return this->row(row).inUse(); }

    // Reports only when the text really changes, like an edit box's own change event.
    void setText(int row, Column column, const QString& text);
    void setReorderBackground(int row, ReorderBackground background);
    void setReorderBold(int row, bool bold);
    void setReorderTextColour(int row, ReorderTextColour colour);
    void setRemainingBackground(int row, RemainingBackground background);

    // EarlyRowColumns become empty, the Re-order By background standard, then LaterRowColumns
    // empty. Re-order text colour, bold and Rem. Qty stay.
    void emptyRow(int row);

    // Listeners are called in the order they were added.
    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    // What changed in a row: a bit for each column whose text changed, and whether its colours or
    // font did.
    struct RowChange
    {
        std::uint16_t texts = 0;
        static_assert(ColumnCount <= 16, "a bit for each column");
        bool appearance = false;

        [[nodiscard]] bool text(Column column) const { return (texts >> static_cast<unsigned>(column)) & 1U; }
        [[nodiscard]] bool any() const { return texts != 0 || appearance; }
    };
    using ViewListener = std::function<void(int row, RowChange change)>;
    // Called after the rule listeners; while a ViewUpdates lives, once it ends instead: once for
    // each changed row, in row order, with the values as they are by then.
    void addViewListener(ViewListener listener) { m_viewListeners.push_back(std::move(listener)); }

    // Holds the view listeners for the length of one operation; nests.
    class ViewUpdates
    {
    public:
        explicit ViewUpdates(Manifest& manifest) : m_manifest(manifest) { ++m_manifest.m_viewsHeld; }
        ~ViewUpdates()
        {
            if (--m_manifest.m_viewsHeld == 0)
                m_manifest.releaseViews();
        }
        ViewUpdates(const ViewUpdates&) = delete;
        ViewUpdates& operator=(const ViewUpdates&) = delete;

    private:
        Manifest& m_manifest;
    };

    // Counts the changes of a row, so that a calculation can tell a row it has seen as it is.
    [[nodiscard]] std::uint32_t rowChanges(int row) const { return m_rowChanges[static_cast<std::size_t>(row)]; }

private:
    ManifestRow& mutableRow(int row) { return m_rows[static_cast<std::size_t>(row)]; }
    void notify(int row, Column column, Change change);
    void releaseViews();
    template <typename T> void setAppearance(int row, T RowAppearance::*member, T value, Column column);

    std::array<ManifestRow, RowCount> m_rows;
    std::vector<Listener> m_listeners;
    std::vector<ViewListener> m_viewListeners;
    int m_viewsHeld = 0;
    std::array<RowChange, RowCount> m_held{}; // while the views are held
    std::array<std::uint32_t, RowCount> m_rowChanges{};
};

// What the last calculation saw: a row that has not changed since, on the same day, would be
// given the same values again, since each row's values come from that row alone.
struct CalculatedRows
{
    const Manifest* manifest = nullptr; // the table it was
    QDate day;
    DatePattern pattern = DatePattern::DayFirst;
    std::array<std::uint32_t, RowCount> rowChanges{};
};

// The main window's state that the manifest rules share.
struct ManifestState
{
    bool ChangesMade = false;
    bool WindowActivated = false;
    QDate TodayDate;
    bool CalculationEnabled = true;
    bool LoadingManifest = false;
    int AdjustRowIndex = 0; // the row whose Quantity the quantity dialog adjusts
    CalculatedRows calculated;
};

// Empties rows 0 to MaxRowIndex in order with the calculation switched off, so the emptied Audit
// Dates start no recalculation, then switches it on again. Leaves ChangesMade alone.
void emptyTable(Manifest& manifest, ManifestState& state);

} // namespace dosewick
