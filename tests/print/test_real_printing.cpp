// Run by cups_print.sh against a private CUPS scheduler; on its own it skips.
#include "core/reorder_list_text.h"
#include "main_window_fixture.h"
#include "mixed_desktop.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "test_main.h"
#include "ui/reorder/reorder_window.h"
#include "ui/tools/checklist_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/widgets/page_printing.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace dosewick;

namespace {

// Texts that must not appear on a printed page; checkPage fails on any of them.
const QStringList buttonCaptions = {
    QStringLiteral("Save"),          QStringLiteral("Print"),    QStringLiteral("Exit"),
    QStringLiteral("Clear All"),     QStringLiteral("Settings"), QStringLiteral("Checklist"),
    QStringLiteral("GP Site"),       QStringLiteral("Pharmacy"), QStringLiteral("Contact us"),
    QStringLiteral("Notepad"),       QStringLiteral("Close"),    QStringLiteral("Knowledge Base"),
    QStringLiteral("mouse is over"), // the help line's last words, had it been left on the page
};

// Waits up to 60 s and returns standard output as UTF-8. When the process did not exit normally,
// the exit code given back is -1.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the PDF tools report about a file: the page count, the text, and the first page as an
// image.
struct PdfPage
{
    int pages = 0;
    QString text;
    QImage image;
    QRect content; // where anything but white was drawn
};

// pages stays 0 when pdfinfo prints no "Pages:" line, for example on an empty path. With
// -singlefile, pdftoppm writes png + ".png" for the first page only, at 40 dpi.
PdfPage readPdf(const QString& path)
{
    PdfPage page;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
    page.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    page.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QString png = path + QStringLiteral("-page");
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), QStringLiteral("-singlefile"), path, png});
    page.image = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < page.image.height(); ++y)
        for (int x = 0; x < page.image.width(); ++x)
            if (qGray(page.image.pixel(x, y)) < 235)
                page.content |= QRect(x, y, 1, 1);
    return page;
}

// One page with `texts` on it as text and none of the buttons or the help line.
void checkPage(const PdfPage& page, const QStringList& texts)
{
    QCOMPARE(page.pages, 1);
    for (const QString& text : texts)
        QVERIFY2(page.text.contains(text), qPrintable(text + u'\n' + page.text));
    for (const QString& caption : buttonCaptions)
        QVERIFY2(!page.text.contains(caption), qPrintable(caption));
}

// Counts pixels within 40 of the colour in each channel; for red, that means a red channel of 216
// to 255 with green and blue below 40.
int pixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

// The next PDF file the printer writes into `folder`, once it is complete.
QString nextPdf(const QString& folder, QStringList& seen)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 90000) {
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
            const QString path = QDir(folder).filePath(name);
            int exitCode = -1;
            // The comma operator runs pdfinfo and then tests its exit code. Paths already seen are
            // not run again.
            if (seen.contains(path) || (run(QStringLiteral("pdfinfo"), {path}, &exitCode), exitCode != 0))
                continue;
            seen << path;
            return path;
        }
        QTest::qWait(250);
    }
    return {};
}

// A person whose rows are due red, amber and green today, on the real desktop.
QByteArray todaysManifest()
{
    // Today in dd/MM/yyyy, matching DayFirst, so the rows' urgency depends only on their
    // quantities.
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    return " Medication Manifest for,Ann Smith,14/05/1941,R1\r\n"
           "Aspirin,75mg," +
           today +
           ",20,1,1, , ,7,with food,\r\n"
           "Ramipril,5mg," +
           today +
           ",40,1,1, , ,7, ,\r\n"
           "Warfarin,1mg," +
           today + ",400,1,1, , ,7, ,2\r\n";
}

// Prints from each window that prints: the manifest, the checklist, the notepad and the re-order
// list; `before` runs before each, `after` gets what each window told the user.
void printFromEveryWindow(MixedDesktop& desktop, const std::function<void(const QString& what)>& before,
                          const std::function<void(const QString& what, const QStringList& log)>& after)
{
    // One main window opens on today's manifest. Each window is then shown, printed from, and
    // closed in turn.
    MainWindowFixture main(todaysManifest(), &desktop);
    main.open();
    desktop.scripted.setToday(QDate::currentDate());

    before(QStringLiteral("manifest"));
    // The main window's print button.
    main.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    after(QStringLiteral("manifest"), desktop.scripted.takeLog());

    // The checklist works from the manifest as the main window saved it.
    const Manifest saved = main.savedManifest();
    ChecklistWindow checklist({QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), saved}, desktop,
                              DatePattern::DayFirst);
    checklist.show();
    before(QStringLiteral("checklist"));
    checklist.print();
    after(QStringLiteral("checklist"), desktop.scripted.takeLog());
    checklist.close();

    NotepadWindow notepad(main.folders, desktop, QStringLiteral("Ann Smith"), QStringLiteral("Doctor on Monday\n"),
                          FileStamp());
    notepad.show();
    before(QStringLiteral("notes"));
    notepad.print();
    after(QStringLiteral("notes"), desktop.scripted.takeLog());
    notepad.done(QDialog::Accepted);

    // The re-order list reads the same folder the main window wrote to.
    ReorderWindow list(ReorderContext{main.dir.path(), desktop, DatePattern::DayFirst, {}});
    list.show();
    before(QStringLiteral("reorder-list"));
    list.findChild<QPushButton*>(QStringLiteral("print"))->click();
    after(QStringLiteral("reorder-list"), desktop.scripted.takeLog());
    list.close();
}

