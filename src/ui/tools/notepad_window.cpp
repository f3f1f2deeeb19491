/*
 * Provides the notepad dialog for one person's notes and its text box. The box refuses characters
 * that the code page cannot hold, whether typed, entered through an input method, pasted or
 * dropped, and calls its callback each time, which here beeps. The window fills a separate
 * document before handing it to the box, builds the File and Edit menus and tracks m_changed
 * through textChanged. save() checks the file's stamp for outside changes and for re-encoding
 * before writing; exit() asks about unsaved edits, and reject() sends Escape and the close box
 * through exit(). Saving and printing both take their text from fileText().
 */
#include "ui/tools/notepad_window.h"

#include "core/notepad_file.h"
#include "platform/desktop.h"
#include "ui/tools/tools_texts.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/char_verdict.h"
#include "ui/widgets/kept_version.h"
#include "ui/widgets/page_printing.h"
#include "ui/widgets/reader_names.h"
#include "ui/widgets/reader_news.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/text_area_accessible.h"
#include "ui/widgets/twips.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace dosewick {
namespace {

// Client area of the design, filled by the text box.
constexpr int textWidth = 7950;
constexpr int textHeight = 4710;

// The characters of `text` that the code page holds; `refused` tells whether any was left out.
QString fitting(const QString& text, bool& refused)
{
    // refused is only ever set true, never cleared, so callers start it at false.
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text) {
        if (fitsCodePage(ch))
            kept += ch;
        else
            refused = true;
    }
    return kept;
}

} // namespace

NotepadEdit::NotepadEdit(std::function<void()> refused, QWidget* parent)
    : QPlainTextEdit(parent), m_refused(std::move(refused))
{
}

QString NotepadEdit::fileText() const
{
    // toPlainText() would turn non-breaking blanks into plain ones and change the file unasked.
    QString text = document()->toRawText();
    std::replace_if(
        text.begin(), text.end(),
        [](QChar ch) { return ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator; }, u'\n');
    return text;
}

void NotepadEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Keys with no text, such as arrows, pass all_of trivially and still reach the base class.
    if (!std::all_of(text.begin(), text.end(), &fitsCodePage)) {
        // Accepting the event swallows the key, so the refused character is not inserted.
        event->accept();
        m_refused();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotepadEdit::inputMethodEvent(QInputMethodEvent* event)
{
    bool refused = false;
    const QString kept = fitting(event->commitString(), refused);
    // When nothing is refused, the original event goes through untouched, preedit included.
    if (!refused) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The event is rebuilt with the same preedit and attributes but a commit string of only the
    // fitting characters.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    m_refused();
}

void NotepadEdit::insertFromMimeData(const QMimeData* source)
{
    // Paste and drop both arrive here; data without text is ignored.
    if (!source || !source->hasText())
        return;
    bool refused = false;
    const QString kept = fitting(source->text(), refused);
    // An empty result inserts nothing, so a selection is not replaced by an empty string.
    if (!kept.isEmpty())
        textCursor().insertText(kept);
    if (refused)
        m_refused();
}

NotepadWindow::NotepadWindow(Folders& folders, Desktop& desktop, const QString& person, const QString& text,
                             FileStamp stamp, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folders(folders), m_desktop(desktop), m_person(person), m_stamp(std::move(stamp))
{
    setObjectName(QStringLiteral("frmnotepad"));
    setWindowTitle(NotepadTexts::CaptionFor + person);

    // Every refusal beeps.
    m_text = new NotepadEdit([this] { m_desktop.beep(); }, this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFont(designFont(QStringLiteral("Arial"), QStringLiteral("sans-serif"), 9.75, true));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const Twips twips(*this);
    // With the layout's SetFixedSize, the window takes its size from this box and the menu bar.
    m_text->setFixedSize(twips(textWidth), twips(textHeight));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_text);
    buildMenus();

    // Filled before the box shows it: half the time for long notes, which the box would lay out
    // again for every line.
    auto* document = new QTextDocument(m_text);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(m_text->font());
    document->setPlainText(text);
    // A reader hears a line end typed as a new line, not as a character code.
    setDocumentAsTyped(*m_text, *document);
    // Connected after the text is loaded, so loading does not count as an edit.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
    setReaderName(*m_text, windowTitle());
    fitToScreen(*this);
    // Cleared last, so nothing done during setup counts as an edit.
    m_changed = false;
}

void NotepadWindow::buildMenus()
{
    auto* bar = new QMenuBar(this);
    // Set on the layout, so the bar sits above the text box.
    layout()->setMenuBar(bar);
    // Creates a named action with an optional shortcut; an empty sequence means no shortcut.
    const auto item = [](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        return action;
    };
    QMenu* file = bar->addMenu(NotepadTexts::File);
    file->setObjectName(QStringLiteral("File"));
    // New, Open and Minimize are never available: kept out of sight rather than greyed forever.
    item(file, "New", NotepadTexts::New)->setVisible(false);
    item(file, "Open", NotepadTexts::Open)->setVisible(false);
    connect(item(file, "Save", NotepadTexts::Save, QKeySequence::Save), &QAction::triggered, this,
            &NotepadWindow::save);
    connect(item(file, "Print", NotepadTexts::Print, QKeySequence::Print), &QAction::triggered, this,
            &NotepadWindow::print);
    file->addSeparator()->setObjectName(QStringLiteral("Space"));
    item(file, "Minimize", NotepadTexts::Minimize)->setVisible(false);
    connect(item(file, "Exit", NotepadTexts::Exit), &QAction::triggered, this, &NotepadWindow::exit);

    QMenu* edit = bar->addMenu(NotepadTexts::Edit);
    edit->setObjectName(QStringLiteral("Edit"));
    connect(item(edit, "Cut", NotepadTexts::Cut, QKeySequence::Cut), &QAction::triggered, m_text, &QPlainTextEdit::cut);
    connect(item(edit, "Copy", NotepadTexts::Copy, QKeySequence::Copy), &QAction::triggered, m_text,
            &QPlainTextEdit::copy);
    // Paste goes through insertFromMimeData, so the code page filter applies there too.
    connect(item(edit, "Paste", NotepadTexts::Paste, QKeySequence::Paste), &QAction::triggered, m_text,
            &QPlainTextEdit::paste);
}

bool NotepadWindow::save()
{
    // The changed flag stays: only leaving the window after an edit asks, saved or not.
    const ReadResult<QString> path = notepadPath(m_folders, m_person);
    if (path.ok()) {
        if (!mayReplaceChangedFile(m_desktop, m_stamp, path.value))
            return false;
        // The re-encoding question is asked only when the text could be formatted; if it cannot,
        // the write goes ahead.
        if (const ReadResult<QByteArray> bytes = formatNotepad(m_text->fileText());
            bytes.ok() && !mayReEncode(m_desktop, m_stamp, path.value, bytes.value))
            return false;
    }
    // On success the write updates m_stamp, so the next save compares against what was just
    // written.
    const Status saved = writeNotepad(m_folders, m_person, m_text->fileText(), &m_stamp);
    if (saved.ok()) {
        // The save is silent on screen; a reader is told.
        tellReaders(NotepadTexts::Saved);
        tellVersionNotKept(m_desktop, m_folders.history());
        return true;
    }
    m_desktop.beep();
    m_desktop.inform(NotepadTexts::NotSaved + saved.error);
    return false;
}

void NotepadWindow::print()
{
    const QString stem = pageFileStem(m_person, QStringLiteral("notes"), m_desktop.today());
    // The same stem names both the printout and any saved PDF file.
    printOrSavePdf(m_desktop, Printout::ofText(m_text->fileText(), stem), stem);
}

void NotepadWindow::exit()
{
    if (m_changed) {
        m_desktop.beep();
        // Yes, that is saving, is the default answer.
        Message ask{NotepadTexts::ExitQuestion, NotepadTexts::ExitTitle, Buttons::YesNo, Answer::Yes,
                    MessageIcon::Question};
        // Escape on the question keeps the notes rather than answering No for the user.
        ask.dismissible = true;
        const Answer answer = m_desktop.show(ask);
        // Cancel keeps the window open, and so does Yes when the save fails; No leaves without
        // saving.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !save()))
            return;
    }
    // Closes with Accepted whether or not the notes were saved.
    done(QDialog::Accepted);
}

void NotepadWindow::reject()
{
    // QDialog sends Escape and the close box to reject(), so both ask before losing edits.
    exit();
}

} // namespace dosewick
