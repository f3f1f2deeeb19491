/*
 * A modal dialog that lists kept versions grouped under their owners (the shown person, then the
 * lists), shows what the selected save changed and the file as it was, and restores it. The
 * constructor builds the widgets and calls fill(). fill() relists the history and has addOwner()
 * add one tree line per version. Each line stores its index into m_entries, so the tree and
 * m_entries must always be cleared and filled together. Selection changes run showPreview(), which
 * parses the manifest file into a table or shows any other file as text. restoreSelected() hands
 * the version to the context's restore callback and refills the list.
 */
#include "ui/main/history_window.h"

#include "core/history.h"
#include "core/manifest_file.h"
#include "core/text_file.h"
#include "ui/main/history_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace dosewick {
namespace {

// Only version lines carry this role, and owner group lines do not; selected() relies on this to
// tell them apart.
constexpr int EntryRole = Qt::UserRole;

// The table's columns in the main window's order.
constexpr const auto& PreviewColumns = ManifestFileColumnsOnScreen;

// The list of versions. Qt tells a reader of the list alone when it gets the focus: the version
// that is current is told after it, as a move to it is.
class VersionList final : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // The announcement is deferred by a zero-delay single shot so Qt's own focus handling runs
    // first. The view's current-change handling is then rerun with the same index, so the current
    // line is announced again, as a move would announce it.
    void focusInEvent(QFocusEvent* event) override
    {
        QTreeWidget::focusInEvent(event);
        QTimer::singleShot(0, this, [this] {
            // Checked again inside the timer because focus may have left, or the list may have
            // been emptied, before it fires.
            if (hasFocus() && currentIndex().isValid())
                currentChanged(currentIndex(), currentIndex());
        });
    }
};

// Whitespace-only text counts as blank: "  " becomes Empty, while " 12 " is returned untrimmed.
QString shownOrEmpty(const QString& value)
{
    return value.trimmed().isEmpty() ? HistoryTexts::Empty : value;
}

} // namespace

