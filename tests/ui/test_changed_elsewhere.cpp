// Files that another program changed while a window had them open: a save asks before it replaces
// them, and No keeps both the file and the window with its edits.
#include "core/file_stamp.h"
#include "test_main.h"
#include "tools_fixture.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/web_list_editor.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

using namespace dosewick;

namespace {

// Append mode writes the bytes after whatever the file already holds, so the expected result on No
// is the old content followed by these bytes. Opening for Append also creates the file when there
// is none, which the row with no file at opening time relies on.
void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(bytes);
}

} // namespace

class TestChangedElsewhere : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAsksBeforeReplacing_data();
    void saveAsksBeforeReplacing();
};

// Rows with No leave "after" empty because the final check then expects the untouched file plus
// the other program's line instead. The last row starts with no file at all, so a file another
// program creates while the editor is open counts as a change too.
void TestChangedElsewhere::saveAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("before"); // the file when the window opened; empty: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("after"); // the file once saved with Yes

    const QByteArray notes = "first note\r\n";
    const QByteArray sites = "One,http://one.example\r\n";
    // With Yes the window's text replaces the file: the original note plus the typed line, and the
    // other program's line is lost.
    QTest::addRow("notepad, yes") << "notepad" << notes << int(Answer::Yes) << QByteArray("first note\r\ntyped\r\n");
    QTest::addRow("notepad, no") << "notepad" << notes << int(Answer::No) << QByteArray();
    QTest::addRow("notepad exit, yes") << "notepad exit" << notes << int(Answer::Yes)
                                       << QByteArray("first note\r\ntyped\r\n");
    QTest::addRow("notepad exit, no") << "notepad exit" << notes << int(Answer::No) << QByteArray();
    QTest::addRow("web list, yes") << "web list" << sites << int(Answer::Yes)
                                   << QByteArray("One,http://one.example\r\nTwo,\r\n");
    QTest::addRow("web list, no") << "web list" << sites << int(Answer::No) << QByteArray();
    QTest::addRow("web list made elsewhere, no") << "web list" << QByteArray() << int(Answer::No) << QByteArray();
}

void TestChangedElsewhere::saveAsksBeforeReplacing()
{
    QFETCH(QString, window);
    QFETCH(QByteArray, before);
    QFETCH(int, answer);
    QFETCH(QByteArray, after);
    ToolsFixture f;
    // Both "notepad" and "notepad exit" rows take the notepad path; the full window name later
    // picks the Save or the Exit action.
    const bool notepad = window.startsWith(QLatin1String("notepad"));
    const QString file =
        f.dir.filePath(notepad ? QStringLiteral("Ann Smith/notepad.txt") : QStringLiteral("websites.qdx"));
    // An empty "before" writes nothing, so the window opens with no file on disk.
    if (!before.isEmpty())
        f.write(QFileInfo(file).fileName().prepend(notepad ? QStringLiteral("Ann Smith/") : QString()), before);
    const QByteArray elsewhere = "written by another program\r\n";
    // Another program writes while the window is open; the question names the file and the time.
    const auto changeElsewhere = [&] {
        append(file, elsewhere);
        // The time is read only after the append, so the expected question carries the same
        // modification stamp the window sees when it saves.
        f.desktop.expectQuestion(changedOnDiskQuestion(file, QFileInfo(file).lastModified()), Answer(answer));
    };
    bool stillOpen = false;
    QString textAfter;

    f.open();
    if (notepad) {
        f.select(1);
        // Exit with unsaved edits first asks whether to save. Yes there leads on to the
        // changed-on-disk question, so the two are queued in the order they will be asked.
        if (window == QLatin1String("notepad exit"))
            f.desktop.expectQuestion(QStringLiteral("Changes made. Would you like to Save before Exit?"), Answer::Yes);
        // The handler is registered before the click at the end of this branch opens the window
        // modally; it then runs inside that modal loop, and the click returns only once the window
        // closes.
        onNextModal<NotepadWindow>([&](NotepadWindow* w) {
            notepadText(*w).moveCursor(QTextCursor::End);
            QTest::keyClicks(&notepadText(*w), QStringLiteral("typed"));
            changeElsewhere();
            w->findChild<QAction*>(QLatin1String(window == QLatin1String("notepad") ? "Save" : "Exit"))->trigger();
            // Visibility and text are captured before any closing, so a No can be checked to leave
            // the window open with the typed text still in it.
            stillOpen = w->isVisible();
            textAfter = notepadText(*w).toPlainText();
            if (w->isVisible() && Answer(answer) == Answer::Yes)
                w->save(); // what it wrote itself is no change: no second question

            // Anything still open is rejected so the modal loop ends and the opening click can
            // return.
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        f.click(QStringLiteral("Command1_11"));
    } else {
        onNextModal<KnowledgeBaseWindow>([&](KnowledgeBaseWindow* w) {
            onNextModal<WebListEditor>([&](WebListEditor* e) {
                QTest::keyClicks(e->findChild<FilteredLineEdit*>(QStringLiteral("Text1_2")), QStringLiteral("Two"));
                changeElsewhere();
                e->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
                stillOpen = e->isVisible();
                textAfter = e->findChild<FilteredLineEdit*>(QStringLiteral("Text1_2"))->text();
                if (e->isVisible())
                    e->done(QDialog::Rejected);
            });
            // This button opens the web list editor as a second modal window, whose handler is
            // already registered above; accepting the outer window afterwards lets the main click
            // return.
            w->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
            w->done(QDialog::Accepted);
        });
        f.click(QStringLiteral("Command3"));
    }

    const bool replaced = Answer(answer) == Answer::Yes;
    // The fixture reads paths relative to its folder. For a folder "/t" and the file
    // "/t/websites.qdx", mid(3) skips the folder and its separator and leaves "websites.qdx".
    QCOMPARE(f.read(file.mid(f.dir.path().size() + 1)), replaced ? after : before + elsewhere);
    QVERIFY(f.desktop.allQuestionsAsked());
    QVERIFY(textAfter.contains(notepad ? QStringLiteral("typed") : QStringLiteral("Two")));
    // Save keeps the notepad open anyway; Exit and the editor's Save close only once written.
    QCOMPARE(stillOpen, window == QLatin1String("notepad") || !replaced);
}

DOSEWICK_TEST_MAIN(TestChangedElsewhere)
#include "test_changed_elsewhere.moc"
