/*
 * Tests the notepad tool opened by the main window's Command1_11 button. The cases cover refusal
 * when no person is chosen, creation of the starter file, the exit question shown only after an
 * edit, CRLF line ends kept on save, clipboard actions, characters outside the code page, failed
 * saves, unreadable notepads, printing, and a real message box. Most tests use withAnnsNotepad,
 * which arms a callback for the next NotepadWindow before the button is clicked. The callback must
 * close the window with Exit or done(Rejected) so the click can return. Beeps, messages, questions
 * and print jobs land in the fixture desktop's log. Answers queued with expectQuestion are checked
 * with allQuestionsAsked.
 */
#include "fault_tools.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "test_main.h"
#include "tools_fixture.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/tools_texts.h"
#include "ui/widgets/page_printing.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace dosewick;

namespace {

// Notepad path relative to the fixture's data folder, for the person at entry 1.
const QString annNotepad = QStringLiteral("Ann Smith/notepad.txt");

// CRLF line ends, so a saved file can be compared with it byte for byte.
const QByteArray starter = "Useful for keeping simple notes for each name\r\n"
                           "e.g. 15/06/15 Saw Dr. Smith...put on 5mg Prednisolone\r\n";

} // namespace

class TestNotepadWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedWithoutPerson_data();
    void refusedWithoutPerson();
    void firstOpeningCreatesStarterFile();
    void existingFileIsShownUntouched();
    void exitAsksOnlyAfterAChange_data();
    void exitAsksOnlyAfterAChange();
    void closeBoxAndEscapeAskLikeExit_data();
    void closeBoxAndEscapeAskLikeExit();
    void saveKeepsLineEnds_data();
    void saveKeepsLineEnds();
    void cutCopyPaste();
    void keysSaveAndPrintFromTheText();
    void characterOutsideTheCodePageIsRefused();
    void failedSaveKeepsTheText_data();
    void failedSaveKeepsTheText();
    void unreadableNotepadOpensNothing_data();
    void unreadableNotepadOpensNothing();
    void printsOneJobOrSaysNothingWasPrinted();
    void printWrapsLinesAndBreaksPages();
    void realQuestionBoxOnExit();
};

namespace {

// Opens Ann Smith's notepad from the main window's button and runs `act` on it.
void withAnnsNotepad(ToolsFixture& f, std::function<void(NotepadWindow*)> act)
{
    f.open();
    f.select(1);
    // The callback must be armed before the click, because the click only returns once the modal
    // notepad closes.
    onNextModal<NotepadWindow>(std::move(act));
    f.click(QStringLiteral("Command1_11"));
}

QAction* action(NotepadWindow* w, const char* name)
{
    // Actions are found by object name; the expected menu in firstOpeningCreatesStarterFile shows
    // which ones exist.
    return w->findChild<QAction*>(QLatin1String(name));
}

} // namespace

void TestNotepadWindow::refusedWithoutPerson_data()
{
    QTest::addColumn<int>("entry");
    // Neither -1 (nothing selected) nor 0 (the Add Name entry) is a person. The click only beeps
    // and shows a message, and no notepad file is written at the root or in the person folder.
    QTest::addRow("Select Name") << -1;
    QTest::addRow("Add Name") << 0;
}

void TestNotepadWindow::refusedWithoutPerson()
{
    QFETCH(int, entry);
    ToolsFixture f;
    f.open();
    nameSelector(*f.window).setCurrentIndex(entry);
    f.click(QStringLiteral("Command1_11"));
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"), QStringLiteral("message: Please Select or Add a Name first")}));
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("notepad.txt"))));
    QVERIFY(!QFile::exists(f.dir.filePath(annNotepad)));
}

