/*
 * Prints a window's content, drawn from its widgets, on the default printer, and offers a PDF file
 * when nothing printed. HiddenForPage hides controls while a page is made and restores them when
 * destroyed. widgetPage's page renders the content only when the page is drawn. printOrSavePdf
 * turns each print result into an outcome and a message.
 */
#include "ui/widgets/page_printing.h"

#include "ui/widgets/reader_news.h"
#include "ui/widgets/screen_fit.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QStandardPaths>
#include <cmath>

namespace dosewick {

HiddenForPage::~HiddenForPage()
{
    // Widgets deleted since they were hidden are skipped, since their QPointer is then null.
    for (const QPointer<QWidget>& widget : m_hidden)
        if (widget)
            widget->show();
    // Focus goes back only to a control that still exists, can take the focus again and does not
    // already hold it.
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && QApplication::focusWidget() != m_focus)
        m_focus->setFocus(Qt::OtherFocusReason);
}

Page widgetPage(QWidget& widget, PageOrientation orientation)
{
    // Paper does not shrink with the screen: a window fitted to a small screen prints at its design size.
    QWidget& content = fittedContent(widget);
    const double fit = fittedScale(widget);
    // The design size undoes the screen fit: content 800 pixels wide at fit 0.8 gives a page 1000
    // pixels wide, rounded to the nearest pixel.
    const QSize design(static_cast<int>(std::lround(content.width() / fit)),
                       static_cast<int>(std::lround(content.height() / fit)));
    // Guarded because the page may be drawn after the content is gone, and the page then stays
    // blank.
    QPointer<QWidget> guarded(&content);
    return {design, double(widget.logicalDpiX()), orientation, [guarded, fit](QPainter& painter) {
                if (!guarded)
                    return;
                // Straight into a printer, a widget is drawn as one bitmap; recorded as drawing
                // commands first, its text reaches the page as text.
                QPicture picture;
                QPainter recorder(&picture);
                guarded->render(&recorder);
                recorder.end();
                // A picture grows by the device's resolution by itself; the page is in pixels already.
                painter.save();
                // Dividing by fit enlarges the drawing back to the design size, 1.25 times at fit
                // 0.8, so it fills the page it was given.
                painter.scale(double(picture.logicalDpiX()) / painter.device()->logicalDpiX() / fit,
                              double(picture.logicalDpiY()) / painter.device()->logicalDpiY() / fit);
                painter.drawPicture(0, 0, picture);
                painter.restore();
            }};
}

QString pageFileStem(const QString& person, const QString& what, QDate date)
{
    const QString stem = what + u' ' + date.toString(Qt::ISODate);
    // A blank or spaces-only person leaves just the thing and the date, as in "checklist
    // 2024-03-01"; otherwise the trimmed name comes first.
    return person.trimmed().isEmpty() ? stem : person.trimmed() + u' ' + stem;
}

QString notReachedText(const PrintResult& printed)
{
    QString text = PrintTexts::NotReached.arg(printed.printer);
    // The print system's reason, when there is one, becomes a middle paragraph between the notice
    // and the advice.
    if (!printed.reason.isEmpty())
        text += QStringLiteral("\n\n") + PrintTexts::PrinterSays.arg(printed.reason);
    return text + QStringLiteral("\n\n") + PrintTexts::NotReachedWaits;
}

PrintOutcome printOrSavePdf(Desktop& desktop, Printout printout, const QString& fileStem)
{
    if (printout.title.isEmpty())
        printout.title = fileStem;
    const PrintResult printed = desktop.print(printout);
    if (printed.outcome == PrintResult::Outcome::Printed)
        return PrintOutcome::Printed;
    if (printed.outcome == PrintResult::Outcome::Waiting) {
        desktop.show({PrintTexts::Waiting.arg(printed.printer), {}, Buttons::Ok, Answer::Ok, MessageIcon::Information});
        return PrintOutcome::Waiting;
    }
    // A job the printer has not taken within the wait also counts as waiting, but it gets a
    // warning that says why.
    if (printed.outcome == PrintResult::Outcome::Delayed) {
        desktop.show({notReachedText(printed), {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
        return PrintOutcome::Waiting;
    }
    // Every other result means nothing was printed: the user hears a beep and is asked before any
    // file dialog opens.
    desktop.beep();
    if (desktop.askYesNo(PrintTexts::NothingPrinted) != Answer::Yes)
        return PrintOutcome::NothingPrinted;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = desktop.chooseSaveFile(
        PrintTexts::SaveAsPdf, QDir(folder).filePath(fileStem + QStringLiteral(".pdf")), PrintTexts::PdfFilter);
    // Without a chosen path, no PDF is written.
    if (path.isEmpty())
        return PrintOutcome::NothingPrinted;
    const Status written = desktop.writePdf(printout, path);
    if (written.ok()) {
        // Success is told to screen readers only, naming the file without its folder.
        tellReaders(PrintTexts::PdfSaved.arg(QFileInfo(path).fileName()));
        return PrintOutcome::SavedAsPdf;
    }
    desktop.show({PrintTexts::PdfNotWritten + written.error, {}, Buttons::Ok, Answer::Ok, MessageIcon::Warning});
    return PrintOutcome::NothingPrinted;
}

PrintOutcome printOrSavePdf(Desktop& desktop, Page page, const QString& fileStem)
{
    // The page's own title is always replaced, so the job is named by fileStem.
    page.title = fileStem;
    return printOrSavePdf(desktop, Printout::ofPage(std::move(page)), fileStem);
}

} // namespace dosewick
