// The main and settings windows against bad luck: full disks, links, unreadable files, files
// changed by another program, and keys as an X server sends them. Nothing typed or saved is lost,
// nothing is left half done, and the user is told.
#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/program_state.h"
#include "fault_tools.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "test_main.h"
#include "ui/main/main_texts.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/person/open_settings.h"
#include "ui/person/settings_texts.h"
#include "ui/person/settings_window.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace dosewick;
using namespace dosewick::testing;

namespace {

// Tests, driven by Qt Test, that the main and settings windows keep data when things go wrong.
// Each test builds a Fixture over a temporary data folder and scripts the dialog answers on
// f.desktop with expectQuestion before the action. It then drives widgets with QTest clicks and
// keys and checks the files on disk, the window-modified flag, the person selector and the last
// logged message, using allQuestionsAsked to prove every scripted question came. The full-disk
// tests skip unless run as root with a tmpfs mount. nameList is the name list holding two
// CRLF-ended names, compared byte for byte to prove a failed action left the list alone.
const QByteArray nameList = "Ann Smith\r\nBob Brown\r\n";

// Ann Smith (manifest and details) and Bob Brown (a folder only), the main window over them, and
// the settings window opened the way the main window opens it.
struct Fixture : MainWindowFixture
{
    // Ann gets both a manifest and a details file; Bob is only named in the list.
    Fixture() : MainWindowFixture(QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown")})
    {
        write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest());
        write(QStringLiteral("Ann Smith/settings.qdx"), annSmithDetails());
    }

    MainWindow& open(Desktop* realDesktop = nullptr)
    {
        // A non-null realDesktop is passed to build, as realEscapeOnTheExitQuestionMeansNotNow
        // does with a QtDesktop so that real message boxes appear.
        build(realDesktop);
        return MainWindowFixture::open(false);
    }

    // The data folder moved onto a small file system of its own, with the name list in it.
    std::unique_ptr<Mount> moveToSmallFileSystem()
    {
        const QString data = path(QStringLiteral("data"));
        // Gives null when not root or when the data folder already exists, so callers skip. The
        // folder must be new so the mount covers an empty directory.
        if (geteuid() != 0 || !QDir().mkdir(data))
            return nullptr;
        // A 64k tmpfs is small enough for fillFileSystem to use up quickly. Callers keep the
        // returned object for the whole test.
        auto mount = std::make_unique<Mount>(data, "size=64k");
        if (!mount->mounted())
            return nullptr;
        // The folders are repointed before the name list is written, so the window built
        // afterwards reads the list on the small file system.
        folders = Folders(data);
        write(QStringLiteral("data/userlist.qdx"), nameList);
        return mount;
    }