void TestNotepadWindow::firstOpeningCreatesStarterFile()
{
    ToolsFixture f;
    QString caption, text;
    bool changed = true, fixedSize = false, bold = false;
    QStringList items;
    // Everything is captured inside the callback, because the window is closed by the time the
    // click returns.
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        caption = w->windowTitle();
        text = notepadText(*w).toPlainText();
        changed = w->changed();
        fixedSize = w->minimumSize() == w->maximumSize();
        bold = notepadText(*w).document()->defaultFont().bold();
        for (QAction* menu : w->findChild<QMenuBar*>()->actions()) {
            items << menu->text();
            for (QAction* item : menu->menu()->actions())
                items << (item->isVisible() ? item->text() : QStringLiteral("(%1)").arg(item->text()));
        }
        action(w, "Exit")->trigger();
    });
    QCOMPARE(caption, QStringLiteral("Notepad for Ann Smith"));
    // The CRLF pairs of the file show as single newlines in the editor.
    QCOMPARE(text, QStringLiteral("Useful for keeping simple notes for each name\n"
                                  "e.g. 15/06/15 Saw Dr. Smith...put on 5mg Prednisolone\n"));
    QVERIFY(!changed);
    QVERIFY(fixedSize);
    QVERIFY(bold);
    QCOMPARE(items, (QStringList{QStringLiteral("&File"), QStringLiteral("(&New)"), QStringLiteral("(&Open)"),
                                 QStringLiteral("&Save"), QStringLiteral("&Print"), QString(),
                                 QStringLiteral("(&Minimize)"), QStringLiteral("&Exit"), QStringLiteral("&Edit"),
                                 QStringLiteral("&Cut"), QStringLiteral("&Copy"), QStringLiteral("&Paste")}));
    QCOMPARE(f.read(annNotepad), starter);
    // Creating the starter file gives no beep or message.
    QVERIFY(f.desktop.takeLog().isEmpty());
}

void TestNotepadWindow::existingFileIsShownUntouched()
{
    ToolsFixture f;
    f.write(annNotepad, "01/03/24 Saw the nurse\r\nno change");
    QString text;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        text = notepadText(*w).toPlainText();
        action(w, "Exit")->trigger();
    });
    // Opening a file that has no final line end neither rewrites it nor adds one; only Save adds
    // one.
    QCOMPARE(text, QStringLiteral("01/03/24 Saw the nurse\nno change"));
    QCOMPARE(f.read(annNotepad), QByteArray("01/03/24 Saw the nurse\r\nno change"));
}

void TestNotepadWindow::exitAsksOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<QByteArray>("file");
    // Typing "Seen today" and Return at the start of the text gives this line ahead of the
    // starter.
    const QByteArray edited = "Seen today\r\n" + starter;
    QTest::addRow("no edit") << QString() << false << -1 << starter;
    QTest::addRow("edit, No") << QStringLiteral("Seen today") << false << int(Answer::No) << starter;
    QTest::addRow("edit, Yes") << QStringLiteral("Seen today") << false << int(Answer::Yes) << edited;
    // Saving does not stop Exit from asking. Answering No then leaves the file as it was saved.
    QTest::addRow("edit, save, still asks") << QStringLiteral("Seen today") << true << int(Answer::No) << edited;
    // Escape or the close box of the question: neither saved nor lost, the notes stay open.
    QTest::addRow("edit, question dismissed")
        << QStringLiteral("Seen today") << false << int(Answer::Cancel) << starter;
}

void TestNotepadWindow::exitAsksOnlyAfterAChange()
{
    QFETCH(QString, typed);
    QFETCH(bool, saveFirst);
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    ToolsFixture f;
    if (answer >= 0)
        f.desktop.expectQuestion(NotepadTexts::ExitQuestion, Answer(answer));
    bool closed = false;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        // The cursor goes to the start so the typed line comes before the starter text.
        notepadText(*w).moveCursor(QTextCursor::Start);
        QTest::keyClicks(&notepadText(*w), typed);
        if (!typed.isEmpty())
            QTest::keyClick(&notepadText(*w), Qt::Key_Return);
        if (saveFirst)
            action(w, "Save")->trigger();
        action(w, "Exit")->trigger();
        // The state is recorded before a window kept open by Cancel is closed with done(Rejected),
        // so the click can return.
        closed = !w->isVisible();
        if (!closed)
            w->done(QDialog::Rejected);
    });
    // Only Cancel keeps the notepad open.
    QCOMPARE(closed, answer != int(Answer::Cancel));
    QVERIFY(f.desktop.allQuestionsAsked());
    const QStringList log = f.desktop.takeLog();
    // The question comes after a beep and is logged as a warning.
    if (answer >= 0)
        QCOMPARE(log, (QStringList{QStringLiteral("beep"),
                                   QStringLiteral("question [Warning]: ") + NotepadTexts::ExitQuestion}));
    else
        QVERIFY(log.isEmpty());
    QCOMPARE(f.read(annNotepad), file);
}

