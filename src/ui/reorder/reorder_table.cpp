#include "ui/reorder/reorder_table.h"

#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/reader_names.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTimer>

namespace dosewick {
namespace {

// What a reader hears of a shown text: its lines as one.
QString spoken(const QString& shown)
{
    return shown.split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral(", "));
}

} // namespace

ReorderTable::ReorderTable(QWidget* parent) : QTableWidget(0, static_cast<int>(reorderColumnHeadings().size()), parent)
{
    setObjectName(QStringLiteral("list"));
    setReaderName(*this, ReorderTexts::Title);
    setHorizontalHeaderLabels(reorderColumnHeadings());
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons; the arrows move inside it.
    setTabKeyNavigation(false);
    setWordWrap(true);
}

int ReorderTable::groupOf(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowGroup.size()) ? m_rowGroup[static_cast<std::size_t>(row)] : -1;
}

// A cell shown as `text` and heard as `heard`; an empty cell is heard as nothing at all.
void ReorderTable::addCell(int row, int column, const QString& text, const QString& heard)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (!text.isEmpty())
        cell->setData(Qt::AccessibleTextRole, heard);
    setItem(row, column, cell);
}

// One cell across the row: a reader finds nothing in the columns it covers, so that it is heard
// once when the row is read.
void ReorderTable::spanningRow(const QString& text, int group, bool bold)
{
    const int row = rowCount();
    insertRow(row);
    addCell(row, 0, text, text);
    QFont font = this->font();
    font.setBold(bold);
    item(row, 0)->setFont(font);
    setSpan(row, 0, 1, columnCount());
    m_rowGroup.push_back(group);
}

void ReorderTable::fill(const ReorderList& list)
{
    clearSpans();
    setRowCount(0);
    m_rowGroup.clear();
    const QStringList headings = reorderColumnHeadings();
    const auto heardWithHeading = [&](int column, const QString& text) {
        return headings.at(column) + u' ' + spoken(text);
    };

    if (list.groups.empty())
        spanningRow(list.error.isEmpty() ? ReorderTexts::NothingToOrder : list.error, -1, false);
    for (std::size_t g = 0; g < list.groups.size(); ++g) {
        const PharmacyGroup& group = list.groups[g];
        spanningRow(pharmacyLine(group), static_cast<int>(g), true);
        for (const ReorderEntry& entry : group.entries) {
            const int row = rowCount();
            insertRow(row);
            m_rowGroup.push_back(static_cast<int>(g));
            QString person = entry.person;
            if (entry.unsaved)
                person += QStringLiteral(" (%1)").arg(ReorderTexts::NotYetSaved);
            if (const QString details = personDetailsText(entry); !details.isEmpty())
                person += u'\n' + details;
            addCell(row, ReorderColumn::Person, person, heardWithHeading(ReorderColumn::Person, person));
            if (entry.isProblem()) {
                // The line says what it is about; it stands instead of the medication's columns.
                addCell(row, ReorderColumn::Medication, entry.problem, entry.problem);
                setSpan(row, ReorderColumn::Medication, 1, columnCount() - ReorderColumn::Medication);
                continue;
            }
            const QStringList cells = reorderEntryCells(entry);
            for (int c = ReorderColumn::Medication; c < cells.size(); ++c) {
                QString text = cells.at(c);
                if (c == ReorderColumn::Medication && !entry.countNote.isEmpty())
                    text += u'\n' + entry.countNote;
                addCell(row, c, text, heardWithHeading(c, text));
                QTableWidgetItem* cell = item(row, c);
                if ((c == ReorderColumn::ReorderBy || c == ReorderColumn::Urgency) && !entry.asNeeded()) {
                    cell->setBackground(toQColor(urgencyColour(entry.urgency)));
                    cell->setForeground(QColor(0, 0, 0));
                }
                if (isNumberColumn(c))
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c == ReorderColumn::Medication && !entry.countNote.isEmpty())
                    cell->setToolTip(entry.countNote);
            }
        }
        for (const MedicationTotal& total : group.totals) {
            const int row = rowCount();
            insertRow(row);
            m_rowGroup.push_back(static_cast<int>(g));
            const QStringList cells = reorderTotalCells(total);
            for (int c = 0; c < cells.size(); ++c) {
                // "Total" stands in the persons' column, and is no person.
                addCell(row, c, cells.at(c),
                        c == ReorderColumn::Person ? cells.at(c) : heardWithHeading(c, cells.at(c)));
                QTableWidgetItem* cell = item(row, c);
                QFont font = this->font();
                font.setBold(true);
                cell->setFont(font);
                if (isNumberColumn(c))
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    fitColumns();
    // Current, as Qt would make it on the first focus, so that a reader hears it; nothing selected yet.
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

void ReorderTable::fitColumns()
{
    resizeColumnsToContents();
    // The person's details wrap under the name rather than push the other columns off the window.
    const int personWidth = fontMetrics().averageCharWidth() * 40;
    if (columnWidth(ReorderColumn::Person) > personWidth)
        setColumnWidth(ReorderColumn::Person, personWidth);
    resizeRowsToContents();
}

QModelIndex ReorderTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!next.isValid())
        return next;
    // Into a row's spanning cell: the cell itself rather than a column it covers, which a reader
    // hears as nothing. Qt keeps the column the cursor came down for the next row.
    int left = 0;
    while (left + columnSpan(next.row(), left) <= next.column())
        left += columnSpan(next.row(), left);
    return next.sibling(next.row(), left);
}

void ReorderTable::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Qt tells readers that the table has the focus, not which of its cells: the current cell is
    // told once Qt is done, so that the row under the focus is heard.
    QTimer::singleShot(0, this, [this] {
        const QModelIndex current = currentIndex();
        if (!hasFocus() || !current.isValid() || !QAccessible::isActive())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
        QAccessibleInterface* cell = table && table->tableInterface()
                                         ? table->tableInterface()->cellAt(current.row(), current.column())
                                         : nullptr;
        if (!cell)
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&focus);
    });
}

} // namespace dosewick
