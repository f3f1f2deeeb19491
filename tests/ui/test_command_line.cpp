/*
 * Runs the built program on its command line, with XDG data, state and runtime folders pointed
 * into one temporary home and no display. initTestCase builds several data homes there once: the
 * fixture copy, a whole copy without the unreadable manifest, and variants with a kept recount,
 * with a history path that is a file, with a person named Lists, with no data folder and with no
 * name list. Each test picks one by name through run(), which derives the state folder from it, so
 * history exists only where initTestCase put one. The expected exit codes are 0 when all is read,
 * 1 for a bad command line, 2 when nothing could be read or written, and 3 when the list was made
 * but a person's file could not be read.
 */
#include "core/history.h"
#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "core/text_file.h"
#include "platform/single_instance.h"
#include "test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace dosewick;

namespace {

// The build supplies the fixture root; the reorder data is copied from here and never written in
// place.
const QString fixtureFolder = QStringLiteral(DOSEWICK_FIXTURES "/reorder");

// Arguments written as one line; none of them holds a blank.
QStringList words(const char* line)
{
    // Arguments holding a blank, such as a full name, are added to the list separately instead.
    return QString::fromLatin1(line).split(u' ');
}

struct Run
{
    // The value stays -1 when run() gives up waiting or the child does not exit normally, so it
    // never matches an expected code.
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// The real program's command line, run as a child process on a copy of the fixture data folder.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void plainTextIsTheList_data();
    void plainTextIsTheList();
    void csvAndPdfFiles();
    void refusesAnythingButAnOrdinaryFile_data();
    void refusesAnythingButAnOrdinaryFile();
    void runsBesideAWindowedCopy();
    void standardOutputThatFails_data();
    void standardOutputThatFails();
    void pdfOnStandardOutputUnderCron();

private:
    // `dataHome`: "data", the fixture, whose Cara Lee has an unreadable manifest; "whole", the same
    // without it; "blocked", "whole" whose history cannot be read; "listed", "whole" with a person Lists; "none", no
    // data folder; "nolist", a data folder without a name list. `adjust` may change the child's environment or redirect
    // its output before it starts.
    Run run(const QStringList& arguments, const QString& locale = QStringLiteral("en_GB.UTF-8"),
            const QString& dataHome = QStringLiteral("data"),
            const std::function<void(QProcess&, QProcessEnvironment&)>& adjust = {});
    // Every path the tests use lies under the temporary home, which is removed once the test
    // object is destroyed.
    QString path(const QString& name) const { return m_home.filePath(name); }
    // The program looks for its folder named Dosewick under XDG_DATA_HOME, which run() sets to
    // "data" by default.
    QString dataFolder() const { return path(QStringLiteral("data/Dosewick")); }

    QTemporaryDir m_home;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(QDir().mkpath(dataFolder()));
    QVERIFY(QDir().mkpath(path(QStringLiteral("run"))));
    // The XDG base directory specification requires the runtime folder to be accessible only to
    // its owner, mode 0700.
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDirIterator it(fixtureFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The path inside the fixture keeps its leading separator, so a file at the fixture root
        // plus "/A/x" becomes the data folder plus "/A/x".
        const QString to = dataFolder() + from.mid(fixtureFolder.size());
        QDir().mkpath(QFileInfo(to).path());
        QVERIFY(QFile::copy(from, to));
    }
    QVERIFY(QDir().mkpath(path(QStringLiteral("whole"))));
    // The target folder already exists, so cp -r puts the copy at whole/Dosewick.
    QVERIFY(QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-r"), dataFolder(), path(QStringLiteral("whole"))}) == 0);
    // Removing the unreadable manifest leaves every person readable, so runs on "whole" can exit
    // 0.
    QVERIFY(QFile::remove(path(QStringLiteral("whole/Dosewick/Cara Lee/medics.qdx"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("none"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("nolist/Dosewick"))));

    // "kept": the whole folder after a recount of Ann Smith's Aspirin was saved, its version kept:
    // 60 on 01/03/2024 at 2 a day, 30 on 11/03/2024, where the doses leave 40.
    QVERIFY(QDir().mkpath(path(QStringLiteral("kept"))));
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), path(QStringLiteral("whole/Dosewick")),
                                                     path(QStringLiteral("kept"))}) == 0);
    // The history goes to kept-state/Dosewick/history, the same place the child finds it, since
    // run() sets XDG_STATE_HOME to the data home name plus "-state".
    History history(path(QStringLiteral("kept/Dosewick")), path(QStringLiteral("kept-state/Dosewick/history")));
    const QString ann = path(QStringLiteral("kept/Dosewick/Ann Smith/medics.qdx"));
    QFile file(ann);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the Aspirin line changes: its count moves ten days later and drops to 30. At 2 a day,
    // 60 less 20 leaves 40 expected, so 30 is 10 fewer.
    const QByteArray recounted = file.readAll().replace("Aspirin,75mg,01/03/2024,60,", "Aspirin,75mg,11/03/2024,30,");
    file.close();
    // Saving through the history keeps the previous version, which is what --history and --counts
    // then report.
    QVERIFY(saveFileAtomically(ann, recounted, &history).ok());
    // "blocked": the whole folder, with a file where its history folder would be.
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), path(QStringLiteral("whole")),
                                                     path(QStringLiteral("blocked"))}) == 0);
    QVERIFY(QDir().mkpath(path(QStringLiteral("blocked-state/Dosewick"))));
    // An empty ordinary file stands where the history folder would be, so the history cannot be
    // read as a folder.
    QVERIFY(QFile(path(QStringLiteral("blocked-state/Dosewick/history"))).open(QIODevice::WriteOnly));
    // "listed": the whole folder, with a person named as the lists are.
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), path(QStringLiteral("whole")),
                                                     path(QStringLiteral("listed"))}) == 0);
    QFile names(path(QStringLiteral("listed/Dosewick/userlist.qdx")));
    // The name list is appended to and a folder made so that "Lists" is a person here, clashing
    // with --history Lists meaning the name list and web sites.
    QVERIFY(names.open(QIODevice::Append) && names.write("Lists\r\n") > 0);
    QVERIFY(QDir().mkpath(path(QStringLiteral("listed/Dosewick/Lists"))));
}