void TestNotepadWindow::closeBoxAndEscapeAskLikeExit_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("file");
    QTest::addRow("close box, No") << false << int(Answer::No) << starter;
    // The "x" is typed at the cursor's starting place, ahead of the starter, so the saved file
    // begins with it.
    QTest::addRow("close box, Yes") << false << int(Answer::Yes) << "x" + starter;
    QTest::addRow("Escape, Yes") << true << int(Answer::Yes) << "x" + starter;
}

void TestNotepadWindow::closeBoxAndEscapeAskLikeExit()
{
    QFETCH(bool, escape);
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    ToolsFixture f;
    f.desktop.expectQuestion(NotepadTexts::ExitQuestion, Answer(answer));
    bool closed = false;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        QTest::keyClicks(&notepadText(*w), QStringLiteral("x"));
        // The Escape key in the text and the close box must both go through the same exit
        // question.
        if (escape)
            QTest::keyClick(&notepadText(*w), Qt::Key_Escape);
        else
            w->close();
        closed = !w->isVisible();
        if (!closed)
            w->done(QDialog::Rejected);
    });
    QVERIFY(closed);
    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(f.read(annNotepad), file);
}

// Ctrl+S and Ctrl+P work where a keyboard user is: in the text.
void TestNotepadWindow::keysSaveAndPrintFromTheText()
{
    ToolsFixture f;
    f.write(annNotepad, "one\r\n");
    f.desktop.expectQuestion(NotepadTexts::ExitQuestion, Answer::No);
    QStringList log;
    QByteArray saved;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        notepadText(*w).moveCursor(QTextCursor::End);
        QTest::keyClicks(&notepadText(*w), QStringLiteral("two"));
        // The log is cleared before the shortcuts. Saving adds nothing to it, so the single entry
        // expected afterwards comes from printing.
        f.desktop.takeLog();
        QTest::keyClick(&notepadText(*w), Qt::Key_S, Qt::ControlModifier);
        saved = f.read(annNotepad);
        QTest::keyClick(&notepadText(*w), Qt::Key_P, Qt::ControlModifier);
        log = f.desktop.takeLog();
        action(w, "Exit")->trigger();
    });
    // Only containment is checked: the typed word joins the last line of the file.
    QVERIFY2(saved.contains("one\r\ntwo"), saved.constData());
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.front().startsWith(QLatin1String("print text:")), qPrintable(log.front()));
}

void TestNotepadWindow::saveKeepsLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed"); // at the end of the text
    QTest::addColumn<QByteArray>("saved");
    QTest::addRow("starter lines") << starter << QString() << starter;
    // A file that lacks a final line end gains one CRLF on save.
    QTest::addRow("no final line end gains one")
        << QByteArray("one\r\ntwo") << QString() << QByteArray("one\r\ntwo\r\n");
    // Every byte here, including the non-ASCII ones and the tab, must come back exactly as it was
    // read.
    const QByteArray codePage("\x80 5\xa0mg \xa3 \x93quoted\x94\ttab\r\n\r\n");
    QTest::addRow("code page and non-breaking blanks") << codePage << QString() << codePage;
    QTest::addRow("a line typed at the end")
        << QByteArray("one\r\n") << QStringLiteral("two") << QByteArray("one\r\ntwo\r\n");
    // "two\n" splits into "two" and "", so a single Return follows "two". The result matches the
    // case without it, so no second line end is added.
    QTest::addRow("a line end typed at the end")
        << QByteArray("one\r\n") << QStringLiteral("two\n") << QByteArray("one\r\ntwo\r\n");
}

