/*
 * Tests the program's start-up: choosing the data and history folders, reading the date order from
 * a format or the locale, the single-instance lock, the start-up window's labels and buttons, and
 * whole start-up runs on real temporary folders. Tests that change the locale or environment, kill
 * a process, or move the program run the startup_probe helper as a child process, so those changes
 * never reach the test process. Modal windows are answered by ModalDriver objects (Acceptor,
 * FirstUser), each made before the action that opens a window. ScriptedDesktop keeps a log of
 * beeps, messages and opened addresses, which the tests compare as plain strings.
 */
#include "fault_tools.h"
#include "modal_driver.h"
#include "platform/data_folder.h"
#include "platform/single_instance.h"
#include "platform/system_settings.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/main/main_window.h"
#include "ui/startup/splash_window.h"
#include "ui/startup/startup_sequence.h"
#include "ui/startup/startup_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace dosewick;

// Makes DatePattern usable as a QTest data column; addColumn<DatePattern> needs the type
// registered as a metatype.
Q_DECLARE_METATYPE(dosewick::DatePattern)

namespace {

// Answers every modal window with its default button, remembering each one's name and label texts.
struct Acceptor
{
    // Object names of the answered dialogs, in the order they opened.
    QStringList seen;
    // One entry per label, not per dialog, so a dialog with two labels adds two entries.
    QStringList texts;
    // Accepting ends the dialog's modal loop, so the click that opened it returns and the test
    // goes on.
    ModalDriver<QDialog> driver{[this](QDialog& dialog) {
        seen << dialog.objectName();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        dialog.accept();
    }};
};

// Helper program built beside the test binary. Its own folder counts as the program folder when it
// runs, which is why one test copies it elsewhere.
QString probe()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe");
}

} // namespace

// QTest runs the private slots in declaration order; each *_data slot supplies rows for the slot
// of the same name without the suffix.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dataFolder();
    void rootGetsOneSeparator();
    void patternFromFormat_data();
    void patternFromFormat();
    void patternFromLocale_data();
    void patternFromLocale();
    void secondCopyRefusedAndCrashedCopyRecovered();
    void splashLabels();
    void startWithNameList();
    void startOnFirstUse();
    void agreementAndMaker();
    void firstUsePath();
    void emptyNameListGoesStraightToMainWindow();
    void unusableDataFolderIsSaidAtStart_data();
    void unusableDataFolderIsSaidAtStart();
    void portableCopyLeavesTheUserFolderAlone_data();
    void portableCopyLeavesTheUserFolderAlone();
    void leftoversOfACrashedSaveTidiedAtStart();
};

// With nothing in any folder, the per-user folder wins. A userlist.qdx beside the program makes
// the program folder win. With the windows flag set, a plain file in the installed folder wins
// over both. Each result uses native separators and ends in exactly one separator.
void TestStartup::dataFolder()
{
    QTemporaryDir program;
    QTemporaryDir user;
    QTemporaryDir fixed;
    const QString sep = QDir::separator();
    // Positional: program folder, per-user folder, installed folder, then the flag that is
    // switched on later.
    DataFolderPlaces places{program.path(), user.path(), fixed.path(), false};

    QCOMPARE(chooseDataFolder(places), QDir::toNativeSeparators(user.path()) + sep);
    // Opening for writing creates an empty file, which is closed when the temporary goes away. Its
    // presence alone counts.
    QFile(QDir(program.path()).filePath(QStringLiteral("userlist.qdx"))).open(QIODevice::WriteOnly);
    QCOMPARE(chooseDataFolder(places), QDir::toNativeSeparators(program.path()) + sep);

    // The installed folder counts only with a plain visible file in it.
    places.windows = true;
    // Neither a subfolder nor a dot-file makes the installed folder count, so the program folder
    // still wins.
    QDir(fixed.path()).mkdir(QStringLiteral("sub"));
    QFile(QDir(fixed.path()).filePath(QStringLiteral(".hidden"))).open(QIODevice::WriteOnly);
    QCOMPARE(chooseDataFolder(places), QDir::toNativeSeparators(program.path()) + sep);
    QFile(QDir(fixed.path()).filePath(QStringLiteral("userlist.qdx"))).open(QIODevice::WriteOnly);
    QCOMPARE(chooseDataFolder(places), QDir::toNativeSeparators(fixed.path()) + sep);

    // Earlier versions: with the user's other program state for the per-user folder, inside a
    // folder carried with its data otherwise.
    const QString userData = QDir::toNativeSeparators(user.path()) + sep;
    // An absolute XDG_STATE_HOME is used as the base for a per-user data folder. A relative value
    // is ignored in favour of ~/.local/state.
    qputenv("XDG_STATE_HOME", "/state");
    QCOMPARE(historyFolderFor(userData, places), QStringLiteral("/state/Dosewick/history"));
    qputenv("XDG_STATE_HOME", "relative");
    QCOMPARE(historyFolderFor(userData, places), QDir::homePath() + QStringLiteral("/.local/state/Dosewick/history"));
    // Unset so later tests and children see the normal environment.
    qunsetenv("XDG_STATE_HOME");
    const QString carried = QDir::toNativeSeparators(program.path()) + sep;
    // A data folder carried beside the program keeps its history in a .history folder inside
    // itself.
    QCOMPARE(historyFolderFor(carried, places), carried + QStringLiteral(".history"));
}

