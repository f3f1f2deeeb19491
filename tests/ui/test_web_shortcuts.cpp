/*
 * Checks which address the main window's web buttons hand to the desktop, or what it says instead.
 * personSites writes a person's settings file, and optionally one in the data folder, picks a
 * selector entry and clicks the GP or pharmacy button. It compares the desktop log and checks that
 * the working folder did not move. contactUs writes or omits sitefile.qdx, clicks Command1_10 and
 * compares the messages and the opened address.
 */
#include "core/file_stamp.h"
#include "test_main.h"
#include "tools_fixture.h"
#include "ui/tools/tools_texts.h"

using namespace dosewick;

namespace {

// Details with the given surgery and pharmacy web sites.
QByteArray details(const QByteArray& surgery, const QByteArray& pharmacy)
{
    // Builds CRLF lines: an empty first line, the person's line, a 0 line, then the surgery's line
    // and the pharmacy's line, each ending with its web site; only those two site fields vary
    // between rows.
    return "\r\nAnn Smith,14/05/1941,R1,AB1 2CD\r\n0\r\nDr Jones,Castle Surgery,AB1 2CE,01234,gp@example.org," +
           surgery + "\r\nHigh Street,AB1 2CF,05678,chem@example.org," + pharmacy + "\r\n";
}

// The refusal a row expects when no usable address is found; refused rows expect a beep before it.
const QString setInSettings = QStringLiteral("message: Please set the website address in the Settings first");

} // namespace

class TestWebShortcuts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void personSites_data();
    void personSites();
    void contactUs_data();
    void contactUs();
};

void TestWebShortcuts::personSites_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("annDetails");
    QTest::addColumn<QByteArray>("dataFolderDetails");
    QTest::addColumn<QStringList>("log");
    const QByteArray both = details("www.castlesurgery.example", "https://highstreet.example/");
    const QStringList refused{QStringLiteral("beep"), setInSettings};
    QTest::addRow("GP Site") << 1 << "Command1_8" << both << QByteArray()
                             << QStringList{QStringLiteral("open: www.castlesurgery.example")};
    QTest::addRow("Pharmacy") << 1 << "Command1_9" << both << QByteArray()
                              << QStringList{QStringLiteral("open: https://highstreet.example/")};
    // A site field that still holds the text "Web Site Address" is refused just like an empty one.
    QTest::addRow("surgery box holds its prompt")
        << 1 << "Command1_8" << details("Web Site Address", "x") << QByteArray() << refused;
    QTest::addRow("empty pharmacy") << 1 << "Command1_9" << details("x", "") << QByteArray() << refused;
    // Only Ann's settings file is written, so entry 2 selects a person with no details file.
    QTest::addRow("no details file") << 2 << "Command1_8" << both << QByteArray() << refused;
    // Entries 0 and -1 differ: -1 (no entry chosen) falls back to the data folder's details, while
    // entry 0, "Add Name", is refused even when those details hold an address.
    QTest::addRow("no person, none in the data folder") << -1 << "Command1_9" << both << QByteArray() << refused;
    QTest::addRow("no person, details in the data folder")
        << -1 << "Command1_9" << both << details("x", "www.datafolder.example")
        << QStringList{QStringLiteral("open: www.datafolder.example")};
    QTest::addRow("Add Name") << 0 << "Command1_8" << both << details("www.datafolder.example", "x") << refused;
}

void TestWebShortcuts::personSites()
{
    QFETCH(int, entry);
    QFETCH(QString, button);
    QFETCH(QByteArray, annDetails);
    QFETCH(QByteArray, dataFolderDetails);
    QFETCH(QStringList, log);
    ToolsFixture f;
    f.write(QStringLiteral("Ann Smith/settings.qdx"), annDetails);
    if (!dataFolderDetails.isEmpty())
        f.write(QStringLiteral("settings.qdx"), dataFolderDetails);
    f.open();
    // A positive entry is chosen through select; 0 and -1 are set directly on the selector's
    // index.
    if (entry > 0)
        f.select(entry);
    else
        nameSelector(*f.window).setCurrentIndex(entry);
    const QString working = f.folders.workingFolder();
    f.click(button);
    QCOMPARE(f.desktop.takeLog(), log);
    // Reading the details as the settings window would moves no folder.
    QCOMPARE(f.folders.workingFolder(), working);
}

void TestWebShortcuts::contactUs_data()
{
    QTest::addColumn<QByteArray>("sitefile"); // empty: no file
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("utf8"); // named in a warning first
    const QString builtIn = builtInContactAddress();
    // "no file" and "empty file" both have empty content; only present decides whether the file is
    // written.
    QTest::addRow("no file") << QByteArray() << false << builtIn << false;
    QTest::addRow("empty file") << QByteArray() << true << builtIn << false;
    // Only the first line is used and its commas are kept; a blank first line falls back to the
    // built-in address even when a later line holds one.
    QTest::addRow("two lines") << QByteArray("https://carers.example/write,to,us\r\nanything\r\n") << true
                               << QStringLiteral("https://carers.example/write,to,us") << false;
    QTest::addRow("blank first line") << QByteArray("\r\nhttps://later.example\r\n") << true << builtIn << false;
    // Read as always, through the code page.
    QTest::addRow("saved as UTF-8") << QByteArray("https://carers.example/caf\xC3\xA9\r\n") << true
                                    << QStringLiteral("https://carers.example/caf\u00c3\u00a9") << true;
}

void TestWebShortcuts::contactUs()
{
    QFETCH(QByteArray, sitefile);
    QFETCH(bool, present);
    QFETCH(QString, opened);
    QFETCH(bool, utf8);
    ToolsFixture f;
    if (present)
        f.write(QStringLiteral("sitefile.qdx"), sitefile);
    f.open();
    f.click(QStringLiteral("Command1_10"));
    QStringList told{QStringLiteral("message: You will  be taken to our web site from where you can send us a "
                                    "message."),
                     QStringLiteral("open: ") + opened};
    // When the file reads as UTF-8, a warning naming it by its native path comes before the usual
    // two lines.
    if (utf8)
        told.prepend(QStringLiteral("message: ") +
                     writtenAsUtf8Warning(QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("sitefile.qdx")))));
    QCOMPARE(f.desktop.takeLog(), told);
}

DOSEWICK_TEST_MAIN(TestWebShortcuts)
#include "test_web_shortcuts.moc"
