#pragma once

#include "core/text_file.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace dosewick {

// The title of every message box that names none of its own.
inline const QString ProgramTitle = QStringLiteral("Dosewick");

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };
enum class MessageIcon { None, Information, Question, Warning, Stop };
enum class PageOrientation { Portrait, Landscape };

// One printed page, drawn as on the screen: `size` pixels at `dpi` pixels per inch.
struct Page
{
    QSize size;
    double dpi = 96.0;
    PageOrientation orientation = PageOrientation::Portrait;
    std::function<void(QPainter&)> paint;
    QString title; // the print job's name
};

// What goes on paper as one job: a page drawn as on the screen, plain text laid out over as many
// pages as it needs, or pages that lay themselves out on the device (its page layout included).
struct Printout
{
    enum class Kind { Page, PlainText, Pages };
    using DrawPages = std::function<bool(QPagedPaintDevice&)>;

    Kind kind = Kind::Page;
    Page page;       // Kind::Page
    QString text;    // Kind::PlainText
    QString title;   // the print job's name
    DrawPages pages; // Kind::Pages: false when nothing could be drawn

    static Printout ofPage(Page page)
    {
        QString title = page.title;
        return {Kind::Page, std::move(page), {}, std::move(title)};
    }
    static Printout ofText(QString text, QString title)
    {
        return {Kind::PlainText, {}, std::move(text), std::move(title)};
    }
    static Printout ofPages(DrawPages pages, QString title)
    {
        return {Kind::Pages, {}, {}, std::move(title), std::move(pages)};
    }
};

// What became of a print job.
struct PrintResult
{
    enum class Outcome {
        Printed,   // the printer took it
        Waiting,   // it waits in a stopped queue
        Delayed,   // the printer has not taken it yet: it cannot be reached, or is busy
        NotPrinted // no printer, or the printer refused or aborted the job
    };
    Outcome outcome = Outcome::NotPrinted;
    QString printer; // the queue's name
    QString reason;  // Delayed: why, in the print system's words; may be empty
};

struct Message
{
    QString text;
    QString title; // empty: ProgramTitle
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;
    MessageIcon icon = MessageIcon::None;
    // Escape and the box's close button answer Cancel ("not now") instead of No, for questions
    // whose No gives something up.
    bool dismissible = false;
};

// Every effect that leaves the program or waits for the user goes through here, so that the
// windows' rules can run headless with a scripted desktop in tests.
class Desktop
{
public:
    virtual ~Desktop() = default;

    virtual void beep() = 0;
    // Shows a message box and waits for the answer.
    virtual Answer show(const Message& message) = 0;
    // Hands a web or mailto: address to the desktop's default handler.
    virtual void openAddress(const QString& address) = 0;
    // One job on the default printer, and whether the printer took it, as the print system tells.
    // A page is drawn at its screen size, top left, scaled down only where it is larger than the
    // printable area.
    virtual PrintResult print(const Printout& printout) = 0;
    // Asks where to save a file of the kind `filter` names ("PDF files (*.pdf)"), starting at
    // `suggestedPath`; empty when the user cancels. A name typed without an extension gets the
    // filter's before replacing a file is asked about: the path returned is the one agreed to.
    virtual QString chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    // The same as a PDF file, written whole or not at all; why not, in words, when it fails.
    virtual Status writePdf(const Printout& printout, const QString& path) = 0;
    virtual QDate today() = 0;
    // A date in the system's short date form.
    virtual QString shortDate(QDate date) = 0;

    void inform(const QString& text, const QString& title = {}) { show({text, title}); }
    // Yes/No with the question icon, the usual form of the program's questions.
    Answer askYesNo(const QString& text, const QString& title = {}, Answer defaultButton = Answer::Yes)
    {
        return show({text, title, Buttons::YesNo, defaultButton, MessageIcon::Question});
    }
};

} // namespace dosewick
