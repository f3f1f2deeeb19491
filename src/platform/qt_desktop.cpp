#include "platform/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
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

// Only web and e-mail addresses are handed over; a text without a scheme is a web address.
bool isOpenable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

// Draws the page at the top left of the printable area, at its screen size or smaller where it
// would not fit; the painting goes into the printer as drawing commands, so text stays sharp.
bool paintPage(QPrinter& printer, const Page& page)
{
    if (page.size.isEmpty() || !page.paint)
        return false;
    printer.setDocName(page.title);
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
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace

void QtDesktop::beep()
{
    QApplication::beep();
}

Answer QtDesktop::show(const Message& message)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (message.buttons == Buttons::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    else if (message.buttons == Buttons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

    QMessageBox box(toIcon(message.icon), message.title.isEmpty() ? ProgramTitle : message.title, message.text, buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(toStandard(message.defaultButton));
    if (message.dismissible && message.buttons == Buttons::YesNo) {
        // An unseen Cancel takes Escape and the close button, so neither can mean No.
        QPushButton* notNow = box.addButton(QMessageBox::Cancel);
        notNow->hide();
        box.setEscapeButton(notNow);
    }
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

bool QtDesktop::printImage(const QImage& image, PageOrientation orientation)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || image.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    return painter.end();
}

bool QtDesktop::printText(const QString& text)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info);
    return printPlainText(printer, text);
}

bool printPlainText(QPrinter& printer, const QString& text)
{
    QTextDocument document;
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDefaultFont(QFont({QStringLiteral("Arial"), QStringLiteral("sans-serif")}, 10));
    document.setPlainText(text);
    // Lays the text out on the printer's pages: lines wrap to the page width, pages break as needed.
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

bool QtDesktop::printPage(const Page& page)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    return paintPage(printer, page);
}

QString QtDesktop::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedPath, filter);
}

bool QtDesktop::writePdf(const Page& page, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return paintPage(printer, page);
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