    // The box named must exist in the main window, since the result of findChild is used without a
    // check.
    QString header(const char* box) const { return window->findChild<QLineEdit*>(QLatin1String(box))->text(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A folder where the file should be: no save can replace it, and no read can read it, even as root.
    void block(const QString& name) const
    {
        // The file is removed first, because mkdir fails if anything already has the name.
        QFile::remove(path(name));
        // QVERIFY inside this void helper only returns from the helper, so a failure is recorded
        // while the caller's test goes on.
        QVERIFY(QDir(dir.path()).mkdir(name));
    }
};

QString lastLine(const QStringList& log)
{
    // An empty log gives an empty string, so a startsWith or equality check fails instead of
    // calling last() on nothing.
    return log.isEmpty() ? QString() : log.last();
}

} // namespace

// Qt Test runs these private slots in order, and each slot ending in _data supplies the rows for
// the slot of the same name.
class TestNothingLost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteNeverFollowsLinks_data();
    void deleteNeverFollowsLinks();
    void deleteIsAllOrNothing();
    void addingIsAllOrNothing();
    void switchKeepsEditsUnlessSettled_data();
    void switchKeepsEditsUnlessSettled();
    void exitEndsWhenTold_data();
    void exitEndsWhenTold();
    void headerIsThePersonsOwn_data();
    void headerIsThePersonsOwn();
    void unreadableDetailsKeepTheRows();
    void changedOnDiskIsNotOverwrittenUnasked_data();
    void changedOnDiskIsNotOverwrittenUnasked();
    void changedDetailsAreNotOverwrittenUnasked();
    void escapeNeverEndsOrDiscards_data();
    void escapeNeverEndsOrDiscards();
    void realEscapeOnTheExitQuestionMeansNotNow();
    void controlKeysAreNotTyping_data();
    void controlKeysAreNotTyping();
    void wheelAndStepsNeverSwitchPerson();
};

void TestNothingLost::deleteNeverFollowsLinks_data()
{
    // True points the link at Ann's own folder. False points it at a folder outside the data
    // folder holding a copy of her manifest.
    QTest::addColumn<bool>("toAnotherPerson");
    QTest::addRow("link out of the data folder") << false;
    QTest::addRow("link to another person's folder") << true;
}

void TestNothingLost::deleteNeverFollowsLinks()
{
    QFETCH(bool, toAnotherPerson);
    Fixture f;
    QTemporaryDir outside;
    // When the link points at Ann, her real manifest and details are what must survive.
    const QString target = toAnotherPerson ? f.path(QStringLiteral("Ann Smith")) : outside.path();
    if (!toAnotherPerson) {
        QFile file(outside.filePath(QStringLiteral("medics.qdx")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(annSmithManifest());
    }
    // The link sits in the data folder under a person's name, so the window treats it as Carl's
    // folder.
    QVERIFY(QFile::link(target, f.path(QStringLiteral("Carl Link"))));
    f.write(QStringLiteral("userlist.qdx"), nameList + "Carl Link\r\n");
    MainWindow& w = f.open();
    // Entry 0 is the add-name entry, then Ann, Bob and Carl in list order. That makes four
    // entries, and after the delete the expected count is 3.
    w.selectEntry(3);
    // The log is emptied so that lastLine shows only what the delete reported.
    f.desktop.takeLog();

    f.desktop.expectQuestion(SettingsTexts::DeleteQuestionStart + QStringLiteral("Carl Link") +
                                 SettingsTexts::DeleteQuestionEnd,
                             Answer::Yes);
    // The handler is set up before the click that opens the settings window. Inside that window it
    // presses Command1_2, which raises the delete question answered Yes.
    whenOpen<SettingsWindow>(
        [](SettingsWindow& s) { s.findChild<QPushButton*>(QStringLiteral("Command1_2"))->click(); });
    f.click(QStringLiteral("Command1_6"));

    // Both checks together mean the link itself is gone and nothing else took its name.
    QVERIFY(!QFileInfo(f.path(QStringLiteral("Carl Link"))).isSymLink());
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Carl Link"))));
    // The target's manifest keeps its full size, so the delete did not go through the link.
    QCOMPARE(QFile(target + QStringLiteral("/medics.qdx")).size(), annSmithManifest().size());
    if (toAnotherPerson)
        QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")), annSmithDetails());
    // Carl's name is removed, and the two original names are left byte for byte.
    QCOMPARE(f.read(QStringLiteral("userlist.qdx")), nameList);
    QCOMPARE(
        lastLine(f.desktop.log()),
        QStringLiteral("message: ") +
            SettingsTexts::LinkKept.arg(QDir::toNativeSeparators(f.folders.dataFolder() + QStringLiteral("Carl Link")),
                                        QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())));
    QCOMPARE(nameSelector(w).count(), 3);
}

void TestNothingLost::deleteIsAllOrNothing()
{
    Fixture f;
    const std::unique_ptr<Mount> mount = f.moveToSmallFileSystem();
    if (!mount)
        QSKIP("Needs root and a tmpfs mount for the full file system test");
    const QString data = f.path(QStringLiteral("data"));
    // The small file system starts with only the name list, so Ann's folder and manifest are made
    // there again.
    QVERIFY(QDir(data).mkdir(QStringLiteral("Ann Smith")));
    f.write(QStringLiteral("data/Ann Smith/medics.qdx"), annSmithManifest());
    MainWindow& w = f.open();
    w.selectEntry(1);
    // The disk is filled only after the window has loaded Ann, so the failure comes from the
    // delete itself.
    fillFileSystem(data);
    f.desktop.takeLog();

    f.desktop.expectQuestion(SettingsTexts::DeleteQuestionStart + QStringLiteral("Ann Smith") +
                                 SettingsTexts::DeleteQuestionEnd,
                             Answer::Yes);
    whenOpen<SettingsWindow>([](SettingsWindow& s) {
        s.findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
        QVERIFY(s.isVisible()); // the window stays, and so does the person
    });
    f.click(QStringLiteral("Command1_6"));

    // Only the start of the message is fixed, so any reason appended after NotDeleted is allowed.
    QVERIFY(lastLine(f.desktop.log()).startsWith(QStringLiteral("message: ") + SettingsTexts::NotDeleted));
    QCOMPARE(f.read(QStringLiteral("data/userlist.qdx")), nameList);
    QCOMPARE(f.read(QStringLiteral("data/Ann Smith/medics.qdx")), annSmithManifest());
    QCOMPARE(nameSelector(w).count(), 3);
    // Ann, at index 1, stays selected and her first row is still shown.
    QCOMPARE(nameSelector(w).currentIndex(), 1);
    QCOMPARE(f.text(0, Column::medname), QStringLiteral("Aspirin"));
}

void TestNothingLost::addingIsAllOrNothing()
{
    Fixture f;
    const std::unique_ptr<Mount> mount = f.moveToSmallFileSystem();
    if (!mount)
        QSKIP("Needs root and a tmpfs mount for the full file system test");
    const QString data = f.path(QStringLiteral("data"));
    MainWindow& w = f.open();
    // The disk is full before the settings window opens, so the first Save has to fail.
    fillFileSystem(data);

    whenOpen<SettingsWindow>([&](SettingsWindow& s) {
        auto* name = s.findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* birth = s.findChild<QLineEdit*>(QStringLiteral("Text2"));
        // Focus is set before typing so the key clicks reach each line edit as typed input.
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Dora Diaz"));
        birth->setFocus();
        QTest::keyClicks(birth, QStringLiteral("01/02/1950"));
        auto* save = s.findChild<QPushButton*>(QStringLiteral("Command1_0"));
        save->click();
        // Nothing half made, the typing still there, and the reason said.
        QVERIFY(s.isVisible());
        QCOMPARE(name->text(), QStringLiteral("Dora Diaz"));
        QCOMPARE(birth->text(), QStringLiteral("01/02/1950"));
        QVERIFY(lastLine(f.desktop.log())
                    .startsWith(QStringLiteral("message: ") + SettingsTexts::ErrorCreatingDirectory +
                                SettingsTexts::NothingAdded));
        QCOMPARE(f.read(QStringLiteral("data/userlist.qdx")), nameList);
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/Dora Diaz")));
        QCOMPARE(nameSelector(w).count(), 3);

        // Once there is room again, the same Save goes through: no dead end.
        QVERIFY(QFile::remove(data + QStringLiteral("/filler")));
        save->click();
        QVERIFY(!s.isVisible());
    });
    // Selecting entry 0, the add-name entry, opens the settings window the handler above acts on.
    w.selectEntry(0);

    // The new name is appended with the same CRLF ending, after the two existing names.
    QCOMPARE(f.read(QStringLiteral("data/userlist.qdx")), nameList + "Dora Diaz\r\n");
    // The details file starts with an empty line, then the name and birth date separated by
    // commas.
    QVERIFY(f.read(QStringLiteral("data/Dora Diaz/settings.qdx")).startsWith("\r\nDora Diaz,01/02/1950,"));
    QCOMPARE(w.personSelector().selectorText(), QStringLiteral("Dora Diaz"));
}

void TestNothingLost::switchKeepsEditsUnlessSettled_data()
{
    // The entry is 2 for Bob or 0 for add name. saveFails blocks Ann's manifest, and switched is
    // the expected outcome, true only when the answer is Yes and the save works.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("switched");
    QTest::addRow("another person, yes, save fails") << 2 << int(Answer::Yes) << true << false;
    QTest::addRow("add name, yes, save fails") << 0 << int(Answer::Yes) << true << false;
    QTest::addRow("another person, not now") << 2 << int(Answer::Cancel) << false << false;
    QTest::addRow("add name, not now") << 0 << int(Answer::Cancel) << false << false;
    QTest::addRow("another person, yes, saved") << 2 << int(Answer::Yes) << false << true;
}

void TestNothingLost::switchKeepsEditsUnlessSettled()
{
    QFETCH(int, entry);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, switched);
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    // Typing in Ann's second row marks the window modified, so switching must ask first.
    QTest::keyClicks(f.cell(1, Column::medname), QStringLiteral("Zinc"));
    if (saveFails)
        f.block(QStringLiteral("Ann Smith/medics.qdx"));
    int settingsOpened = 0;
    // The opener only counts calls. If choosing add name got past the question, settingsOpened
    // would become 1.
    w.setSettingsOpener([&] { ++settingsOpened; });

    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer(answer));
    w.selectEntry(entry);

    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(f.window->isWindowModified(), !switched);
    // After a switch, Bob has no manifest, so row 1 is empty. Otherwise Ann's unsaved Zinc is
    // still there.
    QCOMPARE(f.text(1, Column::medname), switched ? QString() : QStringLiteral("Zinc"));
    QCOMPARE(nameSelector(w).currentIndex(), switched ? entry : 1);
    // The working folder follows the person actually shown, so a refused switch keeps Ann's
    // folder.
    QCOMPARE(f.folders.workingFolder(),
             f.folders.personFolder(switched ? QStringLiteral("Bob Brown") : QStringLiteral("Ann Smith")));
    QCOMPARE(settingsOpened, 0);
    QCOMPARE(f.header("Name1"), switched ? QStringLiteral("Bob Brown") : QStringLiteral("Ann Smith"));
}