// Members are built in order: the desktop exists before main is given its address, and window
// refers to main's pointer.
struct Fixture
{
    QtDesktop desktop;
    MainWindowFixture main{todaysManifest(), &desktop};
    std::unique_ptr<MainWindow>& window = main.window;

    Fixture() { main.open(); }
};

} // namespace

class TestRealPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsOnDefaultPrinter();
    void offersPdfWithoutPrinter();
    void whatEachQueueTells_data();
    void whatEachQueueTells();
};

void TestRealPrinting::printsOnDefaultPrinter()
{
    // The folder where the PDF printer writes its files.
    const QString out = qEnvironmentVariable("DOSEWICK_PDF_OUT");
    if (out.isEmpty())
        QSKIP("run by cups_print.sh with a CUPS-PDF printer as the default");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "no default printer");
    Fixture f;
    // The colour checks below need all three urgencies on the page.
    QCOMPARE(f.main.urgency(0), ReorderBackground::Red);
    QCOMPARE(f.main.urgency(1), ReorderBackground::Amber);
    QCOMPARE(f.main.urgency(2), ReorderBackground::Green);
    // Shared by the three prints so each nextPdf waits for a file not seen before.
    QStringList seen;

    f.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    const PdfPage manifest = readPdf(nextPdf(out, seen));
    checkPage(manifest, {QStringLiteral("Ann Smith"), QStringLiteral("Ramipril")});
    // The page may arrive upright with the picture turned: landscape means the picture runs
    // along the page's long side.
    QVERIFY(!manifest.content.isEmpty());
    // Wider content on a wider image, or taller content on a taller image, both mean landscape.
    QCOMPARE(manifest.content.width() > manifest.content.height(), manifest.image.width() > manifest.image.height());
    // More than 20 pixels each of red, orange and green at 40 dpi.
    QVERIFY(pixelsNear(manifest.image, QColor(255, 0, 0)) > 20);
    QVERIFY(pixelsNear(manifest.image, QColor(255, 128, 0)) > 20);
    QVERIFY(pixelsNear(manifest.image, QColor(0, 255, 0)) > 20);

    const Manifest saved = f.main.savedManifest();
    ChecklistWindow checklist({QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), saved}, f.desktop,
                              DatePattern::DayFirst);
    checklist.show();
    checklist.print();
    checkPage(readPdf(nextPdf(out, seen)), {QStringLiteral("Ann Smith"), QStringLiteral("Ramipril - 5mg"),
                                            QStringLiteral("Other Times"), QStringLiteral("Warfarin - 1mg")});

    // The re-order list as the print system takes it: the whole table on its page, To Order too.
    ReorderWindow list(ReorderContext{f.main.dir.path(), f.desktop, DatePattern::DayFirst, {}});
    list.show();
    list.findChild<QPushButton*>(QStringLiteral("print"))->click();
    const PdfPage reorder = readPdf(nextPdf(out, seen));
    QCOMPARE(reorder.pages, 1);
    QStringList expected{QStringLiteral("Re-order List of"), QStringLiteral("Aspirin"), QStringLiteral("page 1 of 1")};
    for (const QString& heading : reorderColumnHeadings())
        expected += heading.split(u' '); // a heading may wrap in its column
    for (const QString& text : expected)
        QVERIFY2(reorder.text.contains(text), qPrintable(text + u'\n' + reorder.text));
}

