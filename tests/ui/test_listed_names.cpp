// Every line of the name list is accounted for: a usable name is a person everywhere, any other
// is named at start and on a line of every form of the re-order list, and is never a path.
#include "core/history.h"
#include "core/listed_names.h"
#include "core/program_state.h"
#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "core/text_file.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/main/main_window.h"
#include "ui/startup/listed_names_review.h"
#include "ui/startup/main_window_wiring.h"
#include "ui/startup/startup_texts.h"
#include "ui/widgets/person_selector.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace Qt::StringLiterals;

namespace {

// Enough Aspirin to last until 16/03/2024: red ever since.
QByteArray manifestOf(const QByteArray& medication)
{
    return " Medication Manifest for,x,,\r\n" + medication + ",75mg,01/03/2024,30,2, , , ,7,,\r\n";
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a PDF says, as text.
QString pdfText(const QString& pdf)
{
    QProcess reader;
    reader.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class TestListedNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNameAccountedFor_data();
    void everyNameAccountedFor();
    void blanksTidiedAtStart_data();
    void blanksTidiedAtStart();

private:
    Run run(const QString& home, const QStringList& arguments) const;
};

Run TestListedNames::run(const QString& home, const QStringList& arguments) const
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    environment.insert(u"XDG_STATE_HOME"_s, home + u"/state"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home);
    environment.insert(u"LC_ALL"_s, u"en_GB.UTF-8"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(DOSEWICK_PROGRAM), arguments);
    if (!child.waitForFinished(60000))
        return {};
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAllStandardOutput()};
}

void TestListedNames::everyNameAccountedFor_data()
{
    QTest::addColumn<QByteArray>("line"); // as written in the name list, Windows-1252
    QTest::addColumn<QString>("shown");
    // "manifest", "folder" (no manifest), "kept" (manifest gone, versions kept), "unreadable",
    // "blocked" (no manifest, and a file where the history's folder would be)
    QTest::addColumn<QString>("files");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("listLine"); // the list's line instead of the person's medication
    QTest::addColumn<int>("exitCode");

    using namespace ReorderTexts;
    const QString notUsable = NameNotUsable;
    QTest::addRow("hyphen") << "Anne-Marie Dunn"_ba << u"Anne-Marie Dunn"_s << u"manifest"_s << true << QString() << 0;
    QTest::addRow("apostrophe") << "Pat O'Brien"_ba << u"Pat O'Brien"_s << u"manifest"_s << true << QString() << 0;
    QTest::addRow("diaeresis") << "Zo\xEB Adams"_ba << u"Zo\u00EB Adams"_s << u"manifest"_s << true << QString() << 0;
    QTest::addRow("the word for the lists") << "Lists"_ba << u"Lists"_s << u"manifest"_s << true << QString() << 0;
    QTest::addRow("parent folder") << "../etc"_ba << u"../etc"_s << u"manifest"_s << false
                                   << notUsable.arg(ListedNameTexts::LeadingDot) << 3;
    QTest::addRow("the history's folder")
        << ".history"_ba << u".history"_s << u"manifest"_s << false << notUsable.arg(ListedNameTexts::LeadingDot) << 3;
    QTest::addRow("control character") << "Ann\aSmith"_ba << u"Ann<U+0007>Smith"_s << u"manifest"_s << false
                                       << notUsable.arg(ListedNameTexts::Control.arg(u"<U+0007>"_s)) << 3;
    QTest::addRow("blank at the end") << "Ann Smith "_ba << u"Ann Smith "_s << u"manifest"_s << false
                                      << notUsable.arg(ListedNameTexts::BlankAtEnd) << 3;
    QTest::addRow("folder without a manifest")
        << "Eve Moss"_ba << u"Eve Moss"_s << u"folder"_s << true << NoMedication << 0;
    QTest::addRow("manifest gone, versions kept")
        << "Dan Moss"_ba << u"Dan Moss"_s << u"kept"_s << true << ManifestMissing.arg(u"01/03/2024"_s) << 3;
    QTest::addRow("no manifest, history unreadable")
        << "Eve Moss"_ba << u"Eve Moss"_s << u"blocked"_s << true << NoMedicationUnchecked << 3;
    QTest::addRow("unreadable manifest") << "Cy Lee"_ba << u"Cy Lee"_s << u"unreadable"_s << true
                                         << ManifestUnreadable + u"Cannot open medics.qdx: "_s << 3;
}