void TestNotepadWindow::saveKeepsLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    ToolsFixture f;
    f.write(annNotepad, bytes);
    // Typing marks the notes as changed, so Exit asks; it is answered No because the file is
    // already saved.
    if (!typed.isEmpty())
        f.desktop.expectQuestion(NotepadTexts::ExitQuestion, Answer::No);
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        notepadText(*w).moveCursor(QTextCursor::End);
        // Each newline in typed becomes one Return keystroke between the parts.
        const QStringList lines = typed.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&notepadText(*w), Qt::Key_Return);
            QTest::keyClicks(&notepadText(*w), lines.at(i));
        }
        action(w, "Save")->trigger();
        // Saving twice must give the same bytes, so a second save adds no further line end.
        action(w, "Save")->trigger();
        action(w, "Exit")->trigger();
    });
    QCOMPARE(f.read(annNotepad), saved);
}

void TestNotepadWindow::cutCopyPaste()
{
    ToolsFixture f;
    f.write(annNotepad, "one two\r\n");
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QString clipboardAfterEmptyCopy, clipboardAfterCut, textAfterCut, textAfterPaste;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        NotepadEdit& box = notepadText(*w);
        // With nothing selected, Copy and Cut must leave the clipboard holding "kept".
        action(w, "Copy")->trigger();
        action(w, "Cut")->trigger();
        clipboardAfterEmptyCopy = QApplication::clipboard()->text();
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(0);
        // Selects positions 0 to 4, that is "one ", for the Cut.
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        action(w, "Cut")->trigger();
        clipboardAfterCut = QApplication::clipboard()->text();
        textAfterCut = box.toPlainText();
        box.moveCursor(QTextCursor::End);
        action(w, "Paste")->trigger();
        textAfterPaste = box.toPlainText();
        // done(Rejected) closes the window directly, so no exit question is scripted.
        w->done(QDialog::Rejected);
    });
    QCOMPARE(clipboardAfterEmptyCopy, QStringLiteral("kept"));
    QCOMPARE(clipboardAfterCut, QStringLiteral("one "));
    QCOMPARE(textAfterCut, QStringLiteral("two\n"));
    QCOMPARE(textAfterPaste, QStringLiteral("two\none "));
}

void TestNotepadWindow::characterOutsideTheCodePageIsRefused()
{
    ToolsFixture f;
    // An empty file means the text holds only what is typed and pasted.
    f.write(annNotepad, "");
    QString text;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        for (const QString& typed : {QStringLiteral("5"), QStringLiteral("\u03bc"), QStringLiteral("g")}) {
            // Each key press has Qt::Key_unknown and carries only text, so it goes through the
            // editor's text input rather than any shortcut.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(&notepadText(*w), &key);
        }
        QApplication::clipboard()->setText(QStringLiteral(" \u2264 2\u20ac"));
        action(w, "Paste")->trigger();
        text = notepadText(*w).toPlainText();
        w->done(QDialog::Rejected);
    });
    // The refused key press is dropped. Only the refused character of the paste is dropped, and
    // the rest is inserted. One beep comes from the key and one from the paste.
    QCOMPARE(text, QStringLiteral("5g  2\u20ac"));
    QCOMPARE(f.desktop.takeLog(), (QStringList{QStringLiteral("beep"), QStringLiteral("beep")}));
}

void TestNotepadWindow::failedSaveKeepsTheText_data()
{
    QTest::addColumn<QString>("fault");
    // Each fault is set up after the notepad is open, so the save fails while the edited text is
    // still on screen.
    QTest::addRow("person folder gone") << QStringLiteral("gone");
    QTest::addRow("a folder in place of the file") << QStringLiteral("folder");
    QTest::addRow("read-only person folder") << QStringLiteral("read-only");
}

