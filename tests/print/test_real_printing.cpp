// Run by cups_print.sh against a private CUPS scheduler; on its own it skips.
#include "main_window_fixture.h"
#include "platform/qt_desktop.h"
#include "ui/tools/checklist_window.h"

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
#include <QTest>
#include <QTimer>
#include <memory>

using namespace dosewick;

namespace {

const QStringList buttonCaptions = {
    QStringLiteral("Save"),          QStringLiteral("Print"),    QStringLiteral("Exit"),
    QStringLiteral("Clear All"),     QStringLiteral("Settings"), QStringLiteral("Checklist"),
    QStringLiteral("GP Site"),       QStringLiteral("Pharmacy"), QStringLiteral("Contact us"),
    QStringLiteral("Notepad"),       QStringLiteral("Close"),    QStringLiteral("Knowledge Base"),
    QStringLiteral("mouse is over"), // the help line's last words, had it been left on the page
};

QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfPage
{
    int pages = 0;
    QString text;
    QImage image;
    QRect content; // where anything but white was drawn
};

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
};

void TestRealPrinting::printsOnDefaultPrinter()
{
    const QString out = qEnvironmentVariable("DOSEWICK_PDF_OUT");
    if (out.isEmpty())
        QSKIP("run by cups_print.sh with a CUPS-PDF printer as the default");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "no default printer");
    Fixture f;
    QCOMPARE(f.window->manifest().appearance(0).reorderBackground, ReorderBackground::Red);
    QCOMPARE(f.window->manifest().appearance(1).reorderBackground, ReorderBackground::Amber);
    QCOMPARE(f.window->manifest().appearance(2).reorderBackground, ReorderBackground::Green);
    QStringList seen;

    f.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    const PdfPage manifest = readPdf(nextPdf(out, seen));
    checkPage(manifest, {QStringLiteral("Ann Smith"), QStringLiteral("Ramipril")});
    // The page may arrive upright with the picture turned: landscape means the picture runs
    // along the page's long side.
    QVERIFY(!manifest.content.isEmpty());
    QCOMPARE(manifest.content.width() > manifest.content.height(), manifest.image.width() > manifest.image.height());
    QVERIFY(pixelsNear(manifest.image, QColor(255, 0, 0)) > 20);
    QVERIFY(pixelsNear(manifest.image, QColor(255, 128, 0)) > 20);
    QVERIFY(pixelsNear(manifest.image, QColor(0, 255, 0)) > 20);

    ChecklistWindow checklist({QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), f.window->manifest()},
                              f.desktop, DatePattern::DayFirst);
    checklist.show();
    checklist.print();
    checkPage(readPdf(nextPdf(out, seen)), {QStringLiteral("Ann Smith"), QStringLiteral("Ramipril - 5mg"),
                                            QStringLiteral("Other Times"), QStringLiteral("Warfarin - 1mg")});
}

void TestRealPrinting::offersPdfWithoutPrinter()
{
    if (!qEnvironmentVariableIsSet("DOSEWICK_NO_PRINTER"))
        QSKIP("run by cups_print.sh with no printer set up");
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    Fixture f;
    const QString name = QStringLiteral("Ann Smith manifest %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    const QString path = f.main.dir.filePath(name);
    QStringList asked;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            asked << dialog->selectedFiles().value(0);
            // The suggested name, in a folder of the test's own.
            dialog->setDirectory(f.main.dir.path());
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    answer.start(50);
    f.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    answer.stop();

    QCOMPARE(asked.size(), 2);
    QVERIFY(asked[0].startsWith(QStringLiteral("Nothing was printed")));
    QVERIFY2(asked[1].endsWith(u'/' + name), qPrintable(asked[1]));
    checkPage(readPdf(path), {QStringLiteral("Ann Smith"), QStringLiteral("Ramipril")});
    QVERIFY(f.window->findChild<QPushButton*>(QStringLiteral("Command1_2"))->isVisible());
}

QTEST_MAIN(TestRealPrinting)
#include "test_real_printing.moc"
