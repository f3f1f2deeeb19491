#pragma once

#include "core/manifest.h"
#include "ui/main/cell_rules.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QPalette>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace dosewick {

class FilteredLineEdit;

// The object name of a table cell, and of Rem. Qty's label, as tests and tools find it: the
// column's design name and the row ("qty_3", "Label4_3").
QString cellObjectName(int row, Column column);

// What the grid asks of the window's rules; the grid itself knows no rule.
class GridHandler
{
public:
    virtual ~GridHandler() = default;
    virtual CharVerdict judgeChar(CellPosition cell, QChar ch) = 0;
    virtual void charRefused(const CharVerdict& verdict) = 0;
    virtual void changeMarked() = 0;
    virtual void cellLeft(CellPosition cell) = 0;
};

// The twenty rows of cells, the Rem. Qty labels and the header labels, mirroring a
// Manifest: cells show the model, typing writes into it, colours come from its attributes.
class ManifestGrid : public QWidget
{
    Q_OBJECT

public:
    ManifestGrid(Manifest& manifest, GridHandler& handler, QWidget* parent = nullptr);

    [[nodiscard]] FilteredLineEdit* cell(CellPosition position) const;
    // Where a cell stands; none for any other widget.
    [[nodiscard]] std::optional<CellPosition> positionOf(const QWidget* widget) const;
    [[nodiscard]] QLabel* remainingLabel(int row) const { return m_remaining[static_cast<std::size_t>(row)]; }
    [[nodiscard]] QLabel* header(int labelIndex) const { return m_headers[static_cast<std::size_t>(labelIndex)]; }

    // Every heading but the calculated labels' white on black; done every time the window becomes active.
    void paintHeaders();
    // The Quantity header: "Current" on pure green while the current-quantity view is on.
    void showQuantityHeaderAsCurrent(bool current);
    // Puts the focus back into a cell that refused to be left, without running the leaving rule
    // of the cell the focus had moved to; its text selected.
    void returnFocus(CellPosition position);
    [[nodiscard]] QWidget* lastCell() const;
    // What a cell's context menu adds to the editing entries, asked as it opens.
    void setCellMenu(std::function<std::vector<FieldAction>(CellPosition)> menu) { m_cellMenu = std::move(menu); }

Q_SIGNALS:
    void cellDoubleClicked(dosewick::CellPosition cell);
    void headerDoubleClicked(int labelIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutCells();
    void buildCell(int row, Column column);
    void mirrorText(int row, Column column);
    void mirrorAppearance(int row);
    void buildPalettes();
    bool arrowKey(CellPosition from, int key);

    Manifest& m_manifest;
    GridHandler& m_handler;
    std::array<std::array<FilteredLineEdit*, EditableColumnCount>, RowCount> m_cells{};
    std::array<QLabel*, RowCount> m_remaining{};
    std::array<QLabel*, ColumnCount> m_headers{};
    // The colours and font each row's calculated cells show, to be changed only where they differ.
    std::array<RowAppearance, RowCount> m_shown{};
    struct
    {
        std::array<std::array<QPalette, 2>, 4> reorder; // by background, then text colour
        std::array<QPalette, 3> remaining;              // by background
    } m_palettes;
    bool m_returningFocus = false;
    std::function<std::vector<FieldAction>(CellPosition)> m_cellMenu;
};

} // namespace dosewick
