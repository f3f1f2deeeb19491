#pragma once

#include "platform/desktop.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace dosewick {

// A desktop for tests: records every call in order, answers questions from a queue, and fails
// the running test on any question it was not told to expect, and, when it goes at the test's end,
// on any question it was told to expect that was never asked.
class ScriptedDesktop final : public Desktop
{
public:
    ScriptedDesktop() = default;
    ~ScriptedDesktop() override;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    void expectQuestion(const QString& text, Answer answer) { m_answers.append({text, answer}); }
    bool allQuestionsAsked() const { return m_answers.isEmpty(); }

    // "beep", "message: TEXT", "message [TITLE]: TEXT", "question [TITLE]: TEXT", "open: ADDRESS", ...
    QStringList takeLog() { return std::exchange(m_log, {}); }
    const QStringList& log() const { return m_log; }
    // The last message box in full: buttons, default button and icon included.
    const Message& lastMessage() const { return m_lastMessage; }

    void setToday(QDate date) { m_today = date; }
    void setPrinterPresent(bool present)
    {
        m_printResult = present ? PrintResult::Outcome::Printed : PrintResult::Outcome::NotPrinted;
    }
    void setPrintResult(PrintResult::Outcome outcome) { m_printResult = outcome; }
    // The error of the next PDF file written; empty: written.
    void setPdfError(const QString& error) { m_pdfError = error; }
    // Runs while a page is printed or written, to see the window as it is then.
    void setPageHook(std::function<void(const Page&)> hook) { m_pageHook = std::move(hook); }
    // The answer of the next file choice; empty is a cancelled dialog.
    void setSaveFileAnswer(const QString& path) { m_saveFile = path; }

    void beep() override { m_log.append(QStringLiteral("beep")); }
    Answer show(const Message& message) override;
    void openAddress(const QString& address) override { m_log.append(QStringLiteral("open: ") + address); }
    // "print page WxH landscape", "print text: TEXT", "print document TITLE: N pages" (by its page
    // breaks); the printer is called "Scripted"
    PrintResult print(const Printout& printout) override;
    // "choose file [TITLE]: SUGGESTED"
    QString chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    // "pdf WxH landscape: PATH", "pdf text: PATH", "pdf document: PATH"; writes nothing
    Status writePdf(const Printout& printout, const QString& path) override;
    QDate today() override { return m_today; }
    QString shortDate(QDate date) override { return date.toString(QStringLiteral("dd/MM/yyyy")); }

private:
    QStringList m_log;
    Message m_lastMessage;
    QList<QPair<QString, Answer>> m_answers;
    QDate m_today{2024, 3, 1};
    PrintResult::Outcome m_printResult = PrintResult::Outcome::Printed;
    QString m_pdfError;
    std::function<void(const Page&)> m_pageHook;
    QString m_saveFile;
};

} // namespace dosewick