HistoryWindow::HistoryWindow(HistoryContext context, QWidget* parent) : QDialog(parent), m_context(std::move(context))
{
    using namespace HistoryTexts;
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(m_context.person.isEmpty() ? TitleNobody : Title + m_context.person);

    auto* explanation = new QLabel(Explanation, this);
    explanation->setWordWrap(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_versions = new VersionList(this);
    m_versions->setObjectName(QStringLiteral("lstVersions"));
    m_versions->setAccessibleName(VersionsName);
    m_versions->setHeaderLabels({Replaced, File, Changes});
    // Shows expand markers on the owner groups, which are the only lines with children.
    m_versions->setRootIsDecorated(true);
    m_versions->setAlternatingRowColors(true);

    // The whole of what the selected save changed, which its line may cut short.
    m_changes = new QLabel(this);
    m_changes->setObjectName(QStringLiteral("lblChanges"));
    m_changes->setWordWrap(true);
    m_changes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_previewCaption = new QLabel(AsItWas, this);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblPreview"));
    m_table->setAccessibleName(PreviewName);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the preview rather than walking its cells, where a keyboard user would be caught.
    m_table->setTabKeyNavigation(false);
    m_table->setColumnCount(int(std::size(PreviewColumns)));
    QStringList captions;
    for (const Column column : PreviewColumns)
        captions << columnCaption(column);
    m_table->setHorizontalHeaderLabels(captions);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtPreview"));
    m_text->setAccessibleName(PreviewName);
    m_text->setReadOnly(true);
    m_preview = new QStackedWidget(this);
    m_preview->addWidget(m_table);
    m_preview->addWidget(m_text);
    m_previewCaption->setBuddy(m_preview);

    m_restore = new QPushButton(Restore, this);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    // With auto-default off, Return pressed elsewhere in the dialog does not trigger Restore or
    // Close.
    m_restore->setAutoDefault(false);
    auto* close = new QPushButton(Close, this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(m_status);
    // The list and the preview share spare height in the ratio 3:2; the labels and buttons keep
    // their natural size.
    layout->addWidget(m_versions, 3);
    layout->addWidget(m_changes);
    layout->addWidget(m_previewCaption);
    layout->addWidget(m_preview, 2);
    layout->addLayout(buttons);

    connect(m_versions, &QTreeWidget::currentItemChanged, this, &HistoryWindow::showPreview);
    connect(m_restore, &QPushButton::clicked, this, &HistoryWindow::restoreSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    fill();
    const QRect available = screen()->availableGeometry();
    // On a 1920x1080 available area this gives min(960,1728)=960 by min(640,810)=640; on 1024x700
    // it gives 921 by 525.
    resize(std::min(960, available.width() * 9 / 10), std::min(640, available.height() * 3 / 4));
    m_versions->setFocus();
}

QString HistoryWindow::whenText(const KeptVersion& version) const
{
    return versionTimeText(version.time, m_context.pattern);
}

void HistoryWindow::fill()
{
    using namespace HistoryTexts;
    // Both are cleared together, because every version line stores an index into m_entries.
    m_versions->clear();
    m_entries.clear();
    History* history = m_context.history;
    // Another copy of the program, or the user, may have changed the folder since it was listed.
    if (history)
        history->relist();
    // The person's group is added first, so the first version selected below is the person's
    // whenever the person has any versions.
    if (!m_context.person.isEmpty())
        addOwner(m_context.person, m_context.person);
    addOwner(ListsOwner, Lists);
    // Each owner opened, not every line: Qt's expandAll also marks the versions expanded, which a
    // reader then says of each.
    for (int i = 0; i < m_versions->topLevelItemCount(); ++i)
        m_versions->topLevelItem(i)->setExpanded(true);
    m_versions->resizeColumnToContents(0);
    m_versions->resizeColumnToContents(1);

    QString problem;
    if (!history) {
        problem = NoHistory + NotInstalled;
    } else if (!history->problem().isEmpty()) {
        problem = NoHistory + history->problem();
    } else if (QFileInfo folder(history->folder());
               folder.exists() && !(folder.isReadable() && folder.isExecutable())) {
        problem = NoHistory + CannotRead + QDir::toNativeSeparators(history->folder());
    } else if (m_entries.empty()) {
        problem = NoVersions;
    }
    m_status->setText(problem);
    m_status->setVisible(!problem.isEmpty());
    // The first version of the first owner, so the preview and Restore have something at once.
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < m_versions->topLevelItemCount() && !first; ++i) {
        if (m_versions->topLevelItem(i)->childCount() > 0)
            first = m_versions->topLevelItem(i)->child(0);
    }
    // Passing nullptr when no owner has versions leaves nothing current, so Restore ends up
    // disabled.
    m_versions->setCurrentItem(first);
    // Called directly because currentItemChanged fires only on a real change, for example not from
    // nullptr to nullptr.
    showPreview();
}

void HistoryWindow::addOwner(const QString& owner, const QString& caption)
{
    auto* group = new QTreeWidgetItem(m_versions, {caption});
    // Without ItemIsSelectable a group cannot be selected. It can still become the current item,
    // but it carries no EntryRole, so selected() yields nothing for it.
    group->setFlags(Qt::ItemIsEnabled);
    // Without a history, the group heading is still shown, with no versions under it.
    if (!m_context.history)
        return;
    const QString folder = owner == ListsOwner ? m_context.folders.dataFolder() : m_context.folders.personFolder(owner);
    // The reader lambda reads files relative to the owner's folder. It keeps only the bytes,
    // regardless of whether the read succeeded.
    const std::vector<VersionEntry> entries = describeVersions(
        m_context.history->versions(owner),
        [&folder](const QString& file) { return readFileBytes(folder + file).value; }, m_context.pattern,
        readDeliveryRecords(*m_context.history, owner).value);
    for (const VersionEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(group, {whenText(entry.version), fileInWords(entry.version.file),
                                                 entry.changes.join(QStringLiteral("; "))});
        // The index is the size before push_back: the first entry gets 0, the next 1, and so on
        // across both owners.
        item->setData(0, EntryRole, int(m_entries.size()));
        // A reader hears the line's cells in a row: the first says what the time is.
        item->setData(0, Qt::AccessibleTextRole, HistoryTexts::VersionForReaders.arg(whenText(entry.version)));
        // The cell joins the changes with "; " on one line; the tooltip lists them one per line.
        item->setToolTip(2, entry.changes.join(u'\n'));
        m_entries.push_back(entry);
    }
}

const VersionEntry* HistoryWindow::selected() const
{
    const QTreeWidgetItem* item = m_versions->currentItem();
    if (!item || !item->data(0, EntryRole).isValid())
        return nullptr;
    // Valid only while m_entries is unchanged since the items were created; fill() keeps the two
    // in step.
    return &m_entries[static_cast<std::size_t>(item->data(0, EntryRole).toInt())];
}

void HistoryWindow::showPreview()
{
    const VersionEntry* entry = selected();
    // Restore is enabled only while a version line, not a group, is current.
    m_restore->setEnabled(entry != nullptr);
    m_changes->setText(entry ? HistoryTexts::ChangesOfSave + u'\n' + entry->changes.join(u'\n') : QString());
    // Both views and the caption are reset first, so nothing from the previous selection remains
    // on any path below.
    m_table->setRowCount(0);
    m_text->clear();
    m_previewCaption->setText(HistoryTexts::AsItWas);
    if (!entry) {
        m_preview->setCurrentWidget(m_text);
        return;
    }
    const QByteArray bytes = readFileBytes(entry->version.path).value; // empty when unreadable
    // Only the manifest file is parsed into a table. Every other file, and a manifest that fails
    // to parse, is shown as text.
    const bool isManifest = entry->version.file == ManifestFileName;
    const ReadResult<ManifestFileContent> manifest =
        isManifest ? parseManifest(bytes) : ReadResult<ManifestFileContent>{};
    if (!isManifest || !manifest.ok()) {
        m_preview->setCurrentWidget(m_text);
        m_text->setPlainText(fileAsItReads(entry->version.file, bytes));
        return;
    }
    const ManifestHeader& header = manifest.value.header;
    m_previewCaption->setText(
        HistoryTexts::AsItWas + u' ' +
        HistoryTexts::BirthAndReference.arg(shownOrEmpty(header.dateOfBirth), shownOrEmpty(header.reference)));
    m_preview->setCurrentWidget(m_table);
    // Buffer rows with an empty medication name are skipped. The vertical header keeps the
    // buffer's numbering: if buffer rows 0 and 3 are filled, the table shows two lines labelled
    // "1" and "4".
    for (int r = 0; r < RowCount; ++r) {
        const ManifestBufferRow& row = manifest.value.buffer[static_cast<std::size_t>(r)];
        if (bufferField(row, Column::medname).isEmpty())
            continue;
        const int line = m_table->rowCount();
        m_table->insertRow(line);
        m_table->setVerticalHeaderItem(line, new QTableWidgetItem(QString::number(r + 1)));
        for (int c = 0; c < m_table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(bufferField(row, PreviewColumns[c]));
            // A blank field is said as such; a screen reader says nothing for a cell without a name.
            if (item->text().trimmed().isEmpty())
                item->setData(Qt::AccessibleTextRole, HistoryTexts::Empty);
            m_table->setItem(line, c, item);
        }
    }
    m_table->resizeColumnsToContents();
}

void HistoryWindow::restoreSelected()
{
    const VersionEntry* entry = selected();
    if (!entry || !m_context.restore)
        return;
    // Copied because fill() clears m_entries, which entry points into.
    const KeptVersion version = entry->version;
    // On false the user has already been told why, so the dialog is left as it was.
    if (!m_context.restore(version))
        return;
    // Refilled so the restore's own save appears as a new version. fill() may hide the status
    // label, so it is made visible again after the message is set.
    fill();
    m_status->setText(HistoryTexts::Restored.arg(fileInWords(version.file), whenText(version)));
    m_status->setVisible(true);
}

} // namespace dosewick