void TestNothingLost::exitEndsWhenTold_data()
{
    // The three rows are: a cell typed in with no person chosen, the name box typed in, and the
    // shown person deleted with edits pending.
    QTest::addColumn<QString>("how");
    QTest::addRow("typed before choosing a person") << "strength";
    QTest::addRow("typed in the name box") << "name";
    QTest::addRow("the person shown deleted") << "deleted";
}

void TestNothingLost::exitEndsWhenTold()
{
    QFETCH(QString, how);
    Fixture f;
    MainWindow& w = f.open();
    if (how == QLatin1String("deleted")) {
        w.selectEntry(1);
        QTest::keyClicks(f.cell(1, Column::medname), QStringLiteral("Zinc"));
        // Deleting Ann with unsaved rows takes the rows with her, so no exit question is scripted
        // for this row.
        f.desktop.expectQuestion(SettingsTexts::DeleteQuestionStart + QStringLiteral("Ann Smith") +
                                     SettingsTexts::DeleteQuestionEnd,
                                 Answer::Yes);
        whenOpen<SettingsWindow>(
            [](SettingsWindow& s) { s.findChild<QPushButton*>(QStringLiteral("Command1_2"))->click(); });
        f.click(QStringLiteral("Command1_6"));
        QVERIFY(!f.window->isWindowModified()); // the rows went with the person: nothing to ask about
    } else {
        // With no person chosen, typing in the name box or in row 0's strength cell still marks
        // the window modified.
        QTest::keyClicks(how == QLatin1String("name")
                             ? static_cast<QWidget*>(w.findChild<QLineEdit*>(QStringLiteral("Name1")))
                             : f.cell(0, Column::strength),
                         QStringLiteral("x"));
        QVERIFY(f.window->isWindowModified());
        // Yes answers the exit question. The checks that follow show the program ends without the
        // SelectNameFirst message.
        f.desktop.expectQuestion(MainTexts::ExitQuestion, Answer::Yes);
    }
    f.desktop.takeLog();
    // Command1_3 is the button that ends the program here.
    f.click(QStringLiteral("Command1_3"));
    QVERIFY(f.ended);
    QVERIFY(f.desktop.allQuestionsAsked());
    QVERIFY(!f.desktop.log().contains(QStringLiteral("message: ") + MainTexts::SelectNameFirst));
    // No manifest may be written at the top of the data folder, outside any person's folder.
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("medics.qdx"))));
}