void TestListedNames::everyNameAccountedFor()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QFETCH(QString, files);
    QFETCH(bool, usable);
    QFETCH(QString, listLine);
    QFETCH(int, exitCode);
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");

    // The person's files where the name would lead, whether or not it is a path of the data folder:
    // what is there must never be read unless the name is usable.
    QTemporaryDir home;
    const QString data = home.filePath(u"data/Dosewick"_s);
    const QString name = decodeText(line);
    const QString folder = data + u'/' + name;
    QVERIFY(QDir().mkpath(folder));
    {
        QFile list(data + u"/userlist.qdx"_s);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(line + "\r\n");
    }
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QByteArray medication = usable ? "Aspirin" : "Escaped";
    if (files == u"unreadable")
        QVERIFY(QDir().mkpath(folder + u"/medics.qdx"_s));
    else if (files == u"blocked") {
        QVERIFY(QDir().mkpath(home.filePath(u"state/Dosewick"_s)));
        put(home.filePath(u"state/Dosewick/history"_s), {});
    } else if (files != u"folder")
        put(folder + u"/medics.qdx"_s, manifestOf(medication));
    if (files == u"kept") {
        History history(data, home.filePath(u"state/Dosewick/history"_s),
                        [] { return QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC); });
        QVERIFY(saveFileAtomically(folder + u"/medics.qdx"_s, manifestOf("Paracetamol"), &history).ok());
        QVERIFY(QFile::remove(folder + u"/medics.qdx"_s));
    }

    // The selector.
    {
        Folders folders(data);
        ProgramState program;
        ScriptedDesktop desktop;
        const std::unique_ptr<MainWindow> window =
            buildMainWindow(folders, program, desktop, DatePattern::DayFirst, [] {});
        QStringList entries;
        for (int entry = 1; entry < window->personSelector().entryCount(); ++entry)
            entries << window->personSelector().entryText(entry);
        QCOMPARE(entries, usable ? QStringList{shown} : QStringList());
    }

    // The message at start, naming what the selector leaves out. The line with a blank at its end
    // is first offered its tidied name (its own test); here the carer says No.
    {
        ScriptedDesktop desktop;
        if (const QString tidied = tidiedPersonName(name); !tidied.isEmpty())
            desktop.expectQuestion(StartupTexts::TidyNameQuestion.arg(name, unusableNameReason(name), tidied),
                                   Answer::No);
        reviewListedNames(desktop, Folders(data));
        const QString said = desktop.log().filter(u"message"_s).join(u'\n');
        QCOMPARE(said.contains(u'"' + shown + u'"'), !usable);
        if (!usable)
            QVERIFY2(said.contains(unusableNameLine(name)), qPrintable(said));
    }

    // The list as text, CSV and PDF, each with its exit code.
    const Run text = run(home.path(), {u"--reorder-list"_s});
    const QString csvPath = home.filePath(u"list.csv"_s);
    const Run csvRun = run(home.path(), {u"--reorder-list"_s, u"--csv"_s, csvPath});
    const QString pdfPath = home.filePath(u"list.pdf"_s);
    const Run pdfRun = run(home.path(), {u"--reorder-list"_s, u"--pdf"_s, pdfPath});
    QFile csvFile(csvPath);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(csvFile.readAll());
    const QString pdf = pdfText(pdfPath);
    const QString out = QString::fromUtf8(text.out);
    QCOMPARE(text.exitCode, exitCode);
    QCOMPARE(csvRun.exitCode, exitCode);
    QCOMPARE(pdfRun.exitCode, exitCode);

    const QString said = listLine.isEmpty() ? u"Aspirin"_s : listLine;
    QVERIFY2(out.contains(u"- "_s + shown + u": "_s + said), qPrintable(out));
    QVERIFY2(csv.contains(u"No pharmacy given,,,"_s + csvTextField(shown) + u',') && csv.contains(said),
             qPrintable(csv));
    const QString printed = pdf.simplified();
    QVERIFY2(printed.contains(shown.simplified()) && printed.contains(said), qPrintable(printed));

    // The count check reads every listed person too, and names what it could not read; without its
    // history it has nothing to check.
    const Run counts = run(home.path(), {u"--counts"_s});
    QCOMPARE(counts.exitCode, files == u"blocked" ? 2 : !usable || files == u"unreadable" ? 3 : 0);

    // Nothing where a name that is not usable would lead, and no path of this computer.
    for (const QString& form : {out, csv, printed}) {
        QVERIFY(!form.contains(u"Escaped"_s));
        QVERIFY(!form.contains(home.path()));
    }
}

