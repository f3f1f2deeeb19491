#pragma once

#include "platform/desktop.h"

namespace dosewick {

// A desktop that answers No (or what it is told) and does nothing, so that only the program's own
// work is timed.
class QuietDesktop : public Desktop
{
public:
    Answer answer = Answer::No; // to every question

    void beep() override {}
    Answer show(const Message&) override { return answer; }
    void openAddress(const QString&) override {}
    PrintResult print(const Printout&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    Status writePdf(const Printout&, const QString&) override { return Status::failure(QStringLiteral("quiet")); }
    QDate today() override { return {2024, 3, 1}; }
    QString shortDate(QDate date) override { return date.toString(Qt::ISODate); }
};

} // namespace dosewick
