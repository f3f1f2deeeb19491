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
    bool printImage(const QImage& image, PageOrientation orientation) override;
    bool printText(const QString& text) override;
    bool printPage(const Page& page) override;
    QString chooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    bool writePdf(const Page& page, const QString& path) override;
    QDate today() override;
    QString shortDate(QDate date) override;
};

// Plain text as one job on `printer`, wrapped to the page and broken into pages; whether it went out.
bool printPlainText(QPrinter& printer, const QString& text);

} // namespace dosewick