// A separator is added only when none ends the path: "C:/Tools" becomes "C:\Tools\", and a root
// keeps its single separator.
void TestStartup::rootGetsOneSeparator()
{
#ifdef Q_OS_WIN
    QCOMPARE(withTrailingSeparator(QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    QCOMPARE(withTrailingSeparator(QStringLiteral("C:/Tools")), QStringLiteral("C:\\Tools\\"));
#else
    QCOMPARE(withTrailingSeparator(QStringLiteral("/")), QStringLiteral("/"));
    QCOMPARE(withTrailingSeparator(QStringLiteral("/opt/dosewick")), QStringLiteral("/opt/dosewick/"));
    // Program and user folders both "/" must give "/", not "//".
    const DataFolderPlaces places{QStringLiteral("/"), QStringLiteral("/"), {}, false};
    QCOMPARE(chooseDataFolder(places), QStringLiteral("/"));
#endif
}

// Only the month-first format gives MonthFirst; year-first formats count as DayFirst.
void TestStartup::patternFromFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<DatePattern>("pattern");
    QTest::addRow("US") << QStringLiteral("M/d/yy") << DatePattern::MonthFirst;
    QTest::addRow("UK") << QStringLiteral("dd/MM/yyyy") << DatePattern::DayFirst;
    QTest::addRow("year first") << QStringLiteral("yyyy/MM/dd") << DatePattern::DayFirst;
    QTest::addRow("German") << QStringLiteral("dd.MM.yy") << DatePattern::DayFirst;
}

void TestStartup::patternFromFormat()
{
    QFETCH(QString, format);
    QFETCH(DatePattern, pattern);
    QCOMPARE(datePatternFromFormat(format), pattern);
}

void TestStartup::patternFromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addRow("en_US") << QStringLiteral("en_US.UTF-8") << QStringLiteral("mm/dd/yyyy");
    QTest::addRow("en_GB") << QStringLiteral("en_GB.UTF-8") << QStringLiteral("dd/mm/yyyy");
    // The ja_JP row expects day-first, matching the year-first format row above.
    QTest::addRow("ja_JP") << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("dd/mm/yyyy");
}

// LC_ALL is set only in the child's environment, so the test process keeps its own locale. The
// probe prints the pattern it derived.
void TestStartup::patternFromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    child.setProcessEnvironment(environment);
    child.start(probe(), {QStringLiteral("pattern")});
    // Ten seconds at most. A hang fails the test instead of blocking it.
    QVERIFY(child.waitForFinished(10000));
    // trimmed() drops the newline the probe prints after the pattern.
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), pattern);
}

// The first copy holds the lock, so a second one is refused. After that copy is killed, its lock
// file remains, yet a new acquire succeeds. Acquiring therefore does not depend on the file merely
// existing.
void TestStartup::secondCopyRefusedAndCrashedCopyRecovered()
{
    QTemporaryDir lockFolder;
    QProcess first;
    first.start(probe(), {QStringLiteral("lock"), lockFolder.path()});
    // Waiting for "locked" makes sure the child holds the lock before this process tries.
    QVERIFY(first.waitForReadyRead(10000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("locked"));

    // A temporary SingleInstance in this process stands for the second copy.
    QVERIFY(!SingleInstance(lockFolder.path()).acquire());

    first.kill(); // SIGKILL: the lock file stays behind
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::exists(QDir(lockFolder.path()).filePath(QStringLiteral("dosewick.lock"))));
    QVERIFY(SingleInstance(lockFolder.path()).acquire());
}

