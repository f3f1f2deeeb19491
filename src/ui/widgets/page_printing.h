#pragma once

#include "platform/desktop.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace dosewick {

// Hides controls that do not belong on a printed page; when it goes, on every way out, it shows
// again those that were not hidden before, and gives the focus back to the control that had it
// (the Print button, which hiding sent elsewhere).
class HiddenForPage
{
public:
    explicit HiddenForPage(std::initializer_list<QWidget*> widgets) { hide(widgets.begin(), widgets.end()); }
    template <typename Range> explicit HiddenForPage(const Range& widgets)
    {
        hide(std::begin(widgets), std::end(widgets));
    }
    ~HiddenForPage();
    HiddenForPage(const HiddenForPage&) = delete;
    HiddenForPage& operator=(const HiddenForPage&) = delete;

private:
    template <typename It> void hide(It first, It last)
    {
        m_focus = QApplication::focusWidget();
        for (; first != last; ++first)
            if (QWidget* widget = *first; widget && !widget->isHidden()) {
                widget->hide();
                m_hidden.emplace_back(widget);
            }
    }

    std::vector<QPointer<QWidget>> m_hidden;
    QPointer<QWidget> m_focus;
};

enum class PrintOutcome { Printed, Waiting, SavedAsPdf, NothingPrinted };

// The widget as it is on the screen, drawn into the page (not a screen bitmap).
Page widgetPage(QWidget& widget, PageOrientation orientation);

// Prints on the default printer: the one way every window prints. When nothing could be printed
// the user is told so and may save it as a PDF file instead, offered as `fileStem` plus ".pdf" in
// their documents; a job that waits in a stopped queue, or that the printer has not taken within the
// wait, is said to wait. A printout without a title is printed as `fileStem`.
PrintOutcome printOrSavePdf(Desktop& desktop, Printout printout, const QString& fileStem);
// A page, printed as `fileStem`.
PrintOutcome printOrSavePdf(Desktop& desktop, Page page, const QString& fileStem);

// What the user is told of a job the printer has not taken within the wait: that it waits, why, and
// what to look at.
QString notReachedText(const PrintResult& printed);

// "Ann Smith checklist 2024-03-01": whose page, what it is and when; no person, no name.
QString pageFileStem(const QString& person, const QString& what, QDate date);

// Our own words for a page that could not be printed.
namespace PrintTexts {
inline const QString NothingPrinted =
    QStringLiteral("Nothing was printed: no printer is set up, or the printer refused the job or could not "
                   "finish it.\n\n"
                   "Would you like to save it as a PDF file instead?");
inline const QString Waiting = QStringLiteral("The printer \"%1\" is stopped. The page waits in its queue and will be "
                                              "printed when the printer is started again.");
inline const QString NotReached = QStringLiteral("The page has not reached the printer \"%1\" yet.");
inline const QString PrinterSays = QStringLiteral("The print system says: %1");
inline const QString NotReachedWaits =
    QStringLiteral("The page waits in the printer's queue and will be printed once the printer can take it: check "
                   "that the printer is switched on and connected.");
inline const QString SaveAsPdf = QStringLiteral("Save as PDF");
inline const QString PdfFilter = QStringLiteral("PDF files (*.pdf)");
inline const QString PdfNotWritten = QStringLiteral("The PDF file was not saved:\n");
// Heard, not shown: a PDF file written is otherwise silent.
inline const QString PdfSaved = QStringLiteral("Saved as PDF: %1");
} // namespace PrintTexts

} // namespace dosewick
