#pragma once

#include "platform/qt_desktop.h"
#include "scripted_desktop.h"

namespace dosewick {

// The parts of the real desktop a test runs; PDF files are always written for real.
struct RealParts
{
    bool messageBoxes = false;
    bool printer = false;
    bool fileDialog = false;
};

// The real desktop for the parts a test names, the scripted one for the rest, so that what the user
// is told is recorded word for word where it is not shown, and no window opens that the test does
// not drive.
class MixedDesktop final : public Desktop
{
public:
    // On `scripted` when given, otherwise on a scripted desktop of its own.
    explicit MixedDesktop(RealParts parts, ScriptedDesktop* scripted = nullptr)
        : scripted(scripted ? *scripted : m_own), m_parts(parts)
    {
    }

    void beep() override { scripted.beep(); }
    Answer show(const Message& message) override
    {
        return m_parts.messageBoxes ? m_real.show(message) : scripted.show(message);
    }
    void openAddress(const QString& address) override { scripted.openAddress(address); }
    PrintResult print(const Printout& printout) override
    {
        return m_parts.printer ? m_real.print(printout) : scripted.print(printout);
    }
    QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override
    {
        return m_parts.fileDialog ? m_real.chooseSaveFile(title, suggested, filter)
                                  : scripted.chooseSaveFile(title, suggested, filter);
    }
    Status writePdf(const Printout& printout, const QString& path) override { return m_real.writePdf(printout, path); }
    QDate today() override { return scripted.today(); }
    QString shortDate(QDate date) override { return scripted.shortDate(date); }

private:
    ScriptedDesktop m_own;

public:
    ScriptedDesktop& scripted;

private:
    RealParts m_parts;
    QtDesktop m_real;
};

} // namespace dosewick
