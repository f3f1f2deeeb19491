/*
 * A modal dialog that builds the re-order list up to a chosen date and shows it in a ReorderTable.
 * Changing the date or the include-green box rebuilds m_list from the data folder and any unsaved
 * table, then refills the heading and the table. Printing, the PDF and CSV files and both copy
 * buttons all work from that last built m_list. Each result is told through tell, which sets the
 * status line and informs screen readers. showEvent sizes and places the window once, on its first
 * showing.
 */
#include "ui/reorder/reorder_window.h"

#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "core/whole_file.h"
#include "platform/desktop.h"
#include "ui/reorder/reorder_pages.h"
#include "ui/reorder/reorder_table.h"
#include "ui/reorder/reorder_window_texts.h"
#include "ui/widgets/page_printing.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/reader_news.h"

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
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace dosewick {
namespace {

QPushButton* addButton(QHBoxLayout* row, const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Without auto-default, a focused button does not become the dialog's default button for
    // Enter.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QString counted(int count, const QString& one, const QString& many)
{
    // For example, a count of 1 gives `one`, and a count of 3 gives `many` with 3 filled in.
    return count == 1 ? one : many.arg(count);
}

// The medications of the groups and the lines that could not be read, as many as there are.
QStringList linesCounted(const std::vector<PharmacyGroup>& groups)
{
    using namespace ReorderWindowTexts;
    int medications = 0;
    int unread = 0;
    for (const PharmacyGroup& group : groups) {
        for (const ReorderEntry& entry : group.entries) {
            // Problem lines are not medications; among them, only the unreadable ones count as
            // unread lines.
            medications += entry.isProblem() ? 0 : 1;
            unread += entry.isProblem() && entry.unreadable ? 1 : 0;
        }
    }
    QStringList counts{counted(medications, OneMedication, Medications)};
    if (unread > 0)
        counts << counted(unread, OneUnreadLine, UnreadLines);
    return counts;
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
    // The date edit's format follows the list's date pattern: day first or month first.
    m_until->setDisplayFormat(m_context.pattern == DatePattern::DayFirst ? QStringLiteral("dd/MM/yyyy")
                                                                         : QStringLiteral("MM/dd/yyyy"));
    // The default "until" date is DefaultDaysAhead days after today; it is set before the signals
    // are connected, so it does not trigger a rebuild.
    m_until->setDate(m_context.desktop.today().addDays(DefaultDaysAhead));
    // The buddy lets the label's shortcut key move the focus to the date edit.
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

    m_table = new ReorderTable(this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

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

    // Every change of date or of the green box builds the list again from the files.
    connect(m_until, &QDateEdit::dateChanged, this, [this] { rebuild(); });
    connect(m_includeGreen, &QCheckBox::toggled, this, [this] { rebuild(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(pdfButton, &QPushButton::clicked, this,
            [this] { saveFile(PrintTexts::SaveAsPdf, PdfFilter, QStringLiteral("pdf")); });
    connect(csvButton, &QPushButton::clicked, this, [this] { saveFile(SaveAsCsv, CsvFilter, QStringLiteral("csv")); });
    connect(copyGroupButton, &QPushButton::clicked, this, [this] { copy(true); });
    connect(copyAllButton, &QPushButton::clicked, this, [this] { copy(false); });
    // Closing accepts the dialog, which ends exec in the caller.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // The first build, done once every widget the rebuild touches exists.
    rebuild();
    m_table->setFocus();
}

ReorderWindow::~ReorderWindow() = default;

void ReorderWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The sizing below is done only on the first show; later shows keep the size the user left.
    if (m_sized)
        return;
    m_sized = true;
    // Wide enough for every column as the shown fonts measure it, but never wider or taller than
    // the screen.
    m_table->fitColumns();
    const QRect available = screen()->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    // The wanted width is the header's full length, plus two frame widths, two scroll-bar widths
    // and the layout's side margins.
    const int wanted = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                       2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.left() + margins.right();
    // The height asked for is sixteen default row heights.
    const int lines = m_table->verticalHeader()->defaultSectionSize() * 16;
    // Capped at 90 % of the screen's width and 75 % of its height; on a 1920 × 1040 area, at most
    // 1728 × 780.
    resize(std::min(wanted, available.width() * 9 / 10), std::min(lines, available.height() * 3 / 4));
    // Placed again for the size it has now: it was centred for the size it had before. Qt guesses
    // the frame from other windows; the whole frame is kept on the screen all the same.
    adjustPosition(parentWidget());
    const QRect frame = frameGeometry();
    // Clamps a start into [start, start + room - length]. The max keeps the bounds in order when
    // the window is bigger than the room, and then pins it to the start. For example, with room
    // 1000 from 0, length 400 at 800 moves to 600.
    const auto inside = [](int at, int length, int start, int room) {
        return std::clamp(at, start, std::max(start, start + room - length));
    };
    // Moves the window by as much as its frame had to shift to fit on the screen.
    move(pos() + QPoint(inside(frame.x(), frame.width(), available.x(), available.width()) - frame.x(),
                        inside(frame.y(), frame.height(), available.y(), available.height()) - frame.y()));
}

void ReorderWindow::rebuild()
{
    // Unsaved edits, if the main window has any, are counted in the list too.
    const std::optional<ShownManifest> unsaved =
        m_context.unsavedTable ? m_context.unsavedTable() : std::optional<ShownManifest>();
    m_list = buildReorderList(m_context.dataFolder,
                              {.today = m_context.desktop.today(),
                               .until = m_until->date(),
                               .includeGreen = m_includeGreen->isChecked(),
                               .pattern = m_context.pattern,
                               .history = m_context.history},
                              unsaved);
    // When the list has an error, the heading shows the error instead.
    m_heading->setText(m_list.error.isEmpty() ? reorderListHeading(m_list, m_context.pattern) : m_list.error);
    // Screen readers get the heading as notes on the table.
    setDescriptionPart(*m_table, DescriptionPart::Notes, m_heading->text());
    m_table->fill(m_list);
    // Any earlier status message spoke of the old list, so it is cleared.
    m_status->setText({});
}

Printout ReorderWindow::printout() const
{
    // The printout holds its own copy of the list.
    return reorderListPrintout(m_list);
}

void ReorderWindow::print()
{
    // The print dialog gets the dated name without folder or extension, e.g. "reorder-list-"
    // followed by the ISO date.
    const QString stem = QFileInfo(currentDatedName(QStringLiteral("pdf"))).completeBaseName();
    // Only an actual print is announced here.
    if (printOrSavePdf(m_context.desktop, printout(), stem) == PrintOutcome::Printed)
        tell(ReorderWindowTexts::Printed);
}

QString ReorderWindow::currentDatedName(const QString& extension) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The name uses the date the list was built for, in ISO form, inside the user's Documents
    // folder.
    return QDir(folder).filePath(
        QStringLiteral("reorder-list-%1.%2").arg(m_list.today.toString(Qt::ISODate), extension));
}

void ReorderWindow::saveFile(const QString& title, const QString& filter, const QString& extension)
{
    const QString path = m_context.desktop.chooseSaveFile(title, currentDatedName(extension), filter);
    // An empty path means the user cancelled the save.
    if (path.isEmpty())
        return;
    // PDF goes through the desktop's PDF writer; anything else is written whole as the list's CSV.
    const Status saved = extension == QLatin1String("pdf") ? m_context.desktop.writePdf(printout(), path)
                                                           : writeFileWhole(path, reorderListCsv(m_list));
    if (!saved.ok()) {
        m_context.desktop.show(
            {ReorderWindowTexts::NotSaved + saved.error, {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
        return;
    }
    tell(ReorderWindowTexts::SavedAs + QDir::toNativeSeparators(path));
}

void ReorderWindow::tell(const QString& words)
{
    m_status->setText(words);
    tellReaders(words);
}

void ReorderWindow::copy(bool groupOnly)
{
    using namespace ReorderWindowTexts;
    // groupOf gives -1 when no row is current, or for the nothing-to-order line. Copying one group
    // then falls back to copying the whole list.
    const int group = groupOnly ? m_table->groupOf(m_table->currentRow()) : -1;
    if (group < 0) {
        QApplication::clipboard()->setText(reorderListText(m_list, m_context.pattern));
        // Only groups that have a pharmacy are counted as pharmacies.
        const auto pharmacies = std::count_if(m_list.groups.begin(), m_list.groups.end(),
                                              [](const PharmacyGroup& g) { return g.hasPharmacy(); });
        QStringList counts;
        if (pharmacies > 0)
            counts << counted(static_cast<int>(pharmacies), OnePharmacy, Pharmacies);
        counts << linesCounted(m_list.groups);
        // When the list has an error, the message reports that error rather than counts.
        if (!m_list.error.isEmpty())
            tell(CopiedAll.arg(m_list.error));
        else
            tell(m_list.groups.empty() ? CopiedNothing : CopiedAll.arg(counts.join(QStringLiteral(", "))));
        return;
    }
    const PharmacyGroup& pharmacy = m_list.groups[static_cast<std::size_t>(group)];
    // The group is copied under the list's heading, with a blank line between them.
    QApplication::clipboard()->setText(reorderListHeading(m_list, m_context.pattern) + QStringLiteral("\n\n") +
                                       reorderGroupText(pharmacy));
    const QString counts = linesCounted({pharmacy}).join(QStringLiteral(", "));
    // A group without a pharmacy is announced with its own text and only the line counts.
    tell(pharmacy.hasPharmacy() ? CopiedGroup.arg(pharmacy.name, counts) : CopiedNoPharmacy.arg(counts));
}

} // namespace dosewick
