#include "ui/main/history_texts.h"
#include "ui/main/inline_help.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/main/table_commands.h"
#include "ui/widgets/click_keys.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/reader_combo_box.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/reader_news.h"

#include <QComboBox>
#include <QPushButton>
#include <QShortcut>

namespace dosewick {

// Every double-click of the main window, and the keys and menu entries that reach it: both run the
// one command a double-click runs.

namespace {

namespace Actions = MainTexts::Actions;
namespace HeaderLabel = MainTexts::HeaderLabel;

// What a double-click on a cell of the column does; empty where it does nothing.
QString cellActionName(Column column)
{
    switch (column) {
    case Column::medname:
        return Actions::InsertOrDeleteRow;
    case Column::Date1:
        return Actions::TodaysDate;
    case Column::qty:
        return Actions::AddSubtract;
    default:
        return {};
    }
}

// What a double-click on the column's heading does; empty where it does nothing.
QString headingActionName(Column column)
{
    switch (column) {
    case Column::Date1:
        return Actions::AuditDateAllRows;
    case Column::qty:
        return Actions::CurrentQuantities;
    default:
        return {};
    }
}

} // namespace

void MainWindow::wireDoubleClicks()
{
    connect(m_grid, &ManifestGrid::cellDoubleClicked, this, &MainWindow::runCellAction);
    connect(m_grid, &ManifestGrid::headerDoubleClicked, this, &MainWindow::runHeaderAction);
    // Connected after the grid's own handler, which marks the change first.
    for (FilteredLineEdit* cell : m_grid->findChildren<FilteredLineEdit*>())
        connect(cell, &FilteredLineEdit::changeMarked, this, &MainWindow::followChanges);
}

void MainWindow::runCellAction(CellPosition cell)
{
    switch (cell.column) {
    case Column::medname:
        m_commands->insertOrDeleteRow(cell.row);
        break;
    case Column::Date1:
        m_controller.fillAuditDateToday(cell.row);
        break;
    case Column::qty:
        m_commands->openQuantityDialog(cell.row);
        break;
    default:
        break;
    }
    followChanges();
}

void MainWindow::runHeaderAction(int labelIndex)
{
    if (labelIndex == HeaderLabel::AuditDate)
        m_commands->openAuditDateDialog();
    else if (labelIndex == HeaderLabel::Quantity)
        m_commands->switchCurrentQuantities();
    followChanges();
}

std::vector<FieldAction> MainWindow::cellMenu(CellPosition cell)
{
    std::vector<FieldAction> actions;
    if (const QString name = cellActionName(cell.column); !name.isEmpty())
        actions.push_back({name, [this, cell] { runCellAction(cell); }});
    const QString heading = headingActionName(cell.column);
    if (cell.column == Column::Date1)
        // The heading's double-click does nothing until a person is chosen: the entry says so.
        actions.push_back({heading, [this] { runHeaderAction(HeaderLabel::AuditDate); }, namesPerson()});
    else if (cell.column == Column::qty)
        actions.push_back(
            {heading, [this] { runHeaderAction(HeaderLabel::Quantity); }, true, m_commands->currentQuantitiesShown()});
    // Every cell leads to the kept versions of the table, as Ctrl+H does.
    actions.push_back({HistoryTexts::MenuEntry, [this] { openHistory(); }});
    return actions;
}

void MainWindow::wireKeys()
{
    m_grid->setCellMenu([this](CellPosition cell) { return cellMenu(cell); });
    addClickKeys(*this, QKeySequence::Save, *m_buttons[MainTexts::MainButton::Save]);
    addClickKeys(*this, QKeySequence::Print, *m_buttons[MainTexts::MainButton::Print]);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &MainWindow::tellHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            &MainWindow::switchSelectorAndTable);
    setDescriptionPart(*m_selector, DescriptionPart::Keys, MainTexts::Reader::BackToTableKey);
}

void MainWindow::tellHelp()
{
    QWidget* control = focusWidget();
    const QString line = control ? m_help->show(control) : QString();
    if (line.isEmpty())
        return;
    QString heard = line;
    // A cell's description names only its main key: here all of them, its menu's too.
    if (const std::optional<CellPosition> cell = m_grid->positionOf(control)) {
        const QString heading = headingActionName(cell->column);
        if (const QString keys =
                keyRoute(cellActionName(cell->column), heading.isEmpty() ? QStringList() : QStringList{heading});
            !keys.isEmpty())
            heard += u' ' + keys;
    }
    tellReaders(heard);
}

void MainWindow::switchSelectorAndTable()
{
    QWidget* focused = focusWidget();
    if (focused != m_selector) {
        m_leftForSelector = focused;
        m_selector->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QWidget* back = m_leftForSelector;
    if (back == nullptr || !back->isVisible() || !back->isEnabled())
        back = m_grid->cell({0, Column::medname});
    back->setFocus(Qt::ShortcutFocusReason);
}

} // namespace dosewick
