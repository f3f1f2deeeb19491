/*
 * Runs the window that edits the working folder's web site list as ten caption and address rows.
 * The constructor lays everything out in twips, fills the rows from the entries in use and clears
 * m_changed. save() checks the file against the stamp taken when it was read, asks before
 * re-encoding, writes and closes as Accepted. Close, the close box and Escape reach closeEditor(),
 * which asks first while m_changed is set by keys or menu edits.
 */
#include "ui/tools/web_list_editor.h"

#include "platform/desktop.h"
#include "ui/tools/tools_texts.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/kept_version.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace dosewick {
namespace {

// Positions and sizes in twips, turned into pixels by Twips; row r starts at 480 + 360 × r, so the
// tenth row runs from 3720 to 4095, above the buttons at 4320.
constexpr int clientWidth = 9660;
constexpr int clientHeight = 4800;
constexpr std::array<int, 2> columnLeft = {240, 3600};
constexpr std::array<int, 2> columnWidth = {3375, 6015};
constexpr int headingTop = 120;
constexpr int headingHeight = 315;
constexpr int rowTop = 480;
constexpr int rowStep = 360;
constexpr int rowHeight = 375;
constexpr int buttonTop = 4320;
constexpr std::array<int, 2> buttonLeft = {1680, 6480};
constexpr int buttonWidth = 855;
constexpr int buttonHeight = 375;

// A comma would split the entry in the list file; the code page must hold every character.
CharVerdict judgeListChar(QChar ch)
{
    // No message and no change mark: a refusal only beeps, and changes are counted by the key
    // filter and textEdited instead.
    return {ch != u',' && fitsCodePage(ch), false, {}};
}

} // namespace

WebListEditor::WebListEditor(Folders& folders, Desktop& desktop, const WebSiteList& list, FileStamp stamp,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folders(folders), m_desktop(desktop), m_stamp(std::move(stamp))
{
    setObjectName(QStringLiteral("frmweblist"));
    setWindowTitle(WebListTexts::Caption);
    const Twips twips(*this);

    for (int column = 0; column < 2; ++column) {
        auto* heading = new QLabel(WebListTexts::Headings[column], this);
        heading->setObjectName(QStringLiteral("Label1_%1").arg(column));
        heading->setFrameShape(QFrame::Box);
        heading->setAlignment(Qt::AlignCenter);
        heading->setAutoFillBackground(true);
        QPalette inverse = heading->palette();
        inverse.setColor(QPalette::Window, Qt::black);
        inverse.setColor(QPalette::WindowText, Qt::white);
        heading->setPalette(inverse);
        heading->setGeometry(twips.rect(columnLeft[column], headingTop, columnWidth[column], headingHeight));
    }

    // Box index i is row i / 2 and column i % 2: index 7 is row 3's address, 480 + 360 × 3 = 1560
    // twips down.
    for (int index = 0; index < 2 * WebListRows; ++index) {
        const int column = index % 2;
        auto* box = new FilteredLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(index));
        box->setGeometry(
            twips.rect(columnLeft[column], rowTop + rowStep * (index / 2), columnWidth[column], rowHeight));
        box->setToolTip(column == 0 ? WebListTexts::CaptionTip : WebListTexts::AddressTip);
        setReaderName(
            *box,
            QStringLiteral("%1, %2 %3").arg(WebListTexts::Headings[column], ReaderTexts::Line).arg(index / 2 + 1));
        box->setJudge(&judgeListChar);
        // The dialog sees each key before the box, so eventFilter can mark a change even for a key
        // the judge refuses.
        box->installEventFilter(this);
        connect(box, &FilteredLineEdit::charRefused, this, [this] { m_desktop.beep(); });
        // Pasting through the box's own menu takes no key.
        connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
        m_boxes[static_cast<std::size_t>(index)] = box;
    }

    // The entries in use, closed up: a position without a caption in a list file loses nothing after it.
    std::size_t row = 0;
    for (const WebSite& site : list) {
        // Entries not in use are skipped and the rest packed upwards; any beyond the tenth are
        // dropped.
        if (!site.inUse() || row == WebListRows)
            continue;
        for (auto [box, text] : {std::pair{m_boxes[2 * row], site.caption}, {m_boxes[2 * row + 1], site.address}}) {
            box->setText(text);
            box->setCursorPosition(0); // a long address shows its start
        }
        ++row;
    }

    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(WebListTexts::ButtonCaptions[index], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        // A QDialog's push buttons are automatic defaults otherwise, and Return in a box would
        // then press Save.
        button->setAutoDefault(false);
        button->setGeometry(twips.rect(buttonLeft[index], buttonTop, buttonWidth, buttonHeight));
        connect(button, &QPushButton::clicked, this, index == 0 ? &WebListEditor::save : &WebListEditor::closeEditor);
    }
    setFixedSize(twips(clientWidth), twips(clientHeight));
    tellCutPastes(*this, m_desktop);
    fitToScreen(*this);
    m_changed = false;
}

std::array<WebSite, WebListRows> WebListEditor::rows() const
{
    std::array<WebSite, WebListRows> rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = {m_boxes[2 * r]->text(), m_boxes[2 * r + 1]->text()};
    return rows;
}

void WebListEditor::save()
{
    const QString path = m_folders.workingFile(WebSiteListFileName);
    // When the file changed on disk since it was read and the user answers No, nothing is written
    // and the editor stays open.
    if (!mayReplaceChangedFile(m_desktop, m_stamp, path))
        return;
    const std::array<WebSite, WebListRows> pairs = rows();
    // The re-encoding question is asked only when the list could be formatted; otherwise the write
    // is still tried.
    if (const ReadResult<QByteArray> bytes = formatWebSiteList(pairs);
        bytes.ok() && !mayReEncode(m_desktop, m_stamp, path, bytes.value))
        return;
    const Status saved = writeWebSiteList(m_folders, pairs);
    // A failed write keeps the editor open with m_changed still set.
    if (!saved.ok()) {
        m_desktop.beep();
        m_desktop.inform(KnowledgeBaseTexts::ListNotSaved + saved.error);
        return;
    }
    tellVersionNotKept(m_desktop, m_folders.history());
    m_changed = false;
    done(QDialog::Accepted);
}

void WebListEditor::closeEditor()
{
    if (m_changed) {
        m_desktop.beep();
        if (m_desktop.askYesNo(WebListTexts::CloseQuestion) != Answer::Yes)
            return;
    }
    done(QDialog::Rejected);
}

void WebListEditor::reject()
{
    // QDialog calls reject for Escape and the close box, so they ask about changes too.
    closeEditor();
}

bool WebListEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Any key pressed in a box counts as a change, a refused comma and an arrow key included;
    // moving to another control and leaving the window do not.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab and Backtab only move the focus and Escape goes on to reject, so none of them is a
        // change.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape)
            m_changed = true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dosewick