void TestNothingLost::headerIsThePersonsOwn_data()
{
    QTest::addColumn<QByteArray>("bobManifest"); // empty: none
    QTest::addColumn<bool>("bobDetails");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("birth");
    // With no files at all, the name comes from the person's own entry and the birth date stays
    // empty.
    QTest::addRow("no manifest, no details") << QByteArray() << false << "Bob Brown"
                                             << "";
    QTest::addRow("no manifest, details") << QByteArray() << true << "Bob Brown"
                                          << "02/02/1952";
    // A manifest whose header is whole but whose row is malformed still supplies both header
    // fields.
    QTest::addRow("intact header, a bad row")
        << QByteArray("Title,Robert B,03/03/1953,RB\r\na,b,c,d,e,f,g,h,i,j,k,l\r\n") << false << "Robert B"
        << "03/03/1953";
    // A manifest cut off inside its header gives no name or birth date, not Ann's left-over ones.
    QTest::addRow("cut inside the header") << QByteArray("Title,Rob") << false << ""
                                           << "";
}

void TestNothingLost::headerIsThePersonsOwn()
{
    QFETCH(QByteArray, bobManifest);
    QFETCH(bool, bobDetails);
    QFETCH(QString, name);
    QFETCH(QString, birth);
    Fixture f;
    if (!bobManifest.isEmpty())
        f.write(QStringLiteral("Bob Brown/medics.qdx"), bobManifest);
    if (bobDetails)
        f.write(QStringLiteral("Bob Brown/settings.qdx"), "\r\nBob Brown,02/02/1952,B2,\r\n0\r\n,,,,,\r\n,,,,\r\n");
    MainWindow& w = f.open();
    // Ann is shown first, so any header value not replaced when switching to Bob would still be
    // hers.
    w.selectEntry(1);
    w.selectEntry(2);
    QCOMPARE(f.header("Name1"), name);
    QCOMPARE(f.header("dob"), birth);

    QTest::keyClicks(f.cell(0, Column::medname), QStringLiteral("Zinc"));
    f.click(QStringLiteral("Command1_0"));
    const QByteArray saved = f.read(QStringLiteral("Bob Brown/medics.qdx"));
    // QVERIFY2 prints the saved bytes on failure. Ann's name and her birth year 1941 must not leak
    // into Bob's file.
    QVERIFY2(!saved.contains("Ann Smith") && !saved.contains("1941"), saved.constData());
    QVERIFY(saved.contains("Zinc"));
}