void TestListedNames::blanksTidiedAtStart_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("odd");     // the listed name with its blanks
    QTest::addColumn<QString>("blocker"); // "folder" or "versions" of the tidied name already there
    QTest::addColumn<int>("answer");      // -1: not asked
    QTest::addColumn<bool>("renamed");
    QTest::addRow("blank at the end, Yes")
        << "Ann Smith \r\nBob\r\n"_ba << u"Ann Smith "_s << QString() << int(Answer::Yes) << true;
    QTest::addRow("blank at the start, No")
        << " Ann Smith\r\nBob\r\n"_ba << u" Ann Smith"_s << QString() << int(Answer::No) << false;
    QTest::addRow("two blanks together, Yes")
        << "Bob\r\nAnn  Smith\r\n"_ba << u"Ann  Smith"_s << QString() << int(Answer::Yes) << true;
    QTest::addRow("the tidied name is listed")
        << "Ann Smith \r\nAnn Smith\r\n"_ba << u"Ann Smith "_s << QString() << -1 << false;
    QTest::addRow("a folder of the tidied name")
        << "Ann Smith \r\n"_ba << u"Ann Smith "_s << u"folder"_s << int(Answer::Yes) << false;
    QTest::addRow("versions of the tidied name")
        << "Ann Smith \r\n"_ba << u"Ann Smith "_s << u"versions"_s << int(Answer::Yes) << false;
}

// The line, the person's folder and the versions are renamed together, or nothing is; a name not
// renamed that cannot be a person is then named with the others.
void TestListedNames::blanksTidiedAtStart()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, odd);
    QFETCH(QString, blocker);
    QFETCH(int, answer);
    QFETCH(bool, renamed);
    const QString tidied = u"Ann Smith"_s;
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_s);
    const QString kept = home.filePath(u"history"_s);
    QVERIFY(QDir().mkpath(data + u'/' + odd));
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put(data + u"/userlist.qdx"_s, list);
    put(data + u'/' + odd + u"/medics.qdx"_s, "hers");
    // A version kept by an earlier copy, which took any listed name for a folder.
    put(kept + u'/' + odd + u"/medics.qdx/20240301T120000000"_s, "earlier");
    if (blocker == u"folder")
        QVERIFY(QDir().mkpath(data + u'/' + tidied));
    if (blocker == u"versions")
        put(kept + u'/' + tidied + u"/medics.qdx/20240201T120000000"_s, "someone else's");
    History history(data, kept);

    ScriptedDesktop desktop;
    const QString question = StartupTexts::TidyNameQuestion.arg(
        odd, isUsablePersonName(odd) ? StartupTexts::BlanksTogether : unusableNameReason(odd), tidied);
    if (answer >= 0)
        desktop.expectQuestion(question, Answer(answer));
    reviewListedNames(desktop, Folders(data, &history));

    const QString now = renamed ? tidied : odd;
    QByteArray after = list;
    if (renamed)
        after.replace(odd.toLatin1(), tidied.toLatin1());
    QCOMPARE(fileBytes(data + u"/userlist.qdx"_s), after);
    QCOMPARE(fileBytes(data + u'/' + now + u"/medics.qdx"_s), "hers"_ba);
    QCOMPARE(QFileInfo::exists(data + u'/' + odd), !renamed);
    const History reread(data, kept);
    QCOMPARE(fileBytes(kept + u'/' + now + u"/medics.qdx/20240301T120000000"_s), "earlier"_ba);
    if (renamed)
        QCOMPARE(reread.versions(tidied).size(), 1u);
    QStringList told = desktop.log().filter(u"message"_s);
    if (!blocker.isEmpty())
        QVERIFY2(!told.isEmpty() &&
                     told.takeFirst().startsWith(u"message: "_s + StartupTexts::NotRenamed.arg(odd, QString())),
                 qPrintable(desktop.log().join(u'\n')));
    // Only a name that is still not usable is named.
    QCOMPARE(told.join(u'\n').contains(u'"' + odd + u'"'), !renamed && !isUsablePersonName(odd));
}

DOSEWICK_TEST_MAIN(TestListedNames)
#include "test_listed_names.moc"
