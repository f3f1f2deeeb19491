// The settings window over what a person leaves behind: versions that outlive a deleted person,
// and a folder that no name on the list names.
#include "core/file_stamp.h"
#include "core/history.h"
#include "fault_tools.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "test_main.h"
#include "ui/main/history_window.h"
#include "ui/person/settings_window.h"
#include "ui/person/unlisted_folder_texts.h"

#include <QTemporaryDir>
#include <QTreeWidget>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

const QByteArray eveDetails = "\r\nEve Moss,01/01/1950,E1,\r\n0\r\n,,,,,\r\n,,,,\r\n";

// Ann Smith with her medication and details, Bob Brown, and a history on a fixed clock.
struct Fixture : MainWindowFixture
{
    QTemporaryDir state;
    History history{dir.path(), state.filePath(u"history"_s),
                    [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0), Qt::UTC); }};

    Fixture() : MainWindowFixture(QStringList{u"Ann Smith"_s, u"Bob Brown"_s})
    {
        folders = Folders(dir.path(), &history);
        write(u"Ann Smith/medics.qdx"_s, annSmithManifest());
        write(u"Ann Smith/settings.qdx"_s, annSmithDetails());
    }

    // "Add Name" chosen, a name (and a date of birth) typed, and Save clicked.
    void add(const QString& name, const QString& birth = {})
    {
        whenOpen<SettingsWindow>([&](SettingsWindow& w) {
            QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("Text1"))->isEnabled());
            QTest::keyClicks(w.findChild<QLineEdit*>(u"Text1"_s), name);
            QTest::keyClicks(w.findChild<QLineEdit*>(u"Text2"_s), birth);
            w.findChild<QPushButton*>(u"Command1_0"_s)->click();
            settingsLeftOpen = w.isVisible();
        });
        window->selectEntry(0);
    }
    bool settingsLeftOpen = false;
};

} // namespace

class TestSettingsRemnants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deletedPersonsVersionsNeverPassToANewOne();
    void addOverAFolderOnNoList_data();
    void addOverAFolderOnNoList();
    void addToAUtf8ListAsksNothing();
};

// As an ordinary user, whose file modes hold: the versions of a deleted Ann Smith cannot be
// deleted, the carer is told, and a new Ann Smith is not shown them.
void TestSettingsRemnants::deletedPersonsVersionsNeverPassToANewOne()
{
    Fixture f;
    QVERIFY(saveFileAtomically(f.dir.filePath(u"Ann Smith/medics.qdx"_s),
                               annSmithManifest("Paracetamol,500mg,,16,2,,,,7,,\r\n"), &f.history)
                .ok());
    QCOMPARE(f.history.versions(u"Ann Smith"_s).size(), 1u);
    const QString versions = f.state.filePath(u"history/Ann Smith/medics.qdx"_s);
    QVERIFY(giveToNobody(f.dir.path()) && giveToNobody(f.state.path()));
    QVERIFY(QFile::setPermissions(versions, QFile::ReadOwner | QFile::ExeOwner));
    const Unprivileged user(f.dir.path());
    QVERIFY2(!user.failed(), "could not switch to an ordinary user");

    f.build();
    f.open(false);
    f.select(1);
    f.desktop.takeLog();
    f.desktop.expectQuestion(u"Are you SURE you wish to Delete Ann Smith and ALL its associated Data?"_s, Answer::Yes);
    whenOpen<SettingsWindow>([](SettingsWindow& w) { w.findChild<QPushButton*>(u"Command1_2"_s)->click(); });
    f.click(u"Command1_6"_s); // Settings
    QStringList log = f.desktop.takeLog();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log.at(2), u"beep"_s);
    QVERIFY2(log.at(3).startsWith(u"message: Ann Smith was deleted, but not the earlier versions of Ann Smith's "
                                  "files:\n"_s),
             qPrintable(log.at(3)));
    QVERIFY2(log.at(3).contains(QDir::toNativeSeparators(f.state.filePath(u"history/Ann Smith"_s))),
             qPrintable(log.at(3)));
    QVERIFY(!QFileInfo::exists(f.dir.filePath(u"Ann Smith"_s)));

    f.add(u"Ann Smith"_s);
    QVERIFY(!f.settingsLeftOpen);
    const QString aside = f.state.filePath(u"history/.removed-Ann Smith-2026-12-13"_s);
    QCOMPARE(f.desktop.takeLog(), QStringList{u"message: "_s + UnlistedFolderTexts::VersionsSetAside.arg(
                                                                   u"Ann Smith"_s, QDir::toNativeSeparators(aside))});
    QCOMPARE(f.window->personSelector().selectorText(), u"Ann Smith"_s);
    QVERIFY(f.history.versions(u"Ann Smith"_s).empty());
    QCOMPARE(QDir(aside + u"/medics.qdx"_s).entryList(QDir::Files).size(), 1);
    // Nothing of the first Ann Smith in her history window to look at or restore.
    bool opened = false;
    whenOpen<HistoryWindow>([&](HistoryWindow& w) {
        opened = true;
        auto* tree = w.findChild<QTreeWidget*>(u"lstVersions"_s);
        QCOMPARE(tree->topLevelItem(0)->text(0), u"Ann Smith"_s);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    });
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(opened);
    QFile::setPermissions(versions, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSettingsRemnants::addOverAFolderOnNoList_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("birth"); // typed
    QTest::addColumn<QByteArray>("details");
    QTest::addColumn<bool>("manifestKept"); // in her folder
    QTest::addRow("taken back as it was") << int(Answer::Yes) << QString() << eveDetails << true;
    QTest::addRow("taken back with the details typed")
        << int(Answer::Yes) << u"02/02/1950"_s << QByteArray("\r\nEve Moss,02/02/1950,,\r\n0\r\n,,,,,\r\n,,,,\r\n")
        << true;
    QTest::addRow("a fresh start") << int(Answer::No) << QString()
                                   << QByteArray("\r\nEve Moss,,,\r\n0\r\n,,,,,\r\n,,,,\r\n") << false;
    QTest::addRow("nothing added") << int(Answer::Cancel) << QString() << eveDetails << true;
}