void TestNothingLost::unreadableDetailsKeepTheRows()
{
    Fixture f;
    // A folder in place of settings.qdx makes Ann's details unreadable while her manifest stays
    // readable.
    f.block(QStringLiteral("Ann Smith/settings.qdx"));
    MainWindow& w = f.open();
    w.selectEntry(1);
    // The single message names Ann's folder in native separators.
    QCOMPARE(f.desktop.takeLog(),
             QStringList{QStringLiteral("message: ") + MainTexts::CannotFindDetails +
                         QDir::toNativeSeparators(f.folders.dataFolder() + QStringLiteral("Ann Smith"))});
    QCOMPARE(f.text(0, Column::medname), QStringLiteral("Aspirin"));
    QCOMPARE(f.header("dob"), QStringLiteral("14/05/1941")); // the manifest's own header
    // A save still writes the rows loaded from the manifest, shown here by Aspirin's row.
    f.click(QStringLiteral("Command1_0"));
    QVERIFY(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains("Aspirin,75mg,01/03/2024,60"));
}

void TestNothingLost::changedOnDiskIsNotOverwrittenUnasked_data()
{
    QTest::addColumn<QByteArray>("other"); // what another program left; empty: the file was deleted
    QTest::addColumn<int>("answer");       // -1: no question
    // No keeps the other program's file, which has a Bisoprolol row added; Yes replaces it with
    // the window's rows.
    QTest::addRow("changed, keep theirs")
        << QByteArray(annSmithManifest() + "Bisoprolol,,,,,,,,,,\r\n") << int(Answer::No);
    QTest::addRow("changed, replace") << QByteArray(annSmithManifest() + "Bisoprolol,,,,,,,,,,\r\n")
                                      << int(Answer::Yes);
    // A deleted file raises no question, and the save simply writes the window's rows.
    QTest::addRow("deleted meanwhile") << QByteArray() << -1;
}