Run TestCommandLine::run(const QStringList& arguments, const QString& locale, const QString& dataHome,
                         const std::function<void(QProcess&, QProcessEnvironment&)>& adjust)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(dataHome));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    // Only "kept" and "blocked" have a state folder made by initTestCase; the other data homes
    // start with no history.
    environment.insert(QStringLiteral("XDG_STATE_HOME"), path(dataHome + QStringLiteral("-state")));
    // The locale sets whether the program writes dates day first or month first.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    // No display at all: the command line must not need one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The hook runs after the defaults so it can override them, and before start so its changes
    // apply to the child.
    if (adjust)
        adjust(child, environment);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(DOSEWICK_PROGRAM), arguments);
    // After 60 seconds the test gives up and returns a Run with exit code -1 and no output.
    if (!child.waitForFinished(60000))
        return {};
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
            QString::fromLocal8Bit(child.readAllStandardOutput()),
            QString::fromLocal8Bit(child.readAllStandardError())};
}

void TestCommandLine::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<QString>("dataHome");

    // A parent folder that does not exist makes writing the file fail.
    const QString missing = QStringLiteral("/nonexistent-folder/list");
    const QString cara = QStringLiteral("Cara Lee: The manifest could not be read");
    // The fixture data still yields a list, so the unreadable manifest shows on standard error
    // with exit code 3 and not 2.
    QTest::addRow("list") << words("--reorder-list") << 3 << "Boots, Tel." << cara << "data";
    QTest::addRow("until and all") << words("--reorder-list --all --until 1/4/2099") << 3 << "until 01/04/2099" << cara
                                   << "data";
    QTest::addRow("until with =") << words("--reorder-list --until=01/04/2099") << 3 << "until 01/04/2099" << cara
                                  << "data";
    QTest::addRow("everything read") << words("--reorder-list") << 0 << "Boots, Tel."
                                     << ""
                                     << "whole";
    QTest::addRow("no data folder") << words("--reorder-list") << 2 << ""
                                    << "The data folder could not be read: "
                                    << "none";
    QTest::addRow("no name list") << words("--reorder-list") << 2 << ""
                                  << "There is no name list in "
                                  << "nolist";
    // The CSV path is added as its own argument; with no data folder the run fails with 2 before
    // anything is written.
    QTest::addRow("no data folder, csv") << (words("--reorder-list --csv") << path(QStringLiteral("none/x.csv"))) << 2
                                         << ""
                                         << "The data folder could not be read: "
                                         << "none";
    // The day does not exist in that month, so the date is refused rather than rolled over.
    QTest::addRow("no such date") << words("--reorder-list --until 31/02/2099") << 1 << ""
                                  << "'31/02/2099' is not a date; write it as dd/mm/yyyy"
                                  << "data";
    QTest::addRow("not a date") << words("--reorder-list --until soon") << 1 << ""
                                << "is not a date"
                                << "data";
    QTest::addRow("csv unwritable") << (words("--reorder-list --csv") << missing + QStringLiteral(".csv")) << 2 << ""
                                    << "could not be written"
                                    << "data";
    QTest::addRow("pdf unwritable") << (words("--reorder-list --pdf") << missing + QStringLiteral(".pdf")) << 2 << ""
                                    << "could not be written"
                                    << "data";
    QTest::addRow("csv without the list") << words("--csv x.csv") << 1 << ""
                                          << "go with --reorder-list"
                                          << "data";
    QTest::addRow("csv and pdf") << words("--reorder-list --csv a --pdf b") << 1 << ""
                                 << "either --csv or --pdf"
                                 << "data";
    QTest::addRow("stray argument") << words("--reorder-list extra") << 1 << ""
                                    << "unexpected argument"
                                    << "data";
    QTest::addRow("unknown option") << words("--reorder-list --bogus") << 1 << ""
                                    << "Unknown option"
                                    << "data";
    QTest::addRow("until without a value") << words("--reorder-list --until") << 1 << ""
                                           << "Missing value"
                                           << "data";
    QTest::addRow("until before today") << words("--reorder-list --until 01/01/2000") << 1 << ""
                                        << "lies before today"
                                        << "data";
    QTest::addRow("unknown option, no list") << words("--bogus") << 1 << ""
                                             << "Try 'dosewick --help' for more information."
                                             << "data";
    QTest::addRow("stray argument, no list") << words("extra") << 1 << ""
                                             << "Try 'dosewick --help' for more information."
                                             << "data";
    // At 2 a day over the ten days between the two counts, 60 should leave 40; the recount of 30
    // is 10 fewer.
    const QString recount = QStringLiteral("Counted 30 on 11/03/2024; expected 40 from the count of 60 on "
                                           "01/03/2024 at 2 a day: 10 fewer than the doses account for");
    QTest::addRow("history") << (QStringList{QStringLiteral("--history"), QStringLiteral("Ann Smith")}) << 0
                             << QStringLiteral("medication  Aspirin 75mg: ") + recount << ""
                             << "kept";
    // In "kept" nobody is named Lists, so the word means the name list and web sites, and only a
    // manifest was saved through the history.
    QTest::addRow("history, nothing kept")
        << words("--history Lists") << 0 << "No earlier version of the name list and web sites has been kept yet."
        << ""
        << "kept";
    QTest::addRow("history of the lists")
        << words("--history --lists") << 0 << "No earlier version of the name list and web sites has been kept yet."
        << ""
        << "kept";
    // Here a person is named Lists, so the name means the person; the run still exits 0 while
    // standard error points to --lists.
    QTest::addRow("history of a person named Lists")
        << words("--history Lists") << 0 << "No earlier version of Lists has been kept yet."
        << "Lists is a person here; for the name list and web sites give --history --lists"
        << "listed";
    QTest::addRow("history of a name not listed")
        << (QStringList{QStringLiteral("--history"), QStringLiteral("Zed Quinn")}) << 1 << ""
        << "--history: 'Zed Quinn' is not on the name list"
        << "kept";
    // A name holding path parts is refused as a name rather than looked up.
    QTest::addRow("history of no person") << words("--history ../etc") << 1 << ""
                                          << "'../etc' is not a person's name"
                                          << "kept";
    QTest::addRow("history unreadable") << (QStringList{QStringLiteral("--history"), QStringLiteral("Ann Smith")}) << 2
                                        << ""
                                        << "the history folder cannot be read"
                                        << "blocked";
    // Cara Lee has no manifest: whether one has gone cannot be told without the history.
    QTest::addRow("no manifest, history unreadable")
        << words("--reorder-list") << 3 << "Boots, Tel."
        << QStringLiteral("Cara Lee: ") + ReorderTexts::NoMedicationUnchecked << "blocked";
    QTest::addRow("re-order list with the recount")
        << words("--reorder-list") << 0 << QStringLiteral("Daily Dose 2, ") + recount << ""
        << "kept";
    QTest::addRow("re-order csv with the recount")
        << words("--reorder-list --csv -") << 0 << u',' + recount + u',' << ""
        << "kept";
    // The same recount text appears in the re-order list, its CSV and --counts, all from the one
    // kept version.
    QTest::addRow("counts") << words("--counts") << 0 << QStringLiteral("Ann Smith, Aspirin 75mg: ") + recount << ""
                            << "kept";
    QTest::addRow("counts say what they checked") << words("--counts") << 0 << "\n1 recount checked, 1 differs.\n"
                                                  << ""
                                                  << "kept";
    QTest::addRow("counts as csv") << words("--counts --csv -") << 0
                                   << "Ann Smith,Aspirin,75mg,11/03/2024,30,01/03/2024,60,0,2,40,-10,"
                                   << "1 recount checked, 1 differs."
                                   << "kept";
    QTest::addRow("counts since") << words("--counts --since 12/03/2024") << 0
                                  << "No recount was saved since 12/03/2024."
                                  << ""
                                  << "kept";
    QTest::addRow("counts, nothing kept") << words("--counts") << 0 << "No recount was saved yet."
                                          << ""
                                          << "whole";
    QTest::addRow("counts, history a file") << words("--counts") << 2 << ""
                                            << "the history folder cannot be read"
                                            << "blocked";
    QTest::addRow("counts since after today") << words("--counts --since 01/01/2099") << 1 << ""
                                              << "--since: 01/01/2099 lies after today"
                                              << "kept";
    QTest::addRow("counts, no name list") << words("--counts") << 2 << ""
                                          << "There is no name list in "
                                          << "nolist";
    QTest::addRow("counts since no date") << words("--counts --since soon") << 1 << ""
                                          << "--since: 'soon' is not a date"
                                          << "kept";
    QTest::addRow("history and counts") << words("--history Lists --counts") << 1 << ""
                                        << "give one of --reorder-list, --history and --counts"
                                        << "kept";
    QTest::addRow("since without counts") << words("--reorder-list --since 01/01/2024") << 1 << ""
                                          << "--since goes with --counts"
                                          << "kept";
    QTest::addRow("csv to standard output") << words("--reorder-list --csv -") << 0 << "Pharmacy,Telephone,Email"
                                            << ""
                                            << "whole";
    // Six rows are made, one for each command with --csv or --pdf and an empty file name; each is
    // refused with exit code 1.
    for (const char* command : {"--reorder-list", "--counts", "--history Lists"})
        for (const char* option : {"--csv", "--pdf"})
            QTest::addRow("%s %s empty", command, option)
                << (words(command) << QString::fromLatin1(option) << QString()) << 1 << ""
                << QString::fromLatin1(option) + QStringLiteral(": give a file name or -") << "kept";
    QTest::addRow("help names the program") << words("--help") << 0 << "Usage: dosewick [options]"
                                            << ""
                                            << "data";
    QTest::addRow("version and copyright") << words("--version") << 0 << "Dosewick 2.3.1\nCopyright (C) "
                                           << ""
                                           << "data";
    QTest::addRow("help") << words("--help") << 0 << "--reorder-list"
                          << ""
                          << "data";
    QTest::addRow("version") << words("--version") << 0 << "Dosewick 2.3.1"
                             << ""
                             << "data";
}