void TestRealPrinting::offersPdfWithoutPrinter()
{
    if (!qEnvironmentVariableIsSet("DOSEWICK_NO_PRINTER"))
        QSKIP("run by cups_print.sh with no printer set up");
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    Fixture f;
    // The name the save dialog is expected to suggest, with today's date in ISO form.
    const QString name = QStringLiteral("Ann Smith manifest %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    const QString path = f.main.dir.filePath(name);
    QStringList asked;
    {
        // Every modal opened while the driver lives goes through this lambda. A question is
        // answered Yes, and a file dialog is recorded and then accepted in the test's folder.
        ModalDriver<QDialog> answer([&](QDialog& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                asked << box->text();
                box->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                // Empty when nothing is selected, so the name check below fails instead of
                // crashing.
                asked << dialog->selectedFiles().value(0);
                // The suggested name, in a folder of the test's own.
                dialog->setDirectory(f.main.dir.path());
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        f.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    }

    // Exactly two modals: the question first, then the file dialog.
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked[0].startsWith(QStringLiteral("Nothing was printed")));
    QVERIFY2(asked[1].endsWith(u'/' + name), qPrintable(asked[1]));
    checkPage(readPdf(path), {QStringLiteral("Ann Smith"), QStringLiteral("Ramipril")});
    QVERIFY(f.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->isVisible());
}

void TestRealPrinting::whatEachQueueTells_data()
{
    // Each row names the queue suffix, what the user is told, whether a PDF is offered, and which
    // jobs lpstat -W counts and how many are expected.
    QTest::addColumn<QString>("suffix"); // of the queue's name, as cups_print.sh named it
    QTest::addColumn<QString>("told");   // the first words the user is told; empty: nothing
    QTest::addColumn<bool>("offersPdf");
    // Where the four pages went: how many more of the queue's jobs lpstat -W lists.
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("jobs");
    // A working queue prints all four pages and nothing is said.
    QTest::addRow("CUPS-PDF prints") << QString() << QString() << false << "completed" << 4;
    QTest::addRow("stopped") << "Stopped" << PrintTexts::Waiting << false << "not-completed" << 4;
    QTest::addRow("device never answers") << "Unreachable" << PrintTexts::NotReached << false << "not-completed" << 4;
    // A rejecting queue takes no jobs, so the count is 0 and each window offers a PDF.
    QTest::addRow("refuses jobs") << "Rejecting" << PrintTexts::NothingPrinted << true << "all" << 0;
    // Aborted under the scheduler's ErrorPolicy abort-job.
    QTest::addRow("takes the job and fails it") << "Fail" << PrintTexts::NothingPrinted << true << "completed" << 4;
}

// Each window prints on each kind of queue of a private scheduler and is told what became of the
// page: nothing when it printed; that it waits, and why, when it did not; that nothing was printed,
// with a PDF file offered, when the queue would not have it.
void TestRealPrinting::whatEachQueueTells()
{
    const QString prefix = qEnvironmentVariable("DOSEWICK_QUEUES");
    if (prefix.isEmpty())
        QSKIP("run by cups_print.sh with its queues set up");
    QFETCH(QString, suffix);
    QFETCH(QString, told);
    QFETCH(bool, offersPdf);
    QFETCH(QString, which);
    QFETCH(int, jobs);
    const QString queue = prefix + suffix;
    int exitCode = -1;
    // lpadmin -d makes the queue the default, and Qt must then see it as such.
    run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), queue);
    const auto jobsListed = [&] {
        // One line per job in lpstat's output. The difference from jobsBefore gives the jobs these
        // four prints added.
        return run(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"), queue}).count(u'\n');
    };
    const int jobsBefore = jobsListed();

    QTemporaryDir saved;
    MixedDesktop desktop({.printer = true});
    QElapsedTimer timer;
    timer.start();
    printFromEveryWindow(
        desktop,
        [&](const QString& what) {
            // The question and a save path under the temporary folder are scripted only for queues
            // expected to refuse the page.
            if (!offersPdf)
                return;
            desktop.scripted.expectQuestion(PrintTexts::NothingPrinted, Answer::Yes);
            desktop.scripted.setSaveFileAnswer(saved.filePath(what + QStringLiteral(".pdf")));
        },
        [&](const QString& what, const QStringList& log) {
            const QString seen = what + u'\n' + log.join(u'\n');
            if (told.isEmpty()) {
                QVERIFY2(log.isEmpty(), qPrintable(seen));
            } else if (offersPdf) {
                QVERIFY2(desktop.scripted.allQuestionsAsked(), qPrintable(seen));
                // Beep, question, file choice, in that order, with nothing after once the PDF is
                // written.
                QCOMPARE(log.value(0), QStringLiteral("beep"));
                QCOMPARE(log.value(1), QStringLiteral("question: ") + told);
                QVERIFY2(log.value(2).startsWith(QStringLiteral("choose file [Save as PDF]: ")), qPrintable(seen));
                QCOMPARE(log.size(), 3); // the PDF was written: nothing more to say
                QVERIFY2(readPdf(saved.filePath(what + QStringLiteral(".pdf"))).pages >= 1, qPrintable(what));
            } else if (told == PrintTexts::Waiting) {
                // The waiting text has the queue name filled into it.
                QCOMPARE(log, QStringList{QStringLiteral("message: ") + told.arg(queue)});
                QCOMPARE(desktop.scripted.lastMessage().icon, MessageIcon::Information);
            } else {
                // Why, as the scheduler tells it for the printer: lpstat's line under it.
                const QString says = run(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-p"), queue})
                                         .section(u'\n', 1, 1)
                                         .trimmed();
                QVERIFY2(!says.isEmpty(), qPrintable(seen));
                // The message must be exactly the text built from a Delayed outcome, with this
                // queue and that reason.
                QCOMPARE(log, QStringList{QStringLiteral("message: ") +
                                          notReachedText({PrintResult::Outcome::Delayed, queue, says})});
                QCOMPARE(desktop.scripted.lastMessage().icon, MessageIcon::Warning);
            }
        });
    qInfo("%s: %lld ms for four printouts", qPrintable(queue), timer.elapsed());
    // Counted before the jobs are cancelled.
    QCOMPARE(jobsListed() - jobsBefore, jobs);
    // Removes every job left on the queue once it has been counted.
    run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
}

DOSEWICK_TEST_MAIN(TestRealPrinting)
#include "test_real_printing.moc"