// An empty step list is enough here, because nothing is clicked. Label1 shows the data folder
// handed to the window.
void TestStartup::splashLabels()
{
    ScriptedDesktop desktop;
    SplashWindow splash(desktop, QStringLiteral("/data/"), {});
    auto text = [&](const char* name) { return splash.findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(text("lblVersion"), QStringLiteral("Version 2.3.1"));
    QCOMPARE(text("lblCompanyProduct"), QStringLiteral("Dosewick"));
    QCOMPARE(text("Label1"), QStringLiteral("/data/"));
#ifdef Q_OS_LINUX
    QCOMPARE(text("lblPlatform"), QStringLiteral("For  Linux"));
#endif
    QCOMPARE(text("lblWarning"), QStringLiteral("Warning: You are bound by the EULA when you installed. Review"));
    QVERIFY(text("lblCompany").startsWith(QStringLiteral("Company:")));
    QCOMPARE(splash.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Start"));
    QCOMPARE(splash.findChild<QPushButton*>(QStringLiteral("Command4"))->text(), QStringLiteral("End"));
}

// The three steps run in this order: load the name list (returning whether one exists), first-use
// settings, main window. A found list skips settings, opens no dialog and hides the start-up
// window.
void TestStartup::startWithNameList()
{
    ScriptedDesktop desktop;
    QStringList steps;
    // The comma operator appends "list" and then returns true.
    SplashWindow splash(desktop, QStringLiteral("/data/"),
                        {[&] { return steps << QStringLiteral("list"), true; },
                         [&] { steps << QStringLiteral("settings"); }, [&] { steps << QStringLiteral("main"); }});
    splash.show();
    Acceptor closer;
    splash.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(steps, (QStringList{QStringLiteral("list"), QStringLiteral("main")}));
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(!splash.isVisible());
}

// Without a name list, the first-use message opens and is accepted before the settings step runs.
// The settings step records closer.seen at the moment it is called, which proves that order.
void TestStartup::startOnFirstUse()
{
    ScriptedDesktop desktop;
    QStringList steps;
    Acceptor closer;
    SplashWindow splash(desktop, QStringLiteral("/data/"),
                        {[&] { return steps << QStringLiteral("list"), false; },
                         [&] { steps << QStringLiteral("settings after ") + closer.seen.join(u','); },
                         [&] { steps << QStringLiteral("main"); }});
    splash.show();
    splash.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(steps, (QStringList{QStringLiteral("list"), QStringLiteral("settings after frmmessage"),
                                 QStringLiteral("main")}));
    // The message has a single label whose text is exactly the first-use text, with two CRLF line
    // breaks in it.
    QCOMPARE(closer.texts, QStringList{StartupTexts::FirstUse});
    QVERIFY(StartupTexts::FirstUse.count(QStringLiteral("\r\n")) == 2);
    QVERIFY(splash.isVisible()); // stays beneath the main window
}

// Ticking Check1 opens one modal dialog, named as compared, whose single label has ten non-empty
// lines. Double-clicking the company label opens the maker's address through the desktop, seen
// only in its log.
void TestStartup::agreementAndMaker()
{
    ScriptedDesktop desktop;
    SplashWindow splash(desktop, QStringLiteral("/data/"), {});
    splash.show();
    Acceptor closer;
    splash.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    QCOMPARE(closer.seen, QStringList{QStringLiteral("Formeula")});
    QCOMPARE(closer.texts.size(), 1);
    QCOMPARE(closer.texts.first().split(u'\n', Qt::SkipEmptyParts).size(), 10);

    QTest::mouseDClick(splash.findChild<QLabel*>(QStringLiteral("lblCompany")), Qt::LeftButton);
    QCOMPARE(desktop.log(), QStringList{QStringLiteral("open: ") + StartupTexts::MakerAddress});
}

namespace {

// Plays the user in whatever modal window is on top, once each: Start, Close, a first person, Exit.
// The start-up window stays beneath on the first use.
struct FirstUser
{
    // Object names of each top window played, in order.
    QStringList windows;
    // "Select Name" when the selector has no current entry (index -1), else the selected text.
    QString selectorAtMain;
    // Every entry in the main window's selector, read before Exit is clicked.
    QStringList entriesAtMain;
    ModalDriver<QWidget> driver;

    // The name is captured by value, so the lambda keeps it after the constructor's argument is
    // gone.
    explicit FirstUser(const QString& name) : driver([this, name](QWidget& top) { play(top, name); }, LeftOpen::Leave)
    {
    }

    // Picks the button by window name. The start-up and message windows get Command1. The settings
    // window gets the name typed into Text1 and then Command1_0; an empty name types nothing. The
    // main window gets Command1_3 after its selector is read. Windows with other names are
    // recorded but not touched.
    void play(QWidget& top, const QString& name)
    {
        windows << top.objectName();
        // Clicked from a fresh event: a modal window opened inside the driver's own handler would
        // never see the driver again.
        auto click = [&top](const char* objectName) {
            // A zero delay runs the click on the next pass of the running event loop, after play
            // returns. With the button as receiver, the call is dropped if the button is destroyed
            // first.
            QTimer::singleShot(0, top.findChild<QPushButton*>(QLatin1String(objectName)), &QPushButton::click);
        };
        if (top.objectName() == QLatin1String("frmSplash") || top.objectName() == QLatin1String("frmmessage")) {
            click("Command1");
        } else if (top.objectName() == QLatin1String("frmSetting")) {
            QTest::keyClicks(top.findChild<QLineEdit*>(QStringLiteral("Text1")), name);
            click("Command1_0");
        } else if (top.objectName() == QLatin1String("frmmain")) {
            auto* selector = top.findChild<QComboBox*>(QStringLiteral("Nameheader"));
            selectorAtMain = selector->currentIndex() < 0 ? QStringLiteral("Select Name") : selector->currentText();
            for (int i = 0; i < selector->count(); ++i)
                entriesAtMain << selector->itemText(i);
            click("Command1_3");
        }
    }
};

} // namespace

// An empty data folder gives the full first-use path: start-up, message, settings, main. The typed
// name is then listed after "Add Name" and selected, the working folder is that person's folder,
// and that folder holds settings.qdx. The desktop log stays empty.
void TestStartup::firstUsePath()
{
    QTemporaryDir data;
    ScriptedDesktop desktop;
    // The folder factory is called by the sequence itself, so the test controls which path it
    // uses.
    StartupSequence sequence(
        desktop, [&] { return Folders(data.path()); }, DatePattern::DayFirst);
    FirstUser user(QStringLiteral("Ann Smith"));
    sequence.run();

    QCOMPARE(user.windows, (QStringList{QStringLiteral("frmSplash"), QStringLiteral("frmmessage"),
                                        QStringLiteral("frmSetting"), QStringLiteral("frmmain")}));
    QCOMPARE(user.entriesAtMain, (QStringList{QStringLiteral("Add Name"), QStringLiteral("Ann Smith")}));
    QCOMPARE(user.selectorAtMain, QStringLiteral("Ann Smith"));
    QCOMPARE(sequence.folders().workingFolder(), sequence.folders().personFolder(QStringLiteral("Ann Smith")));
    QVERIFY(QFile::exists(data.filePath(QStringLiteral("Ann Smith/settings.qdx"))));
    QCOMPARE(desktop.log(), QStringList());
}

// An empty userlist.qdx is still a name list: no message and no settings window. The selector
// holds only "Add Name" with nothing selected.
void TestStartup::emptyNameListGoesStraightToMainWindow()
{
    QTemporaryDir data;
    QFile(data.filePath(QStringLiteral("userlist.qdx"))).open(QIODevice::WriteOnly);
    ScriptedDesktop desktop;
    StartupSequence sequence(
        desktop, [&] { return Folders(data.path()); }, DatePattern::DayFirst);
    FirstUser user(QStringLiteral("Nobody"));
    sequence.run();

    QCOMPARE(user.windows, (QStringList{QStringLiteral("frmSplash"), QStringLiteral("frmmain")}));
    QCOMPARE(user.entriesAtMain, QStringList{QStringLiteral("Add Name")});
    QCOMPARE(user.selectorAtMain, QStringLiteral("Select Name"));
}

// Each row gives the fault to set up, the words the start-up message must contain, and whether the
// first-use settings window opens.
void TestStartup::unusableDataFolderIsSaidAtStart_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("firstUse"); // no name list: the settings window of the first use opens
    QTest::addRow("name list unreadable") << "list"
                                          << "userlist.qdx" << false;
    QTest::addRow("data folder cannot be made") << "missing"
                                                << "does not exist" << true;
    QTest::addRow("data folder read-only") << "read-only"
                                           << "cannot be written" << true;
}

// Each fault must produce a beep and then a message naming the folder, whatever happens
// afterwards. Only the start-up window is sure to come first.
void TestStartup::unusableDataFolderIsSaidAtStart()
{
    QFETCH(QString, fault);
    QFETCH(QString, said);
    QFETCH(bool, firstUse);
    QTemporaryDir data;
    QString folder = data.path();
    // Declared after data, so the mount is released before the temporary folder under it is
    // removed.
    std::unique_ptr<testing::Mount> mount;
    if (fault == QLatin1String("list")) {
        // A folder in its place: unreadable even to root.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("userlist.qdx")));
    } else if (fault == QLatin1String("missing")) {
        // A plain file, so no folder can be made beneath it.
        QFile(data.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
        folder = data.filePath(QStringLiteral("file/Dosewick"));
    } else {
        if (geteuid() != 0)
            QSKIP("Not root: cannot mount a read-only file system");
        // A 64 KiB read-only tmpfs over the data folder; mounting needs root.
        mount = std::make_unique<testing::Mount>(folder, "size=64k", MS_RDONLY);
        if (!mount->mounted())
            QSKIP("Could not mount a tmpfs (no permission in this container)");
    }
    ScriptedDesktop desktop;
    StartupSequence sequence(
        desktop, [&] { return Folders(folder); }, DatePattern::DayFirst);
    // No name typed: the settings window of the first use is left through its own question.
    if (firstUse)
        desktop.expectQuestion(QStringLiteral("You haven't created a Name. Do you wish to Cancel?"), Answer::Yes);
    FirstUser user({});
    sequence.run();

    const QStringList log = desktop.log();
    QVERIFY(log.size() >= 2);
    QCOMPARE(log.at(0), QStringLiteral("beep"));
    // On failure the actual message line is printed.
    QVERIFY2(log.at(1).startsWith(QStringLiteral("message: ")) && log.at(1).contains(said) &&
                 log.at(1).contains(QDir::toNativeSeparators(folder)),
             qPrintable(log.at(1)));
    QCOMPARE(user.windows.first(), QStringLiteral("frmSplash"));
    // With an unreadable list, the directory standing in its place is left as it was.
    QVERIFY(QFileInfo(data.filePath(QStringLiteral("userlist.qdx"))).isDir() || fault != QLatin1String("list"));
}

// A copy carried with its data (a name list beside the program) uses that folder and creates
// nothing in the user's own folders; any other copy creates the per-user data folder, private.
void TestStartup::portableCopyLeavesTheUserFolderAlone_data()
{
    QTest::addColumn<bool>("carried");
    QTest::addRow("carried with its data") << true;
    QTest::addRow("installed") << false;
}

// The probe is copied into its own program folder, and HOME and XDG_DATA_HOME point inside a
// temporary folder, so no real user folder is touched. The probe prints the data folder it chose.
void TestStartup::portableCopyLeavesTheUserFolderAlone()
{
    QFETCH(bool, carried);
    QTemporaryDir home;
    const QString program = home.filePath(QStringLiteral("stick/Dosewick"));
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QFile::copy(probe(), program + QStringLiteral("/startup_probe")));
    if (carried)
        QVERIFY(QFile(program + QStringLiteral("/userlist.qdx")).open(QIODevice::WriteOnly));
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("home/.local/share")));
    copy.setProcessEnvironment(environment);
    copy.start(program + QStringLiteral("/startup_probe"), {QStringLiteral("data-folder")});
    QVERIFY(copy.waitForFinished(10000));
    // The probe ran through without failing.
    QCOMPARE(copy.exitCode(), 0);
    const QString userFolder = home.filePath(QStringLiteral("home/.local/share/Dosewick"));
    const QString chosen = QString::fromLocal8Bit(copy.readAllStandardOutput()).trimmed();
    QCOMPARE(chosen, withTrailingSeparator(carried ? program : userFolder));
    QCOMPARE(QFileInfo::exists(userFolder), !carried);
    // The per-user folder must be owner-only (rwx for the owner, i.e. 0700). QFile reports the
    // owner's rights both as Owner and as User flags.
    QVERIFY(carried || QFile::permissions(userFolder) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
}

