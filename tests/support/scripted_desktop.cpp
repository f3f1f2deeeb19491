#include "scripted_desktop.h"

#include <QImage>
#include <QTest>

namespace dosewick {

Answer ScriptedDesktop::show(const Message& message)
{
    m_lastMessage = message;
    const QString title = message.title.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(message.title);
    if (message.buttons == Buttons::Ok) {
        m_log.append(QStringLiteral("message%1: %2").arg(title, message.text));
        return Answer::Ok;
    }
    m_log.append(QStringLiteral("question%1: %2").arg(title, message.text));
    if (m_answers.isEmpty() || m_answers.front().first != message.text) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + message.text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    const Answer answer = m_answers.takeFirst().second;
    if (answer == Answer::Cancel && message.buttons == Buttons::YesNo && !message.dismissible)
        QTest::qFail(qPrintable(QStringLiteral("this box cannot be dismissed: ") + message.text), __FILE__, __LINE__);
    return answer;
}

bool ScriptedDesktop::printImage(const QImage& image, PageOrientation orientation)
{
    m_log.append(
        QStringLiteral("print image %1x%2 %3")
            .arg(image.width())
            .arg(image.height())
            .arg(orientation == PageOrientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")));
    return m_printerPresent;
}

bool ScriptedDesktop::printText(const QString& text)
{
    m_log.append(QStringLiteral("print text: ") + text);
    return m_printerPresent;
}

namespace {

QString pageText(const Page& page)
{
    return QStringLiteral("%1x%2 %3")
        .arg(page.size.width())
        .arg(page.size.height())
        .arg(page.orientation == PageOrientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

} // namespace

bool ScriptedDesktop::printPage(const Page& page)
{
    m_log.append(QStringLiteral("print page ") + pageText(page));
    if (m_pageHook)
        m_pageHook(page);
    return m_printerPresent;
}

QString ScriptedDesktop::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString&)
{
    m_log.append(QStringLiteral("choose file [%1]: %2").arg(title, suggestedPath));
    return m_saveFile;
}

bool ScriptedDesktop::writePdf(const Page& page, const QString& path)
{
    m_log.append(QStringLiteral("pdf %1: %2").arg(pageText(page), path));
    if (m_pageHook)
        m_pageHook(page);
    return true;
}

} // namespace dosewick
