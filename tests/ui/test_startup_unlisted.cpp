// At start, a person's folder that no name on the list names is offered back, and deleted only
// when the carer says so, once its files are kept in the history.
#include "core/file_stamp.h"
#include "core/history.h"
#include "fixture_support.h"
#include "modal_driver.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/person/unlisted_folder_texts.h"
#include "ui/startup/startup_sequence.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

// Eve Moss's manifest: a header line naming her and one Aspirin row. The test compares bytes
// against it to show two things: her manifest is untouched when the folder stays, and it is copied
// whole into the history when the folder is deleted.
const QByteArray eveManifest = " Medication Manifest for,Eve Moss,,\r\nAspirin,75mg,01/12/2026,28,1,,,,7,,\r\n";

// Plays Start, then notes the names the main window offers and leaves through Exit.
struct Carer
{
    // Object names of every top-level window the driver handled, in the order they opened; the
    // tests expect only the splash and then the main window.
    QStringList windows;
    // The main window's Nameheader entries from the second one on; the first entry is skipped, so
    // this holds only the names as listed.
    QStringList names;
    // Called for each top-level window that opens. The click goes through a zero-delay single
    // shot, so it runs from the event loop after this handler has returned rather than inside it.
    // Exit on the main window is what lets the sequence's run return.
    ModalDriver<QWidget> driver{[this](QWidget& top) {
                                    windows << top.objectName();
                                    const char* button = "Command1"; // Start, Close
                                    if (top.objectName() == "frmmain"_L1) {
                                        auto* selector = top.findChild<QComboBox*>(u"Nameheader"_s);
                                        for (int i = 1; i < selector->count(); ++i)
                                            names << selector->itemText(i);
                                        button = "Command1_3"; // Exit
                                    }
                                    QTimer::singleShot(0, top.findChild<QPushButton*>(QLatin1String(button)),
                                                       &QPushButton::click);
                                },
                                LeftOpen::Leave};
};

} // namespace

// The private slots are QTest's test functions, each *_data slot supplying the rows for the slot
// of the same name.
class TestStartupUnlisted : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offeredBack_data();
    void offeredBack();
    void offeredBackIntoAUtf8List_data();
    void offeredBackIntoAUtf8List();
};

// Each row describes one start. It gives the list's bytes, a file to place beside the list, the
// answers in the order the questions come, the names the main window should show, and whether Eve
// Moss's folder should still exist afterwards.
void TestStartupUnlisted::offeredBack_data()
{
    QTest::addColumn<QByteArray>("list"); // empty: none, the first use
    QTest::addColumn<QString>("beside");  // a file beside the list
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("names"); // the main window's
    QTest::addColumn<bool>("folderKept");
    using A = Answer;
    const QByteArray ann = "Ann Smith\r\n";
    const QStringList annOnly{u"Ann Smith"_s};
    const QStringList both{u"Ann Smith"_s, u"Eve Moss"_s};
    // Yes to the first question puts her back. Both names are shown, the folder stays and the list
    // gains her line.
    QTest::addRow("put back") << ann << QString() << QList<int>{int(A::Yes)} << both << true;
    // No to putting her back, then Yes to the Remove question, deletes the folder. Only Ann Smith
    // is shown.
    QTest::addRow("deleted") << ann << QString() << QList<int>{int(A::No), int(A::Yes)} << annOnly << false;
    // No to both questions leaves her folder in place and her name off the list.
    QTest::addRow("left to the next start")
        << ann << QString() << QList<int>{int(A::No), int(A::No)} << annOnly << true;
    // Cancel ends it after the first question: only one answer is scripted, and every scripted
    // question must be asked.
    QTest::addRow("not now") << ann << QString() << QList<int>{int(A::Cancel)} << annOnly << true;
    // With no list and no Ann Smith folder, Yes writes a list that holds Eve Moss alone.
    QTest::addRow("first use: put back") << QByteArray() << QString() << QList<int>{int(A::Yes)}
                                         << QStringList{u"Eve Moss"_s} << true;
    // With a conflict copy of the list beside it, no answer is scripted, so no question may be
    // asked at all. Eve stays unlisted and her folder stays.
    QTest::addRow("a conflict copy of the list")
        << ann << u"userlist (conflicted copy 2026-12-13 101010).qdx"_s << QList<int>() << annOnly << true;
}