void TestNothingLost::changedOnDiskIsNotOverwrittenUnasked()
{
    QFETCH(QByteArray, other);
    QFETCH(int, answer);
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QTest::keyClicks(f.cell(1, Column::medname), QStringLiteral("Zinc"));
    const QString file = f.path(QStringLiteral("Ann Smith/medics.qdx"));
    // The edit is made before the file changes on disk, so the window holds an older copy.
    if (other.isEmpty())
        QVERIFY(QFile::remove(file));
    else
        f.write(QStringLiteral("Ann Smith/medics.qdx"), other);
    if (answer >= 0)
        f.desktop.expectQuestion(changedOnDiskQuestion(file, QFileInfo(file).lastModified()), Answer(answer));
    f.desktop.takeLog();
    f.click(QStringLiteral("Command1_0"));

    QVERIFY(f.desktop.allQuestionsAsked());
    // Only a No answer keeps theirs. With -1 nothing is asked, so kept is false and Zinc is
    // written.
    const bool kept = answer == int(Answer::No);
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains("Bisoprolol"), kept);
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains("Zinc"), !kept);
    QCOMPARE(f.window->isWindowModified(), kept);
    // Data Saved is logged only when the window's rows were actually written.
    QCOMPARE(lastLine(f.desktop.log()) == QStringLiteral("message: Data Saved"), !kept);
    // Our own save is no change by another program: the next save asks nothing.
    if (!kept) {
        f.click(QStringLiteral("Command1_0"));
        QVERIFY(f.desktop.allQuestionsAsked());
    }
}

void TestNothingLost::changedDetailsAreNotOverwrittenUnasked()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    const QString file = f.path(QStringLiteral("Ann Smith/settings.qdx"));
    // These are the details another program writes while the settings window is open.
    const QByteArray theirs = "\r\nAnn Smith,14/05/1941,R2,AB1 2CD\r\n0\r\n,,,,,\r\n,,,,\r\n";
    whenOpen<SettingsWindow>([&](SettingsWindow& s) {
        auto* postCode = s.findChild<QLineEdit*>(QStringLiteral("Text4"));
        postCode->setFocus();
        QTest::keyClicks(postCode, QStringLiteral("X"));
        // The file changes after the typing and before Save, so Save must notice the change.
        f.write(QStringLiteral("Ann Smith/settings.qdx"), theirs);
        f.desktop.expectQuestion(changedOnDiskQuestion(file, QFileInfo(file).lastModified()), Answer::No);
        s.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        // After No the window stays open and modified, and the other program's file is untouched.
        QVERIFY(s.isVisible());
        QVERIFY(s.isWindowModified());
        QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")), theirs);

        // The modification time is unchanged, because the No answer wrote nothing.
        f.desktop.expectQuestion(changedOnDiskQuestion(file, QFileInfo(file).lastModified()), Answer::Yes);
        s.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
        QVERIFY(!s.isVisible());
    });
    f.click(QStringLiteral("Command1_6"));
    QVERIFY(f.desktop.allQuestionsAsked());
    // After Yes, the saved postcode ends with the typed X.
    QVERIFY(f.read(QStringLiteral("Ann Smith/settings.qdx")).contains("AB1 2CDX"));
}

