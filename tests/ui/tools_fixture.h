#pragma once

#include "main_window_fixture.h"
#include "modal_driver.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/open_tools.h"

namespace dosewick {

// The notepad's text box, as a user finds it.
inline NotepadEdit& notepadText(const QWidget& notepad)
{
    auto* text = notepad.findChild<NotepadEdit*>(QStringLiteral("Text1"));
    if (!text)
        qFatal("no notepad text box");
    return *text;
}

// Ann Smith and Bob Brown, and the main window shown with nobody selected yet, as the companion
// tools' tests start: the log of building it is dropped.
struct ToolsFixture : MainWindowFixture
{
    ToolsFixture() : MainWindowFixture(QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown")}) {}

    MainWindow& open(Desktop* realDesktop = nullptr)
    {
        build(realDesktop);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not shown");
        desktop.takeLog();
        return *window;
    }
};

} // namespace dosewick