void TestStartupUnlisted::offeredBack()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, beside);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, names);
    QFETCH(bool, folderKept);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"data"_s);
    // Ann Smith's folder exists only when a list names her, so on first use Eve Moss's folder is
    // the only person's folder.
    if (!list.isEmpty())
        QDir().mkpath(data + u"/Ann Smith"_s);
    QDir().mkpath(data + u"/Eve Moss"_s);
    // A dot-folder that is never offered: no row scripts a question for it, and the kept cases
    // check that the log holds only the scripted questions.
    QDir().mkpath(data + u"/.stfolder"_s);
    if (!list.isEmpty())
        putFile(data + u"/userlist.qdx"_s, list);
    // The file beside the list holds the same bytes as the list itself.
    if (!beside.isEmpty())
        putFile(data + u'/' + beside, list);
    // Two files in her folder: the offer describes them as medication and details, and a deletion
    // keeps two versions.
    putFile(data + u"/Eve Moss/medics.qdx"_s, eveManifest);
    putFile(data + u"/Eve Moss/settings.qdx"_s, "\r\nEve Moss,,,\r\n0\r\n,,,,,\r\n,,,,\r\n");

    using namespace UnlistedFolderTexts;
    ScriptedDesktop desktop;
    // The expected offer is a fixed question followed by WhyAtStart, filled with the name and the
    // files found. The next check ties that fixed opening to PutBack's own text.
    const QString offer = u"Put Eve Moss back on the list?"_s +
                          WhyAtStart.arg(u"Eve Moss"_s, u"these files in it: medication, details"_s);
    QVERIFY(offer.startsWith(PutBack.arg(u"Eve Moss"_s)));
    // The first scripted question is the offer and every later one is Remove's. ScriptedDesktop
    // gives the answers in order.
    for (int i = 0; i < answers.size(); ++i)
        desktop.expectQuestion(i == 0 ? offer : Remove.arg(u"Eve Moss"_s), Answer(answers.at(i)));
    // Declared outside the factory so the History outlives it. The Folders returned keep only
    // history.get(), which must stay valid for the whole run.
    std::unique_ptr<History> history;
    StartupSequence sequence(
        desktop,
        [&] {
            history = std::make_unique<History>(data, dir.filePath(u"history"_s));
            return Folders(data, history.get());
        },
        DatePattern::DayFirst);
    // Built before run so its driver is in place when the splash opens.
    Carer carer;
    sequence.run();

    QVERIFY(desktop.allQuestionsAsked());
    QCOMPARE(carer.windows, (QStringList{u"frmSplash"_s, u"frmmain"_s}));
    QCOMPARE(carer.names, names);
    QCOMPARE(QFileInfo::exists(data + u"/Eve Moss"_s), folderKept);
    const QStringList log = desktop.log();
    if (folderKept) {
        QCOMPARE(fileBytes(data + u"/Eve Moss/medics.qdx"_s), eveManifest);
        // In the kept cases the log holds only the questions, one per answer, with no message
        // after them.
        QCOMPARE(log.size(), answers.size());
    } else {
        // Deleted only once kept, and the carer told where.
        const std::vector<KeptVersion> kept = History(data, dir.filePath(u"history"_s)).versions(u"Eve Moss"_s);
        QCOMPARE(kept.size(), 2u);
        const auto manifest =
            std::find_if(kept.begin(), kept.end(), [](const KeptVersion& v) { return v.file == "medics.qdx"_L1; });
        QVERIFY(manifest != kept.end());
        QCOMPARE(fileBytes(manifest->path), eveManifest);
        QCOMPARE(log.last(), u"message: The folder Eve Moss was deleted. Its files are kept in "_s +
                                 QDir::toNativeSeparators(dir.filePath(u"history/Eve Moss"_s)));
    }
    // Her name is appended to the list as one CRLF line only when she is shown. Every other row
    // leaves the list byte for byte as it was.
    if (names.contains(u"Eve Moss"_s))
        QCOMPARE(fileBytes(data + u"/userlist.qdx"_s), list + "Eve Moss\r\n");
    else
        QCOMPARE(fileBytes(data + u"/userlist.qdx"_s), list);
}