void TestNothingLost::escapeNeverEndsOrDiscards_data()
{
    // The four rows give focus to a cell, a line edit, a button and a check box, each found by
    // object name except the cell.
    QTest::addColumn<QString>("focus");
    QTest::addRow("comma cell") << "strength";
    QTest::addRow("name box") << "Name1";
    QTest::addRow("button") << "Command1_0";
    QTest::addRow("check box") << "checktip";
}

void TestNothingLost::escapeNeverEndsOrDiscards()
{
    QFETCH(QString, focus);
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QVERIFY(!w.isWindowModified());
    QWidget* target = focus == QLatin1String("strength") ? f.cell(0, Column::strength) : w.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    // Two Escapes are sent, so a second one cannot end the program or undo anything either.
    QTest::keyClick(target, Qt::Key_Escape);
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!f.ended);
    QVERIFY(w.isVisible());
    QVERIFY(!f.window->isWindowModified());
    // No question or message may be raised by Escape.
    QCOMPARE(f.desktop.log(), QStringList());

    // "Not now" on the exit question: still open, on the same person, with the edits.
    QTest::keyClicks(f.cell(1, Column::medname), QStringLiteral("Zinc"));
    // Cancel on the exit question is the not-now answer, so close() must leave the window open.
    f.desktop.expectQuestion(MainTexts::ExitQuestion, Answer::Cancel);
    w.close();
    QVERIFY(!f.ended);
    QVERIFY(f.window->isWindowModified());
    QCOMPARE(f.text(1, Column::medname), QStringLiteral("Zinc"));
    QCOMPARE(nameSelector(w).currentIndex(), 1);
}