void TestCommandLine::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    QFETCH(QString, dataHome);

    // Every row runs in a day-first locale, so the dates in the rows are written day first.
    const Run result = run(arguments, QStringLiteral("en_GB.UTF-8"), dataHome);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(stdoutHas), qPrintable(result.out));
    QVERIFY2(result.err.contains(stderrHas), qPrintable(result.err));
    // Any failure has to say why on standard error.
    if (exitCode != 0)
        QVERIFY(!result.err.isEmpty());
    // A CSV holds rows only: what was checked is said beside it.
    if (arguments.contains(QStringLiteral("--csv")))
        QVERIFY2(!result.out.contains(QStringLiteral("checked")), qPrintable(result.out));
    // Nothing read is never an all-clear.
    if (exitCode == 2)
        QVERIFY(!result.out.contains(QStringLiteral("Nothing needs to be ordered")));
}

void TestCommandLine::plainTextIsTheList_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<DatePattern>("pattern");
    QTest::addRow("day first") << "en_GB.UTF-8" << DatePattern::DayFirst;
    QTest::addRow("month first") << "en_US.UTF-8" << DatePattern::MonthFirst;
}

void TestCommandLine::plainTextIsTheList()
{
    QFETCH(QString, locale);
    QFETCH(DatePattern, pattern);

    // The default fixture data is used, so Cara Lee's unreadable manifest makes the exit code 3.
    const Run result = run({QStringLiteral("--reorder-list"), QStringLiteral("--all")}, locale);
    QCOMPARE(result.exitCode, 3); // Cara Lee's manifest cannot be read
    // The expected text is built in this process with the same library calls over the same folder
    // and day, and --all corresponds to includeGreen, so the output has to match exactly.
    const ReorderOptions options{.today = QDate::currentDate(), .includeGreen = true, .pattern = pattern};
    QCOMPARE(result.out, reorderListText(buildReorderList(dataFolder(), options), pattern));
}