// A save that died before its last step left its temporary file beside the data file: the next
// start removes it, and nothing else.
void TestStartup::leftoversOfACrashedSaveTidiedAtStart()
{
    // The name list holds Ann Smith, so start-up runs straight to the main window with no
    // first-use windows.
    QTemporaryDir data;
    const QDir folder(data.path());
    // A subfolder and .history give places where a leftover-like name must survive.
    QVERIFY(folder.mkpath(QStringLiteral("Ann Smith/photos")) && folder.mkpath(QStringLiteral(".history")));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    write(QStringLiteral("userlist.qdx"), "Ann Smith\r\n");
    // 16 bytes: CRLF (2) + "Ann Smith" (9) + ",,," (3) + CRLF (2), checked unchanged at the end.
    write(QStringLiteral("Ann Smith/medics.qdx"), "\r\nAnn Smith,,,\r\n");
    // Named as a save names its temporary file where the file system has no unnamed ones (FAT on
    // a memory stick, most network and synchronised folders): Qt's own template.
    for (const char* crashed : {"Ann Smith/medics.qdx", "Ann Smith/notepad.txt", "userlist.qdx"}) {
        // Each XXXXXX is replaced by six characters. With auto-remove off, the file outlives this
        // object, as it would after a crash.
        QTemporaryFile leftover(folder.filePath(QLatin1String(crashed)) + QStringLiteral(".XXXXXX"));
        leftover.setAutoRemove(false);
        QVERIFY(leftover.open() && leftover.write("half") == 4);
        QVERIFY(leftover.fileName().startsWith(folder.filePath(QLatin1String(crashed)) + u'.')); // named now
    }
    const QStringList left = folder.entryList({QStringLiteral("userlist.qdx.*")}, QDir::Files) +
                             QDir(folder.filePath(QStringLiteral("Ann Smith"))).entryList(QDir::Files);
    // Root: the userlist.qdx leftover. Ann Smith: two leftovers plus medics.qdx.
    QCOMPARE(left.size(), 4); // the three leftovers and the manifest
    // Not the leftovers of a save: other names, other lengths, other folders.
    const QStringList kept{
        QStringLiteral("Ann Smith/medics.qdx"),       QStringLiteral("Ann Smith/medics.qdx.unreadable"),
        QStringLiteral("Ann Smith/medics.qdx.Ab3dE"), QStringLiteral("Ann Smith/medics.qdx.Ab3dEf7"),
        QStringLiteral("Ann Smith/photo.jpg.Ab3dEf"), QStringLiteral("Ann Smith/photos/medics.qdx.Ab3dEf"),
        QStringLiteral(".history/medics.qdx.Ab3dEf"), QStringLiteral("medics.qdx.Ab-dEf")};
    // The first entry already exists and keeps its 16 bytes, so it is skipped.
    for (const QString& name : kept.mid(1))
        write(name, "x");

    ScriptedDesktop desktop;
    StartupSequence sequence(
        desktop, [&] { return Folders(data.path()); }, DatePattern::DayFirst);
    FirstUser user({});
    sequence.run();

    QCOMPARE(user.windows.last(), QStringLiteral("frmmain"));
    QCOMPARE(folder.entryList({QStringLiteral("userlist.qdx.*")}, QDir::Files), QStringList());
    QStringList inAnnsFolder = QDir(folder.filePath(QStringLiteral("Ann Smith"))).entryList(QDir::Files);
    // entryList sorts by name by default; these five are what must remain.
    QCOMPARE(inAnnsFolder, (QStringList{QStringLiteral("medics.qdx"), QStringLiteral("medics.qdx.Ab3dE"),
                                        QStringLiteral("medics.qdx.Ab3dEf7"), QStringLiteral("medics.qdx.unreadable"),
                                        QStringLiteral("photo.jpg.Ab3dEf")}));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
    // The real data file keeps its content; only its leftover was removed.
    QCOMPARE(QFile(folder.filePath(QStringLiteral("Ann Smith/medics.qdx"))).size(), qint64(16));
}

DOSEWICK_TEST_MAIN(TestStartup)
#include "test_startup.moc"
