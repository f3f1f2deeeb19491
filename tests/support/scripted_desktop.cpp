/*
 * Backs ScriptedDesktop: every call appends one line to the log, questions are answered from the
 * queue of expected ones, and page printouts and PDF writes call the page hook while the page is
 * handled. At destruction, any expected question still queued fails the running test.
 */
#include "scripted_desktop.h"

#include <QTest>

namespace dosewick {

ScriptedDesktop::~ScriptedDesktop()
{
    // A test that failed already has said what went wrong; what it left unasked is only its echo.
    if (m_answers.isEmpty() || QTest::currentTestFailed())
        return;
    // With two questions left, "A" and "B", the message ends "A | B".
    QStringList texts;
    for (const auto& [text, answer] : m_answers)
        texts.append(text);
    const QString message = QStringLiteral("expected question(s) never asked: ") + texts.join(QStringLiteral(" | "));
    if (!QTest::currentTestFunction())
        qFatal("%s", qPrintable(message)); // outlived its test: there is no test left to fail
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

Answer ScriptedDesktop::show(const Message& message)
{
    // Stored before any check, so lastMessage() also holds a question that failed the test.
    m_lastMessage = message;
    const QString title = message.title.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(message.title);
    // An OK-only box is logged as a message and never takes from the queue.
    if (message.buttons == Buttons::Ok) {
        m_log.append(QStringLiteral("message%1: %2").arg(title, message.text));
        return Answer::Ok;
    }
    m_log.append(QStringLiteral("question%1: %2").arg(title, message.text));
    // Questions must come in queue order and match its text exactly; on a mismatch nothing is
    // taken from the queue and the box is answered Cancel.
    if (m_answers.isEmpty() || m_answers.front().first != message.text) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + message.text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    const Answer answer = m_answers.takeFirst().second;
    // The test fails, but the scripted Cancel is still returned.
    if (answer == Answer::Cancel && message.buttons == Buttons::YesNo && !message.dismissible)
        QTest::qFail(qPrintable(QStringLiteral("this box cannot be dismissed: ") + message.text), __FILE__, __LINE__);
    return answer;
}

namespace {

QString pageText(const Page& page)
{
    // A page of size 210 by 297 in portrait gives "210x297 portrait".
    return QStringLiteral("%1x%2 %3")
        .arg(page.size.width())
        .arg(page.size.height())
        .arg(page.orientation == PageOrientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

// What a printout is, in a log line.
QString printoutText(const Printout& printout)
{
    switch (printout.kind) {
    case Printout::Kind::Page:
        return QStringLiteral("page ") + pageText(printout.page);
    case Printout::Kind::PlainText:
        return QStringLiteral("text");
    case Printout::Kind::Pages:
        return QStringLiteral("pages");
    }
    // Reached only when kind holds a value outside the three listed.
    return {};
}

} // namespace

PrintResult ScriptedDesktop::print(const Printout& printout)
{
    switch (printout.kind) {
    case Printout::Kind::Page:
        m_log.append(QStringLiteral("print page ") + pageText(printout.page));
        if (m_pageHook)
            m_pageHook(printout.page);
        break;
    case Printout::Kind::PlainText:
        m_log.append(QStringLiteral("print text: ") + printout.text);
        break;
    case Printout::Kind::Pages:
        m_log.append(QStringLiteral("print pages: ") + printout.title);
        break;
    }
    // The outcome comes from setPrinterPresent or setPrintResult.
    return {m_printResult, QStringLiteral("Scripted")};
}

QString ScriptedDesktop::chooseSaveFile(const QString& title, const QString& suggestedPath, const QString&)
{
    m_log.append(QStringLiteral("choose file [%1]: %2").arg(title, suggestedPath));
    return m_saveFile;
}

Status ScriptedDesktop::writePdf(const Printout& printout, const QString& path)
{
    QString what = printoutText(printout);
    // A page's PDF line leaves out the "page " prefix: "pdf 210x297 portrait: PATH".
    if (printout.kind == Printout::Kind::Page) {
        what = pageText(printout.page);
        if (m_pageHook)
            m_pageHook(printout.page);
    }
    m_log.append(QStringLiteral("pdf %1: %2").arg(what, path));
    // m_pdfError is not cleared here, so it applies to each write until it is set again.
    return m_pdfError.isEmpty() ? Status{} : Status::failure(m_pdfError);
}

} // namespace dosewick
