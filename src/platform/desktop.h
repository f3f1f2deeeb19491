#pragma once

#include <QDate>
#include <QSize>
#include <QString>
#include <functional>

class QImage;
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
    // Each returns whether anything was printed.
    virtual bool printImage(const QImage& image, PageOrientation orientation) = 0;
    virtual bool printText(const QString& text) = 0;
    // The page on the default printer at its screen size, top left, scaled down only where it is
    // larger than the printable area; returns whether anything was printed.
    virtual bool printPage(const Page& page) = 0;
    // Asks where to save a file, starting at `suggestedPath`; empty when the user cancels.
    virtual QString chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    // Returns whether the file was written.
    virtual bool writePdf(const Page& page, const QString& path) = 0;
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
