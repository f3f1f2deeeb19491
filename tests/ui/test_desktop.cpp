/*
 * Checks how QtDesktop deals with the system: keeping freed memory under glibc, the title, icon
 * and default button of its message boxes, Escape on a question, which addresses it hands to the
 * desktop, and writing PDFs. AddressCatcher is registered as the desktop's URL handler for every
 * scheme tried, so opened addresses are recorded instead of launched. The PDF test runs three
 * kinds of printout, each with and without a full disk. The full-disk rows need root to mount a
 * small tmpfs and skip otherwise; they check that a failed write leaves the old file and the
 * directory listing untouched.
 */
#include "fault_tools.h"
#include "modal_driver.h"
#include "platform/memory.h"
#include "platform/qt_desktop.h"
#include "test_main.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <sys/stat.h>

using namespace dosewick;

// Stands in for the desktop's browser and mail program.
class AddressCatcher : public QObject
{
    Q_OBJECT

public:
    // Every address passed to open, in order, as text; it is compared whole, so a stray or
    // reordered address fails the test.
    QStringList opened;

public Q_SLOTS:
    // QDesktopServices calls this by the slot name "open", so it must stay a slot taking const
    // QUrl&.
    void open(const QUrl& url) { opened << url.toString(); }
};

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freedMemoryIsKeptWithGlibc();
    void messageBoxTitleIconAndDefault();
    void escapeOnAQuestionMeansNo();
    void onlyWebAndMailAddressesAreOpened();
    void pdfIsWrittenWholeOrNotAtAll_data();
    void pdfIsWrittenWholeOrNotAtAll();
};

namespace {

// Gives an empty array when the file cannot be opened, which never equals the non-empty old
// contents.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The program asks this at start; a check that never held once made it do nothing at all.
void TestDesktop::freedMemoryIsKeptWithGlibc()
{
#if defined(__GLIBC__)
    QVERIFY(keepFreedMemoryForReuse());
#else
    QSKIP("not glibc: the C library keeps its own limits");
#endif
}

void TestDesktop::messageBoxTitleIconAndDefault()
{
    QtDesktop desktop;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    // Reads the box before clicking Yes; the default button may be null, hence the guard.
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        icon = box->icon();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Yes)->click();
    });
    const Answer answer = desktop.askYesNo(QStringLiteral("Save?"));
    QCOMPARE(answer, Answer::Yes);
    QCOMPARE(title, QStringLiteral("Dosewick"));
    QCOMPARE(icon, QMessageBox::Question);
    // contains rather than equality allows for a mnemonic marker in the button text, such as
    // "&Yes".
    QVERIFY(defaultButton.contains(QStringLiteral("Yes")));

    onNextModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        box->accept();
    });
    desktop.inform(QStringLiteral("Saved"), QStringLiteral("Quit"));
    QCOMPARE(title, QStringLiteral("Quit"));
}

void TestDesktop::escapeOnAQuestionMeansNo()
{
    QtDesktop desktop;
    // Escape is sent to the box itself; the answer must come back as No, not Yes or a third value.
    onNextModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(desktop.askYesNo(QStringLiteral("Save?")), Answer::No);
}

void TestDesktop::onlyWebAndMailAddressesAreOpened()
{
    AddressCatcher catcher;
    // File and ftp get the catcher too, so any address openAddress let through would be recorded;
    // the expected list then proves openAddress refused them itself.
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    QtDesktop desktop;
    desktop.openAddress(QStringLiteral("www.example.org/surgery"));
    desktop.openAddress(QStringLiteral("mailto:gp@example.org"));
    desktop.openAddress(QStringLiteral("file:///etc/passwd"));
    desktop.openAddress(QStringLiteral("ftp://example.org/x"));
    desktop.openAddress(QStringLiteral("/usr/bin/xterm"));
    QCOMPARE(catcher.opened,
             (QStringList{QStringLiteral("http://www.example.org/surgery"), QStringLiteral("mailto:gp@example.org")}));
}

void TestDesktop::pdfIsWrittenWholeOrNotAtAll_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<bool>("fullDisk");
    const Page page{{400, 300}, 96.0, PageOrientation::Landscape, [](QPainter& painter) {
                        painter.drawText(20, 40, QStringLiteral("Ann Smith"));
                    }};
    // Four hundred lines, far more than fit on one page, so the text printout needs several pages.
    const QString text = QStringLiteral("Doctor on Monday, about the new tablets\n").repeated(400);
    // Pages that lay themselves out: one line of text on each of forty pages.
    const Printout::DrawPages forty = [](QPagedPaintDevice& device) {
        QPainter painter(&device);
        for (int p = 0; p < 40; ++p) {
            if (p > 0)
                device.newPage();
            painter.drawText(100, 100, QStringLiteral("Page %1 of the re-order list").arg(p + 1));
        }
        // Returning painter.end() lets a failed finish of the device count as a failed drawing.
        return painter.end();
    };
    for (const bool full : {false, true}) {
        const char* disk = full ? "full disk" : "room";
        QTest::addRow("page, %s", disk) << Printout::ofPage(page) << full;
        QTest::addRow("text, %s", disk) << Printout::ofText(text, QStringLiteral("notes")) << full;
        QTest::addRow("pages, %s", disk) << Printout::ofPages(forty, QStringLiteral("list")) << full;
    }
}

// Over an old PDF on a disk that fills while the new one is written: the old one stays as it was.
void TestDesktop::pdfIsWrittenWholeOrNotAtAll()
{
    QFETCH(Printout, printout);
    QFETCH(bool, fullDisk);
    QTemporaryDir temporary;
    const QString dir = temporary.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(dir));
    std::optional<testing::Mount> small;
    if (fullDisk) {
        if (geteuid() != 0)
            QSKIP("Not root: cannot mount the small tmpfs for the full file system test");
        small.emplace(dir, "size=64k");
        if (!small->mounted())
            QSKIP("Could not mount a tmpfs (no permission in this container)");
    }
    const QString path = dir + QStringLiteral("/manifest.pdf");
    const QByteArray old = "%PDF-1.4 an old file that must survive\n%%EOF\n";
    if (fullDisk) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        QFile filler(dir + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Unbuffered, so each 512-byte block goes straight to the file system, and the first short
        // write shows that the 64k tmpfs is full.
        while (filler.write(QByteArray(512, 'f')) == 512) {
        }
    }
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // as a difference.
    const QStringList before = QDir(dir).entryList(QDir::Files | QDir::Hidden);

    const Status status = QtDesktop().writePdf(printout, path);

    if (fullDisk) {
        QVERIFY(!status.ok());
        // The exact text is the path, then " could not be written: ", then the system's
        // description of the out-of-space error.
        QVERIFY2(status.error == path + QStringLiteral(" could not be written: No space left on device"),
                 qPrintable(status.error));
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), before);
        return;
    }
    QVERIFY2(status.ok(), qPrintable(status.error));
    const QByteArray written = fileBytes(path);
    QVERIFY(written.startsWith("%PDF"));
    // trimmed() drops the newline that may follow the closing %%EOF marker.
    QVERIFY(written.trimmed().endsWith("%%EOF"));
    struct stat info
    {
    };
    QCOMPARE(stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 0777 drops the file-type bits, leaving 0600: owner read and write only.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

DOSEWICK_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
