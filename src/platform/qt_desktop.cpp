#include "platform/qt_desktop.h"

#include "core/whole_file.h"
#include "platform/print_queue.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace dosewick {
namespace {

QMessageBox::StandardButton toStandard(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon toIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// "PDF files (*.pdf)" gives "pdf".
QString firstExtension(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

// Only web and e-mail addresses are handed over; a text without a scheme is a web address.
bool isOpenable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

void setTitle(QPrinter& printer, const QString& title)
{
    printer.setDocName(title);
}

void setTitle(QPdfWriter& writer, const QString& title)
{
    writer.setTitle(title);
}

bool failed(const QPrinter& printer)
{
    return printer.printerState() == QPrinter::Error;
}

bool failed(const QPdfWriter&)
{
    return false;
}

// Draws the page at the top left of the printable area, at its screen size or smaller where it
// would not fit; the painting goes into the printer as drawing commands, so text stays sharp.
template <typename Printer> bool paintPage(Printer& printer, const Page& page)
{
    if (page.size.isEmpty() || !page.paint)
        return false;
    setTitle(printer, page.title);
    printer.setPageOrientation(page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect area = painter.viewport();
    const double scale = std::min({printer.resolution() / page.dpi, double(area.width()) / page.size.width(),
                                   double(area.height()) / page.size.height()});
    painter.scale(scale, scale);
    page.paint(painter);
    return painter.end() && !failed(printer);
}

void layOutPlainText(QPagedPaintDevice& device, const QString& text)
{
    QTextDocument document;
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDefaultFont(QFont({QStringLiteral("Arial"), QStringLiteral("sans-serif")}, 10));
    document.setPlainText(text);
    // Lays the text out on the pages: lines wrap to the page width, pages break as needed.
    document.print(&device);
}

// Plain text is laid out at the screen's resolution, so its font sizes match the screen's.
QPrinter::PrinterMode resolutionFor(const Printout& printout)
{
    return printout.kind == Printout::Kind::PlainText ? QPrinter::ScreenResolution : QPrinter::HighResolution;
}

// The printout on `printer`; whether the printer said nothing against it.
bool render(QPrinter& printer, const Printout& printout)
{
    switch (printout.kind) {
    case Printout::Kind::Page: {
        Page page = printout.page;
        page.title = printout.title;
        return paintPage(printer, page);
    }
    case Printout::Kind::PlainText:
        printer.setDocName(printout.title);
        return printPlainText(printer, printout.text);
    case Printout::Kind::Pages:
        printer.setDocName(printout.title);
        return printout.pages && printout.pages(printer) && printer.printerState() != QPrinter::Error &&
               printer.printerState() != QPrinter::Aborted;
    }
    return false;
}

} // namespace

void QtDesktop::beep()
{
    QApplication::beep();
}

namespace {

// A text taller than the screen would push the box's buttons off it: the text scrolls instead,
// the box keeping the screen's room for its title, icon and buttons.
void scrollLongText(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (!label || !grid || !screen)
        return;
    const QSize available = screen->availableGeometry().size();
    // As wide as the box lets a long text be (half the screen, 500 at most), as high as leaves room.
    const int width = std::min(available.width() / 2, 500);
    const int room = available.height() - 8 * box.fontMetrics().height();
    // Measured wrapped; left as it was unless it scrolls, since the box places itself by the size
    // the label asks for before it wraps its text itself: a wrapped label asks to be very tall, and
    // the box would be placed off the screen.
    const bool wrapped = label->wordWrap();
    label->setWordWrap(true);
    const int height = label->heightForWidth(width);
    if (height <= room || room <= 0) {
        label->setWordWrap(wrapped);
        return;
    }
    const int index = grid->indexOf(label);
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(label);
    area->setFixedSize(width + area->verticalScrollBar()->sizeHint().width(), room);
    grid->addWidget(area, row, column, rows, columns);
}

} // namespace

Answer QtDesktop::show(const Message& message)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (message.buttons == Buttons::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    else if (message.buttons == Buttons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

    // Just after a click the window manager may not have given the focus back yet: the dialog that
    // waits for the answer is the parent then, so that the box stands over it, not in a corner.
    QWidget* parent = QApplication::activeWindow();
    if (!parent)
        parent = QApplication::activeModalWidget();
    QMessageBox box(toIcon(message.icon), message.title.isEmpty() ? ProgramTitle : message.title, message.text, buttons,
                    parent);
    box.setDefaultButton(toStandard(message.defaultButton));
    if (message.dismissible && message.buttons == Buttons::YesNo) {
        // An unseen Cancel takes Escape and the close button, so neither can mean No.
        QPushButton* notNow = box.addButton(QMessageBox::Cancel);
        notNow->hide();
        box.setEscapeButton(notNow);
    }
    scrollLongText(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Escape on a Yes/No box counts as No, never as an accidental Yes.
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
}

void QtDesktop::openAddress(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (isOpenable(url))
        QDesktopServices::openUrl(url);
}

bool printPlainText(QPrinter& printer, const QString& text)
{
    layOutPlainText(printer, text);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

PrintResult QtDesktop::print(const Printout& printout)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {PrintResult::Outcome::NotPrinted, {}};
    const QString name = info.printerName();
    // A queue that refuses jobs drops the page without a word to QPrinter: ask the print system.
    const PrintQueue queue(name);
    if (queue.refusesJobs())
        return {PrintResult::Outcome::NotPrinted, name};
    {
        QPrinter printer(info, resolutionFor(printout));
        if (!render(printer, printout))
            return {PrintResult::Outcome::NotPrinted, name};
    } // the job is handed over when the printer goes
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PrintQueue::JobReport job = queue.fateOf(printout.title);
    QApplication::restoreOverrideCursor();
    switch (job.fate) {
    case PrintQueue::JobFate::Taken:
        return {PrintResult::Outcome::Printed, name};
    case PrintQueue::JobFate::Waiting:
        return {PrintResult::Outcome::Waiting, name};
    case PrintQueue::JobFate::Delayed:
        return {PrintResult::Outcome::Delayed, name, job.reason};
    case PrintQueue::JobFate::Lost:
        break;
    }
    return {PrintResult::Outcome::NotPrinted, name};
}

QString QtDesktop::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    const QFileInfo suggested(suggestedPath);
    QFileDialog dialog(QApplication::activeWindow(), title, suggested.path(), filter);
    // Qt's own dialog adds the extension to a name typed without one before it asks about replacing
    // a file, so the name asked about is the name written; the Linux desktops' dialogs ask about
    // the name as typed and get the extension only afterwards.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(firstExtension(filter));
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// The printout as the bytes of a PDF file: a PDF writer shows no write errors, so it writes into
// memory and the file is written apart, every step checked.
QByteArray pdfFileBytes(const Printout& printout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The page as a PDF printer would lay it out.
        const QPrinter reference(resolutionFor(printout));
        QPdfWriter writer(&buffer);
        writer.setPageLayout(reference.pageLayout());
        writer.setResolution(reference.resolution());
        if (printout.kind == Printout::Kind::Page) {
            Page page = printout.page;
            page.title = printout.title;
            if (!paintPage(writer, page))
                return {};
        } else if (printout.kind == Printout::Kind::Pages) {
            writer.setTitle(printout.title);
            writer.setCreator(ProgramTitle);
            if (!printout.pages || !printout.pages(writer))
                return {};
        } else {
            writer.setTitle(printout.title);
            layOutPlainText(writer, printout.text);
        }
    }
    return bytes;
}

Status QtDesktop::writePdf(const Printout& printout, const QString& path)
{
    const QByteArray bytes = pdfFileBytes(printout);
    if (bytes.isEmpty())
        return Status::failure(
            QStringLiteral("%1 could not be written: there was nothing to draw").arg(QDir::toNativeSeparators(path)));
    return writeFileWhole(path, bytes);
}

QDate QtDesktop::today()
{
    return QDate::currentDate();
}

QString QtDesktop::shortDate(QDate date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace dosewick
