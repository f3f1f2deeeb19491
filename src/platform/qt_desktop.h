#pragma once

#include "platform/desktop.h"

class QPrinter;

namespace dosewick {

// The real desktop: Qt message boxes on the active window, the system beep, the default printer.
class QtDesktop final : public Desktop
{
public:
    void beep() override;
    Answer show(const Message& message) override;
    void openAddress(const QString& address) override;
    // Asks the print system, where it can, whether the queue takes jobs and what became of this one.
    PrintResult print(const Printout& printout) override;
    QString chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    Status writePdf(const Printout& printout, const QString& path) override;
    QDate today() override;
    QString shortDate(QDate date) override;
};

// The printout as the bytes of a PDF file, as the printer would lay it out; empty when nothing
// could be drawn. A PDF writer shows no write errors, so it writes into memory and the file is
// written apart, every step checked.
QByteArray pdfFileBytes(const Printout& printout);

// Plain text as one job on `printer`, wrapped to the page and broken into pages; whether it went out.
bool printPlainText(QPrinter& printer, const QString& text);

} // namespace dosewick
