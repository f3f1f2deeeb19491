#include "ui/reorder/reorder_window.h"

#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "core/whole_file.h"
#include "platform/desktop.h"
#include "ui/reorder/reorder_pages.h"
#include "ui/reorder/reorder_window_texts.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/page_printing.h"
#include "ui/widgets/reader_names.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace dosewick {
namespace {

QPushButton* addButton(QHBoxLayout* row, const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QTableWidgetItem* item(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

} // namespace

ReorderWindow::ReorderWindow(ReorderContext context, QWidget* parent) : QDialog(parent), m_context(std::move(context))
{
    using namespace ReorderWindowTexts;
    setObjectName(QStringLiteral("frmreorder"));
    setWindowTitle(ReorderTexts::Title);

    auto* options = new QHBoxLayout;
    auto* untilLabel = new QLabel(Until, this);
    m_until = new QDateEdit(this);
    m_until->setObjectName(QStringLiteral("until"));
    m_until->setCalendarPopup(true);
    m_until->setDisplayFormat(m_context.pattern == DatePattern::DayFirst ? QStringLiteral("dd/MM/yyyy")
                                                                         : QStringLiteral("MM/dd/yyyy"));
    m_until->setDate(m_context.desktop.today().addDays(DefaultDaysAhead));
    untilLabel->setBuddy(m_until);
    m_includeGreen = new QCheckBox(IncludeGreen, this);
    m_includeGreen->setObjectName(QStringLiteral("includeGreen"));
    options->addWidget(untilLabel);
    options->addWidget(m_until);
    options->addSpacing(24);
    options->addWidget(m_includeGreen);
    options->addStretch();

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_table = new QTableWidget(0, static_cast<int>(reorderColumnHeadings().size()), this);
    m_table->setObjectName(QStringLiteral("list"));
    setReaderName(*m_table, ReorderTexts::Title);
    m_table->setHorizontalHeaderLabels(reorderColumnHeadings());
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons; the arrows move inside it.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(true);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = addButton(buttons, Print, "print", this);
    QPushButton* pdfButton = addButton(buttons, SavePdf, "savePdf", this);
    QPushButton* csvButton = addButton(buttons, SaveCsv, "saveCsv", this);
    QPushButton* copyGroupButton = addButton(buttons, CopyGroup, "copyGroup", this);
    copyGroupButton->setToolTip(CopyGroupTip);
    QPushButton* copyAllButton = addButton(buttons, CopyAll, "copyAll", this);
    copyAllButton->setToolTip(CopyAllTip);
    buttons->addStretch();
    QPushButton* closeButton = addButton(buttons, Close, "close", this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_heading);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_until, &QDateEdit::dateChanged, this, [this] { rebuild(); });
    connect(m_includeGreen, &QCheckBox::toggled, this, [this] { rebuild(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(pdfButton, &QPushButton::clicked, this,
            [this] { saveFile(PrintTexts::SaveAsPdf, PdfFilter, QStringLiteral("pdf")); });
    connect(csvButton, &QPushButton::clicked, this, [this] { saveFile(SaveAsCsv, CsvFilter, QStringLiteral("csv")); });
    connect(copyGroupButton, &QPushButton::clicked, this, [this] { copy(true); });
    connect(copyAllButton, &QPushButton::clicked, this, [this] { copy(false); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    rebuild();
    m_table->setFocus();
}

ReorderWindow::~ReorderWindow() = default;

void ReorderWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_sized)
        return;
    m_sized = true;
    // Wide enough for every column as the shown fonts measure it, but never wider or taller than
    // the screen.
    fitColumns();
    const QRect available = screen()->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int wanted = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                       2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.left() + margins.right();
    const int lines = m_table->verticalHeader()->defaultSectionSize() * 16;
    resize(std::min(wanted, available.width() * 9 / 10), std::min(lines, available.height() * 3 / 4));
    // Placed again for the size it has now: it was centred for the size it had before. Qt guesses
    // the frame from other windows; the whole frame is kept on the screen all the same.
    adjustPosition(parentWidget());
    const QRect frame = frameGeometry();
    const auto inside = [](int at, int length, int start, int room) {
        return std::clamp(at, start, std::max(start, start + room - length));
    };
    move(pos() + QPoint(inside(frame.x(), frame.width(), available.x(), available.width()) - frame.x(),
                        inside(frame.y(), frame.height(), available.y(), available.height()) - frame.y()));
}

void ReorderWindow::rebuild()
{
    const std::optional<ShownManifest> unsaved =
        m_context.unsavedTable ? m_context.unsavedTable() : std::optional<ShownManifest>();
    m_list = buildReorderList(m_context.dataFolder,
                              {.today = m_context.desktop.today(),
                               .until = m_until->date(),
                               .includeGreen = m_includeGreen->isChecked(),
                               .pattern = m_context.pattern,
                               .history = m_context.history},
                              unsaved);
    m_heading->setText(m_list.error.isEmpty() ? reorderListHeading(m_list, m_context.pattern) : m_list.error);
    setDescriptionPart(*m_table, DescriptionPart::Notes, m_heading->text());
    fillTable();
}

void ReorderWindow::fillTable()
{
    m_table->clearSpans();
    m_table->setRowCount(0);
    m_rowGroup.clear();
    const auto spanningRow = [&](const QString& text, int group, bool bold) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QTableWidgetItem* cell = item(text);
        QFont font = m_table->font();
        font.setBold(bold);
        cell->setFont(font);
        m_table->setItem(row, 0, cell);
        spanRow(row, 0, text);
        m_rowGroup.push_back(group);
    };

    if (m_list.groups.empty())
        spanningRow(m_list.error.isEmpty() ? ReorderTexts::NothingToOrder : m_list.error, -1, false);
    for (std::size_t g = 0; g < m_list.groups.size(); ++g) {
        const PharmacyGroup& group = m_list.groups[g];
        spanningRow(pharmacyLine(group), static_cast<int>(g), true);
        for (const ReorderEntry& entry : group.entries) {
            const int row = m_table->rowCount();
            m_table->insertRow(row);
            m_rowGroup.push_back(static_cast<int>(g));
            QString person = entry.person;
            if (entry.unsaved)
                person += QStringLiteral(" (%1)").arg(ReorderTexts::NotYetSaved);
            if (const QString details = personDetailsText(entry); !details.isEmpty())
                person += u'\n' + details;
            m_table->setItem(row, 0, item(person));
            if (entry.isProblem()) {
                m_table->setItem(row, 1, item(entry.problem));
                spanRow(row, 1, entry.problem);
                continue;
            }
            const QStringList cells = reorderEntryCells(entry);
            for (int c = 1; c < cells.size(); ++c) {
                QTableWidgetItem* cell = item(cells.at(c));
                if ((c == ReorderColumn::ReorderBy || c == ReorderColumn::Urgency) && !entry.asNeeded()) {
                    cell->setBackground(toQColor(urgencyColour(entry.urgency)));
                    cell->setForeground(QColor(0, 0, 0));
                }
                if (isNumberColumn(c))
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c == ReorderColumn::Medication && !entry.countNote.isEmpty()) {
                    cell->setText(cell->text() + u'\n' + entry.countNote);
                    cell->setToolTip(entry.countNote);
                }
                m_table->setItem(row, c, cell);
            }
        }
        for (const MedicationTotal& total : group.totals) {
            const int row = m_table->rowCount();
            m_table->insertRow(row);
            m_rowGroup.push_back(static_cast<int>(g));
            const QStringList cells = reorderTotalCells(total);
            for (int c = 0; c < cells.size(); ++c) {
                QTableWidgetItem* cell = item(cells.at(c));
                QFont font = m_table->font();
                font.setBold(true);
                cell->setFont(font);
                if (isNumberColumn(c))
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_table->setItem(row, c, cell);
            }
        }
    }
    fitColumns();
    m_status->setText({});
}

// One cell spans the rest of the row. A reader moving down the list stays in its column, so the
// cells under the span are heard as the spanning one.
void ReorderWindow::spanRow(int row, int first, const QString& text)
{
    const int columns = m_table->columnCount();
    m_table->setSpan(row, first, 1, columns - first);
    for (int c = first + 1; c < columns; ++c) {
        auto* covered = new QTableWidgetItem;
        covered->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        covered->setData(Qt::AccessibleTextRole, text);
        m_table->setItem(row, c, covered);
    }
}

void ReorderWindow::fitColumns()
{
    m_table->resizeColumnsToContents();
    // The person's details wrap under the name rather than push the other columns off the window.
    const int personWidth = m_table->fontMetrics().averageCharWidth() * 40;
    if (m_table->columnWidth(ReorderColumn::Person) > personWidth)
        m_table->setColumnWidth(ReorderColumn::Person, personWidth);
    m_table->resizeRowsToContents();
}

Printout ReorderWindow::printout() const
{
    return reorderListPrintout(m_list);
}

void ReorderWindow::print()
{
    const QString stem = QFileInfo(currentDatedName(QStringLiteral("pdf"))).completeBaseName();
    if (printOrSavePdf(m_context.desktop, printout(), stem) == PrintOutcome::Printed)
        m_status->setText(ReorderWindowTexts::Printed);
}

QString ReorderWindow::currentDatedName(const QString& extension) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(
        QStringLiteral("reorder-list-%1.%2").arg(m_list.today.toString(Qt::ISODate), extension));
}

void ReorderWindow::saveFile(const QString& title, const QString& filter, const QString& extension)
{
    const QString path = m_context.desktop.chooseSaveFile(title, currentDatedName(extension), filter);
    if (path.isEmpty())
        return;
    const Status saved = extension == QLatin1String("pdf") ? m_context.desktop.writePdf(printout(), path)
                                                           : writeFileWhole(path, reorderListCsv(m_list));
    if (!saved.ok()) {
        m_context.desktop.show(
            {ReorderWindowTexts::NotSaved + saved.error, {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
        return;
    }
    m_status->setText(ReorderWindowTexts::SavedAs + QDir::toNativeSeparators(path));
}

void ReorderWindow::copy(bool groupOnly)
{
    const int row = m_table->currentRow();
    const int group = groupOnly && row >= 0 && row < static_cast<int>(m_rowGroup.size())
                          ? m_rowGroup[static_cast<std::size_t>(row)]
                          : -1;
    if (group < 0) {
        QApplication::clipboard()->setText(reorderListText(m_list, m_context.pattern));
        m_status->setText(ReorderWindowTexts::CopiedAll);
        return;
    }
    const PharmacyGroup& pharmacy = m_list.groups[static_cast<std::size_t>(group)];
    QApplication::clipboard()->setText(reorderListHeading(m_list, m_context.pattern) + QStringLiteral("\n\n") +
                                       reorderGroupText(pharmacy));
    m_status->setText(ReorderWindowTexts::CopiedGroup + pharmacyLine(pharmacy));
}

} // namespace dosewick