void TestNotepadWindow::failedSaveKeepsTheText()
{
    QFETCH(QString, fault);
    ToolsFixture f;
    // Yes to the first Exit tries to save, the save fails and the notes stay open; No to the
    // second Exit closes them.
    f.desktop.expectQuestion(NotepadTexts::ExitQuestion, Answer::Yes);
    f.desktop.expectQuestion(NotepadTexts::ExitQuestion, Answer::No);
    const QString folder = f.dir.filePath(QStringLiteral("Ann Smith"));
    QStringList log;
    QString text;
    bool openAfterFailedExit = false;
    // Needed only in the read-only case, where a root user would otherwise write into the folder
    // anyway.
    std::unique_ptr<testing::Unprivileged> user;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        QTest::keyClicks(&notepadText(*w), QStringLiteral("Diary"));
        if (fault == QStringLiteral("gone")) {
            QDir(folder).removeRecursively();
        } else if (fault == QStringLiteral("folder")) {
            QFile::remove(f.dir.filePath(annNotepad));
            QDir(folder).mkpath(QStringLiteral("notepad.txt/inside"));
        } else {
            // Root writes into read-only folders; an ordinary user does not.
            user = std::make_unique<testing::Unprivileged>(f.dir.path());
            // Leaves the owner only read and enter rights on the person folder.
            QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        action(w, "Save")->trigger();
        action(w, "Exit")->trigger();
        // After a failed save on exit, the window must still be open with the edited text.
        openAfterFailedExit = w->isVisible();
        text = notepadText(*w).toPlainText();
        log = f.desktop.takeLog();
        action(w, "Exit")->trigger();
    });
    // Permissions are restored before any skip or check, so a failing run still leaves the folder
    // writable.
    const bool notEnforced = user && user->failed();
    user.reset();
    QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (notEnforced)
        QSKIP("Running as root and cannot switch to an ordinary user, so permissions are not enforced");
    QVERIFY(openAfterFailedExit);
    QVERIFY(text.startsWith(QStringLiteral("Diary")));
    // Entries 0 and 1 come from Save, entry 3 is the exit question, and entry 5 repeats the
    // not-saved message from the save that Yes started. Entries 2 and 4 are not checked.
    QCOMPARE(log.size(), 6);
    QCOMPARE(log.at(0), QStringLiteral("beep"));
    QVERIFY2(log.at(1).startsWith(QStringLiteral("message: ") + NotepadTexts::NotSaved), qPrintable(log.at(1)));
    QCOMPARE(log.at(3), QStringLiteral("question [Warning]: ") + NotepadTexts::ExitQuestion);
    QCOMPARE(log.at(5), log.at(1));
    QVERIFY(f.desktop.allQuestionsAsked());
}

void TestNotepadWindow::unreadableNotepadOpensNothing_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("expected");
    QTest::addRow("no person folder") << 2
                                      << QStringLiteral(
                                             "message: Sorry: the Notepad for Bob Brown could not be opened.\n");
    QTest::addRow("unreadable file") << 1
                                     << QStringLiteral(
                                            "message: Sorry: the Notepad for Ann Smith could not be opened.\n");
}

void TestNotepadWindow::unreadableNotepadOpensNothing()
{
    QFETCH(int, entry);
    QFETCH(QString, expected);
    ToolsFixture f;
    // Entry 2's person folder is removed, and a directory is made where entry 1's notepad file
    // belongs, so neither notepad can be read.
    QDir(f.dir.path()).rmdir(QStringLiteral("Bob Brown"));
    QDir(f.dir.path()).mkpath(annNotepad);
    f.open();
    f.select(entry);
    bool opened = false;
    // The watch is deleted after the click so an unused callback cannot fire on a later modal. If
    // the callback already ran, the QPointer is null and the delete does nothing.
    const QPointer<QTimer> watch = onNextModal<NotepadWindow>([&](NotepadWindow* w) {
        opened = true;
        w->done(QDialog::Rejected);
    });
    f.click(QStringLiteral("Command1_11"));
    delete watch.data();
    QVERIFY(!opened);
    const QStringList log = f.desktop.takeLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), QStringLiteral("beep"));
    QVERIFY2(log.at(1).startsWith(expected), qPrintable(log.at(1)));
    // A failed opening must not create the missing person folder.
    QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("Bob Brown"))));
}