// A name list another program saved as UTF-8 is named at start, once; a folder whose name has a
// letter beyond A to Z goes back on it only when the carer says so, the same letter that the other
// program wrote as two bytes written as one.
void TestStartupUnlisted::offeredBackIntoAUtf8List_data()
{
    // Both rows answer Yes to the offer first; this column answers the question that follows it.
    QTest::addColumn<int>("answer"); // to writing Windows-1252 into the list
    QTest::addRow("Yes: put back") << int(Answer::Yes);
    QTest::addRow("No: the list as it was") << int(Answer::No);
}

void TestStartupUnlisted::offeredBackIntoAUtf8List()
{
    QFETCH(int, answer);
    QTemporaryDir dir;
    const QString data = dir.filePath(u"data"_s);
    const QString zoe = u"Zo\u00eb Adams"_s; // as the other program named the folder
    QDir().mkpath(data + u"/Ann Smith"_s);
    QDir().mkpath(data + u'/' + zoe);
    // The list names Zoë Adams with her letter as two bytes. Read through the code page those
    // become two characters, so the line does not match her folder's name and the folder counts as
    // unlisted.
    const QByteArray list = "Ann Smith\r\nZo\xC3\xAB Adams\r\n";
    putFile(data + u"/userlist.qdx"_s, list);
    // Only a settings file, so the offer names just details.
    putFile(data + u'/' + zoe + u"/settings.qdx"_s, "\r\nZoe Adams,,,\r\n0\r\n,,,,,\r\n,,,,\r\n");

    using namespace UnlistedFolderTexts;
    const QString listPath = QDir::toNativeSeparators(data + u"/userlist.qdx"_s);
    const QString offer = PutBack.arg(zoe) + WhyAtStart.arg(zoe, u"these files in it: details"_s);
    ScriptedDesktop desktop;
    desktop.expectQuestion(offer, Answer::Yes);
    // After Yes to the offer, the list's UTF-8 bytes bring a second question about writing the
    // list in Windows-1252.
    desktop.expectQuestion(reEncodeQuestion(listPath), Answer(answer));
    StartupSequence sequence(
        desktop, [&] { return Folders(data); }, DatePattern::DayFirst);
    Carer carer;
    sequence.run();

    QVERIFY(desktop.allQuestionsAsked());
    const QString misread = u"Zo\u00c3\u00ab Adams"_s; // the list's own line, through the code page
    // The log must be exactly these entries: the UTF-8 warning, the offer, a beep and the
    // re-encode question.
    QStringList told{u"message: "_s + writtenAsUtf8Warning(listPath), u"question: "_s + offer, u"beep"_s,
                     u"question: "_s + reEncodeQuestion(listPath)};
    if (answer == int(Answer::Yes)) {
        // Yes keeps the misread line as it is and appends her name with the letter as a single
        // byte, so the main window shows both spellings.
        QCOMPARE(carer.names, (QStringList{u"Ann Smith"_s, misread, zoe}));
        QCOMPARE(fileBytes(data + u"/userlist.qdx"_s), list + "Zo\xEB Adams\r\n");
    } else {
        // No adds a message that she was left off the list, and the list's bytes stay unchanged.
        told << u"message: "_s + LeftOffList.arg(zoe, listPath);
        QCOMPARE(carer.names, (QStringList{u"Ann Smith"_s, misread}));
        QCOMPARE(fileBytes(data + u"/userlist.qdx"_s), list);
    }
    QCOMPARE(desktop.log(), told);
}

DOSEWICK_TEST_MAIN(TestStartupUnlisted)
#include "test_startup_unlisted.moc"