// Add Name over a folder on no list offers to take it back instead of "Error creating directory".
void TestSettingsRemnants::addOverAFolderOnNoList()
{
    QFETCH(int, answer);
    QFETCH(QString, birth);
    QFETCH(QByteArray, details);
    QFETCH(bool, manifestKept);
    Fixture f;
    QDir(f.dir.path()).mkdir(u"Eve Moss"_s);
    f.write(u"Eve Moss/medics.qdx"_s, annSmithManifest());
    f.write(u"Eve Moss/settings.qdx"_s, eveDetails);
    f.build();
    f.open(false);
    const QString question =
        u"Put Eve Moss back on the list?"_s +
        UnlistedFolderTexts::WhyOnAdd.arg(u"Eve Moss"_s, u"these files in it: medication, details"_s);
    f.desktop.expectQuestion(question, Answer(answer));
    f.add(u"Eve Moss"_s, birth);

    const bool added = answer != int(Answer::Cancel);
    QCOMPARE(f.settingsLeftOpen, !added);
    QCOMPARE(f.read(u"userlist.qdx"_s), QByteArray("Ann Smith\r\nBob Brown\r\n") + (added ? "Eve Moss\r\n" : ""));
    QCOMPARE(f.read(u"Eve Moss/settings.qdx"_s), details);
    QCOMPARE(f.read(u"Eve Moss/medics.qdx"_s), manifestKept ? annSmithManifest() : QByteArray());
    QCOMPARE(f.window->personSelector().selectorText(), added ? u"Eve Moss"_s : u"Add Name"_s);
    QStringList log = f.desktop.takeLog();
    QCOMPARE(log.takeFirst(), u"question: "_s + question);
    if (answer == int(Answer::No)) {
        // The old files kept apart from the new Eve Moss, and the carer told where.
        const QString aside = f.state.filePath(u"history/.removed-Eve Moss-2026-12-13"_s);
        QCOMPARE(log, QStringList{u"message: "_s + UnlistedFolderTexts::VersionsSetAside.arg(
                                                       u"Eve Moss"_s, QDir::toNativeSeparators(aside))});
        const QDir manifest(aside + u"/medics.qdx"_s);
        QCOMPARE(fileBytes(manifest.filePath(manifest.entryList(QDir::Files).value(0))), annSmithManifest());
        QVERIFY(f.history.versions(u"Eve Moss"_s).empty());
    } else {
        QCOMPARE(log, QStringList());
    }
    if (added)
        QCOMPARE(f.window->findChild<QLineEdit*>(u"dob"_s)->text(),
                 birth.isEmpty() && manifestKept ? u"01/01/1950"_s : birth);
}

// A typed name is A to Z and blanks, the same bytes in UTF-8: a list another program saved so is
// named once and stays UTF-8 when a person is added, with nothing asked.
void TestSettingsRemnants::addToAUtf8ListAsksNothing()
{
    Fixture f;
    const QByteArray list = "Ann Smith\r\nBob Brown\r\nZo\xC3\xAB Adams\r\n";
    f.write(u"userlist.qdx"_s, list);
    f.build();
    f.open(false);
    const QString listPath = QDir::toNativeSeparators(f.dir.filePath(u"userlist.qdx"_s));
    QCOMPARE(f.desktop.takeLog(), QStringList{u"message: "_s + writtenAsUtf8Warning(listPath)});
    f.add(u"Eve Moss"_s);
    QVERIFY(!f.settingsLeftOpen);
    QCOMPARE(f.read(u"userlist.qdx"_s), list + "Eve Moss\r\n");
    QVERIFY(!f.desktop.takeLog().join(u'|').contains(u"UTF-8"_s));
}

DOSEWICK_TEST_MAIN(TestSettingsRemnants)
#include "test_settings_remnants.moc"