void TestNotepadWindow::printsOneJobOrSaysNothingWasPrinted()
{
    ToolsFixture f;
    f.write(annNotepad, "line 1\r\nline 2\r\n");
    QStringList printed, notPrinted;
    withAnnsNotepad(f, [&](NotepadWindow* w) {
        action(w, "Print")->trigger();
        printed = f.desktop.takeLog();
        // Without a printer, the print job is still logged first, then a beep and the
        // nothing-printed question. Entry 3 holds the suggested file name, and the last entry is
        // the PDF written to the chosen path.
        f.desktop.setPrinterPresent(false);
        f.desktop.expectQuestion(PrintTexts::NothingPrinted, Answer::Yes);
        f.desktop.setSaveFileAnswer(f.dir.filePath(QStringLiteral("notes.pdf")));
        action(w, "Print")->trigger();
        notPrinted = f.desktop.takeLog();
        action(w, "Exit")->trigger();
    });
    QCOMPARE(printed, QStringList{QStringLiteral("print text: line 1\nline 2\n")});
    // The same words as every printout's, and the notes offered as a PDF file.
    QCOMPARE(notPrinted.mid(0, 3), (QStringList{QStringLiteral("print text: line 1\nline 2\n"), QStringLiteral("beep"),
                                                QStringLiteral("question: ") + PrintTexts::NothingPrinted}));
    QVERIFY2(notPrinted.value(3).endsWith(QStringLiteral("/Ann Smith notes 2024-03-01.pdf")),
             qPrintable(notPrinted.value(3)));
    QCOMPARE(notPrinted.mid(4),
             QStringList{QStringLiteral("pdf text: ") + f.dir.filePath(QStringLiteral("notes.pdf"))});
}

void TestNotepadWindow::printWrapsLinesAndBreaksPages()
{
    QTemporaryDir dir;
    // The pages of the PDF that the text prints as.
    const auto pages = [&](const QString& text) {
        // Prints through printPlainText to an A4 PDF and counts its page objects; -1 means
        // printing or reading the file failed.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        printer.setOutputFileName(path);
        if (!printPlainText(printer, text))
            return -1;
        QFile pdf(path);
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        // The character after "Page" must not be "s", so the /Pages tree node is not counted as a
        // page.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        int count = 0;
        for (auto it = page.globalMatch(QString::fromLatin1(pdf.readAll())); it.hasNext(); it.next())
            ++count;
        return count;
    };
    QCOMPARE(pages(QStringLiteral("A short note\n")), 1);
    // One line far longer than the page is wide only runs over pages when it wraps.
    QVERIFY(pages(QStringLiteral("longword ").repeated(3000)) > 1);
    // Text with no spaces must still wrap, or it would never run onto a second page.
    QVERIFY(pages(QStringLiteral("x").repeated(20000)) > 1);
    // Two hundred short lines must fill at least three pages.
    QVERIFY(pages(QStringLiteral("a line\n").repeated(200)) >= 3);
}

void TestNotepadWindow::realQuestionBoxOnExit()
{
    ToolsFixture f;
    // The real desktop shows a real QMessageBox, which the driver accepts.
    QtDesktop real;
    f.open(&real);
    f.select(1);
    QStringList boxTexts; // every message box, closed as OK would
    ModalDriver<QMessageBox> closer([&](QMessageBox& box) {
        boxTexts << box.text();
        box.accept();
    });
    bool closed = false;
    QWidget* focus = nullptr;
    onNextModal<NotepadWindow>([&](NotepadWindow* w) {
        notepadText(*w).setFocus();
        QTest::keyClicks(&notepadText(*w), QStringLiteral("Note"));
        w->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
        closed = !w->isVisible();
        focus = w->focusWidget();
        if (!closed)
            w->done(QDialog::Rejected);
    });
    f.click(QStringLiteral("Command1_11"));
    // The real box answers No when closed: the window goes without saving.
    QCOMPARE(boxTexts, QStringList{NotepadTexts::ExitQuestion});
    QVERIFY(closed);
    // Once the box has closed, focus must still rest on some widget inside the notepad.
    QVERIFY(focus != nullptr);
    // The file keeps its starter bytes because the box's answer did not save.
    QCOMPARE(f.read(annNotepad), starter);
}

DOSEWICK_TEST_MAIN(TestNotepadWindow)
#include "test_notepad_window.moc"
