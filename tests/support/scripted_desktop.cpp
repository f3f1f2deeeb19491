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

} // namespace dosewick