void TestCommandLine::csvAndPdfFiles()
{
    const QString csv = path(QStringLiteral("list.csv"));
    QCOMPARE(run({QStringLiteral("--reorder-list"), QStringLiteral("--csv"), csv}).exitCode, 3);
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    // No includeGreen is set here, matching the absence of --all on the command line.
    QCOMPARE(csvFile.readAll(), reorderListCsv(buildReorderList(
                                    dataFolder(), {.today = QDate::currentDate(), .pattern = DatePattern::DayFirst})));

    const QString pdf = path(QStringLiteral("list.pdf"));
    const Run result = run({QStringLiteral("--reorder-list"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(result.exitCode, 3);
    // The PDF goes to the file, so nothing is written to standard output.
    QVERIFY(result.out.isEmpty());
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.readAll().startsWith("%PDF"));
}

void TestCommandLine::refusesAnythingButAnOrdinaryFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    for (const char* option : {"--csv", "--pdf"}) {
        QTest::addRow("%s onto a device", option) << option << "device"
                                                  << "it is a device or a pipe, not an ordinary file";
        QTest::addRow("%s onto a pipe", option) << option << "pipe"
                                                << "it is a device or a pipe, not an ordinary file";
        QTest::addRow("%s onto a folder", option) << option << "folder"
                                                  << "it is a folder";
    }
}

// As root, a device such as /dev/full would otherwise be replaced by an ordinary file.
void TestCommandLine::refusesAnythingButAnOrdinaryFile()
{
    QFETCH(QString, option);
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString target = dir.filePath(kind);
    // The POSIX calls need the path in the local 8-bit encoding.
    const QByteArray target8 = QFile::encodeName(target);
    if (kind == QLatin1String("device")) {
        if (mknod(target8.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) // what /dev/full is
            QSKIP("Cannot make a device node here (not root)");
    } else if (kind == QLatin1String("pipe")) {
        QVERIFY(mkfifo(target8.constData(), 0644) == 0);
    } else {
        QVERIFY(QDir().mkdir(target));
    }
    struct stat before
    {
    };
    // lstat looks at the node itself, so a replaced or removed target would show up. Unchanged
    // st_mode (type and permissions) and st_rdev (device numbers) show the program left the target
    // as it was.
    QCOMPARE(lstat(target8.constData(), &before), 0);

    const Run result = run({QStringLiteral("--reorder-list"), option, target});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(target + QStringLiteral(" could not be written: ") + why), qPrintable(result.err));
    struct stat after
    {
    };
    QCOMPARE(lstat(target8.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
}

void TestCommandLine::runsBesideAWindowedCopy()
{
    // The lock is held in the same runtime folder the child gets, so the command line has to run
    // while a windowed copy holds the single-instance lock; "whole" makes success exit 0.
    SingleInstance windowed(path(QStringLiteral("run")));
    QVERIFY(windowed.acquire());
    QCOMPARE(run({QStringLiteral("--reorder-list")}, QStringLiteral("en_GB.UTF-8"), QStringLiteral("whole")).exitCode,
             0);
}

void TestCommandLine::standardOutputThatFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("text") << words("--reorder-list");
    QTest::addRow("csv") << words("--reorder-list --csv -");
    QTest::addRow("pdf") << words("--reorder-list --pdf -");
}

// A full disk under standard output is no success.
void TestCommandLine::standardOutputThatFails()
{
    QFETCH(QStringList, arguments);
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("no /dev/full here");
    const Run result =
        run(arguments, QStringLiteral("en_GB.UTF-8"), QStringLiteral("whole"),
            [](QProcess& child, QProcessEnvironment&) { child.setStandardOutputFile(QStringLiteral("/dev/full")); });
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("standard output could not be written")), qPrintable(result.err));
}

// As cron runs it: no runtime folder, the PDF on standard output, nothing said but the PDF.
void TestCommandLine::pdfOnStandardOutputUnderCron()
{
    // The environment is built by hand rather than through run() because the runtime folder is
    // removed entirely, not redirected.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("whole")));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(DOSEWICK_PROGRAM), words("--reorder-list --pdf -"));
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(child.readAllStandardOutput().startsWith("%PDF"));
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardError()), QString());
}

DOSEWICK_TEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
