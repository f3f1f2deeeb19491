#pragma once

#include "core/folders.h"
#include "core/program_state.h"
#include "modal_driver.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "ui/main/main_window.h"
#include "ui/tools/open_tools.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace dosewick {

// A data folder with Ann Smith and Bob Brown, and a main window whose tool buttons run the
// companion tools on the scripted desktop (or on a real one).
struct ToolsFixture : TestDataFolder
{
    Folders folders{dir.path()};
    ProgramState program;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;

    ToolsFixture()
    {
        write(QStringLiteral("userlist.qdx"), "Ann Smith\r\nBob Brown\r\n");
        QDir(dir.path()).mkdir(QStringLiteral("Ann Smith"));
        QDir(dir.path()).mkdir(QStringLiteral("Bob Brown"));
    }

    MainWindow& open(Desktop* realDesktop = nullptr)
    {
        Desktop& used = realDesktop ? *realDesktop : desktop;
        window = std::make_unique<MainWindow>(folders, program, used, DatePattern::DayFirst);
        window->setCompanionTools(companionTools({folders, program, used, window->personSelector()}, window.get()));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not shown");
        desktop.takeLog();
        return *window;
    }

    // Selects the person as a user would; the log of loading is dropped.
    void select(int entry)
    {
        window->selectEntry(entry);
        desktop.takeLog();
    }

    void click(const QString& button) const { window->findChild<QPushButton*>(button)->click(); }
};

} // namespace dosewick