void TestNothingLost::realEscapeOnTheExitQuestionMeansNotNow()
{
    Fixture f;
    QtDesktop real;
    MainWindow& w = f.open(&real);
    QTest::keyClicks(f.cell(0, Column::strength), QStringLiteral("x"));
    QVERIFY(w.isWindowModified());
    // ModalDriver acts on the real QMessageBox when it opens. It checks the text and presses
    // Escape as a user would.
    ModalDriver<QMessageBox> escape([](QMessageBox& box) {
        QCOMPARE(box.text(), MainTexts::ExitQuestion);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    f.click(QStringLiteral("Command1_3"));
    // Exactly one box opened, so Escape did not lead to another question.
    QCOMPARE(escape.opened(), 1);
    QVERIFY(!f.ended);
    QVERIFY(f.window->isWindowModified());
    w.activateWindow();
}

void TestNothingLost::controlKeysAreNotTyping_data()
{
    // column is -1 for the person selector. left is the cell's text afterwards, and changed is the
    // expected window-modified flag.
    QTest::addColumn<int>("column"); // -1: the person selector
    QTest::addColumn<bool>("personChosen");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left"); // the cell's text afterwards
    QTest::addColumn<bool>("changed");
    // Character 127, DEL, is the text an X server sends with the Delete key.
    const QString del(QChar(127));
    QTest::addRow("Delete in Audit Date")
        << int(Column::Date1) << true << int(Qt::Key_Delete) << del << "1/03/2024" << false;
    QTest::addRow("Delete in AM") << int(Column::am) << true << int(Qt::Key_Delete) << del << "" << false;
    QTest::addRow("Delete in Re-order By")
        << int(Column::reorder) << true << int(Qt::Key_Delete) << del << "1/03/2024" << false;
    // With the cursor at 0, Delete removes the leading w of with food, leaving ith food, a real
    // edit.
    QTest::addRow("Delete in Comment marks")
        << int(Column::Comment) << true << int(Qt::Key_Delete) << del << "ith food" << true;
    QTest::addRow("Delete in Medication without a person")
        << int(Column::medname) << false << int(Qt::Key_Delete) << del << "" << false;
    // Escape arrives with its control character 0x1b and must leave the comment as it was.
    QTest::addRow("Escape in Comment") << int(Column::Comment) << true << int(Qt::Key_Escape) << "\x1b"
                                       << "with food" << false;
    QTest::addRow("Tab in the selector") << -1 << true << int(Qt::Key_Tab) << "\t"
                                         << "" << false;
}

void TestNothingLost::controlKeysAreNotTyping()
{
    QFETCH(int, column);
    QFETCH(bool, personChosen);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, left);
    QFETCH(bool, changed);
    Fixture f;
    MainWindow& w = f.open();
    if (personChosen)
        w.selectEntry(1);
    // For the reorder row, a full date is typed over the selected cell and saved first, so the
    // test starts unmodified.
    if (column == int(Column::reorder)) {
        f.cell(0, Column::reorder)->selectAll();
        QTest::keyClicks(f.cell(0, Column::reorder), QStringLiteral("01/03/2024"));
        QCOMPARE(f.text(0, Column::reorder), QStringLiteral("01/03/2024"));
        f.click(QStringLiteral("Command1_0")); // saved: no change left to mark
        f.desktop.takeLog();
    }
    // Every row starts from an unmodified window, so the flag afterwards shows only what the key
    // did.
    QVERIFY(!w.isWindowModified());
    QWidget* target = column < 0 ? static_cast<QWidget*>(&nameSelector(w)) : f.cell(0, Column(column));
    target->setFocus();
    // The cursor goes to the start so Delete acts on the first character.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setCursorPosition(0);
    // As X11 sends them: the key together with its control character.
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key(key), text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key(key), text, Qt::NoModifier);

    // An empty log means the key was neither refused with a beep nor reported.
    QCOMPARE(f.desktop.log(), QStringList()); // no beep, no message
    QCOMPARE(f.window->isWindowModified(), changed);
    QVERIFY(!f.ended);
    if (column >= 0)
        QCOMPARE(f.text(0, Column(column)), left);
    else
        QVERIFY(w.focusWidget() != target); // Tab left the selector
}

void TestNothingLost::wheelAndStepsNeverSwitchPerson()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    // The pending edit means any person switch would have to ask a question, which the empty log
    // at the end rules out.
    QTest::keyClicks(f.cell(1, Column::medname), QStringLiteral("Zinc"));
    QComboBox& selector = nameSelector(w);
    const QPoint centre = selector.rect().center();
    // Each delta is one standard wheel notch of 120 units: two steps down, then one up.
    for (const int delta : {-120, -120, 120}) {
        // The pixel delta is left empty and only the vertical angle delta is set.
        QWheelEvent wheel(centre, selector.mapToGlobal(centre), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&selector, &wheel);
    }
    selector.setFocus();
    QTest::keyClick(&selector, Qt::Key_Down);
    // The popup is hidden, in case the Down key opened one, before the selection is checked.
    selector.hidePopup();
    QCOMPARE(selector.currentIndex(), 1);
    QCOMPARE(f.text(1, Column::medname), QStringLiteral("Zinc"));
    QCOMPARE(f.desktop.log(), QStringList()); // no question asked unprompted
}

// The moc include after this line is needed because the Q_OBJECT class TestNothingLost is declared
// in this .cpp file.
DOSEWICK_TEST_MAIN(TestNothingLost)
#include "test_nothing_lost.moc"
