#pragma once

#include "core/reorder_list.h"

#include <QTableWidget>
#include <vector>

namespace dosewick {

// The re-order list's table: a pharmacy's heading row, its persons' medications and its totals, one
// row each. What a screen reader hears of it is set here too: a cell that spans the rest of its row
// is one cell, each value is heard after its column's heading, and the row under the focus is heard
// whenever the table gets the focus.
class ReorderTable final : public QTableWidget
{
public:
    explicit ReorderTable(QWidget* parent = nullptr);

    // Fills the table anew from `list`; its first row is the current one.
    void fill(const ReorderList& list);
    // The pharmacy group of a row, by its index in the list; -1 for none.
    [[nodiscard]] int groupOf(int row) const;
    // The person's column no wider than a name and its details, the rows as high as they wrap.
    void fitColumns();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void spanningRow(const QString& text, int group, bool bold);
    void addCell(int row, int column, const QString& text, const QString& heard);

    std::vector<int> m_rowGroup;
};

} // namespace dosewick
