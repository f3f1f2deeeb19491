// A save that goes on without keeping the version it replaces: every window that saves says so
// after its own words, once a run for each cause.
#include "core/history.h"
#include "modal_driver.h"
#include "test_main.h"
#include "tools_fixture.h"
#include "ui/main/main_texts.h"
#include "ui/person/settings_texts.h"
#include "ui/person/settings_window.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/web_list_editor.h"

#include <QAction>
#include <QTemporaryDir>

using namespace dosewick;
using namespace Qt::StringLiterals;

namespace {

enum class Saver { MainWindow, Notepad, ListEditor, Settings };

// Ann Smith with every file a window saves, selected, and a history in a folder the test can block.
struct Fixture : ToolsFixture
{
    QTemporaryDir state;
    QString above = state.filePath(QStringLiteral("kept")); // the history's parent folder
    History history{dir.path(), above + QStringLiteral("/history")};

    Fixture()
    {
        folders = Folders(dir.path(), &history);
        write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest());
        write(QStringLiteral("Ann Smith/settings.qdx"), annSmithDetails());
        write(QStringLiteral("Ann Smith/notepad.txt"), "Seen today\r\n");
        write(QStringLiteral("Ann Smith/websites.qdx"), "GP,www.gp.example\r\n");
        open();
        select(1);
    }

    // Saves through `saver` without an edit; what the user was told.
    QStringList save(Saver saver)
    {
        desktop.takeLog();
        const auto press = [](QWidget& w, const char* button) {
            w.findChild<QPushButton*>(QLatin1String(button))->click();
        };
        switch (saver) {
        case Saver::MainWindow:
            click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Save));
            break;
        case Saver::Notepad:
            whenOpen<NotepadWindow>([](NotepadWindow& w) {
                w.findChild<QAction*>(QStringLiteral("Save"))->trigger();
                w.findChild<QAction*>(QStringLiteral("Exit"))->trigger();
            });
            click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Notepad));
            break;
        case Saver::ListEditor:
            whenOpen<KnowledgeBaseWindow>([&](KnowledgeBaseWindow& w) {
                whenOpen<WebListEditor>([&](WebListEditor& e) { press(e, "Command1_0"); });
                press(w, "Command1_2");
            });
            click(QStringLiteral("Command3"));
            break;
        case Saver::Settings:
            whenOpen<SettingsWindow>([&](SettingsWindow& w) { press(w, "Command1_0"); });
            click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Settings));
            break;
        }
        return desktop.takeLog();
    }

    // A file where the history folder would be; the cause a save is told.
    QString blockHistory()
    {
        QDir().mkpath(above);
        QFile blocker(history.folder());
        if (!blocker.open(QIODevice::WriteOnly))
            qWarning("the history folder could not be blocked");
        return QStringLiteral("Cannot create the folder %1: a file or folder of that name exists already")
            .arg(QDir::toNativeSeparators(history.folder()));
    }

    // Deletes the selected person through the settings window; what the user was told.
    QStringList remove()
    {
        const QString person = window->selectorText();
        desktop.takeLog();
        desktop.expectQuestion(SettingsTexts::DeleteQuestionStart + person + SettingsTexts::DeleteQuestionEnd,
                               Answer::Yes);
        whenOpen<SettingsWindow>([](SettingsWindow& w) {
            w.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(SettingsTexts::SettingsButton::Delete))
                ->click();
        });
        click(QStringLiteral("Command1_%1").arg(MainTexts::MainButton::Settings));
        return desktop.takeLog();
    }
};

QString notKept(const QString& cause)
{
    return QStringLiteral("message: The earlier version was not kept: %1. Your saves go on, but cannot be undone "
                          "until this is mended.")
        .arg(cause);
}

} // namespace

Q_DECLARE_METATYPE(Saver)

class TestVersionNotKept : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toldOnceForEachCause_data();
    void toldOnceForEachCause();
    void deleteToldOnce();
};

void TestVersionNotKept::toldOnceForEachCause_data()
{
    QTest::addColumn<Saver>("saver");
    QTest::addColumn<QStringList>("ownWords");
    QTest::addRow("main window Save") << Saver::MainWindow << QStringList{QStringLiteral("message: Data Saved")};
    QTest::addRow("notepad Save") << Saver::Notepad << QStringList();
    QTest::addRow("list editor Save") << Saver::ListEditor << QStringList();
    QTest::addRow("settings Save") << Saver::Settings << QStringList();
}

void TestVersionNotKept::toldOnceForEachCause()
{
    QFETCH(Saver, saver);
    QFETCH(QStringList, ownWords);
    Fixture f;
    const QString firstCause = f.blockHistory();
    QCOMPARE(f.save(saver), ownWords + QStringList{notKept(firstCause)});
    QCOMPARE(f.desktop.lastMessage().icon, MessageIcon::Warning);
    QCOMPARE(f.save(saver), ownWords);

    // A file where the folder above the history would be: a second cause.
    QVERIFY(QDir(f.above).removeRecursively());
    QFile above(f.above);
    QVERIFY(above.open(QIODevice::WriteOnly));
    above.close();
    const QString secondCause =
        QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(f.above));
    QCOMPARE(f.save(saver), ownWords + QStringList{notKept(secondCause)});
    QCOMPARE(f.save(saver), ownWords);

    // Mended: the versions are kept again, and nothing more is said.
    QVERIFY(above.remove());
    QCOMPARE(f.save(saver), ownWords);
    QCOMPARE(f.history.versions(QStringLiteral("Ann Smith")).size(), 1u);
    QVERIFY(f.history.problem().isEmpty());
}

// Delete rewrites the name list, a save like any other.
void TestVersionNotKept::deleteToldOnce()
{
    Fixture f;
    const QString cause = f.blockHistory();
    const QString question = QStringLiteral("question: ") + SettingsTexts::DeleteQuestionStart;
    QCOMPARE(f.remove(),
             (QStringList{u"beep"_s, question + u"Ann Smith"_s + SettingsTexts::DeleteQuestionEnd, notKept(cause)}));
    QCOMPARE(f.desktop.lastMessage().icon, MessageIcon::Warning);
    f.select(1);
    QCOMPARE(f.remove(), (QStringList{u"beep"_s, question + u"Bob Brown"_s + SettingsTexts::DeleteQuestionEnd}));
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), QByteArray());
    QVERIFY(f.desktop.allQuestionsAsked());
}

DOSEWICK_TEST_MAIN(TestVersionNotKept)
#include "test_version_not_kept.moc"
