#pragma once

#include "core/folders.h"
#include "core/program_state.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "ui/main/main_window.h"

#include <QDir>
#include <QTest>
#include <memory>

namespace dosewick {

// A data folder whose name list holds Ann Smith, with `annManifest` as her medics.qdx when
// given, and the main window over it on the scripted desktop or on `realDesktop`.
struct MainWindowFixture : TestDataFolder
{
    Folders folders{dir.path()};
    ProgramState program;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;

    explicit MainWindowFixture(const QByteArray& annManifest = {}, Desktop* realDesktop = nullptr)
    {
        write(QStringLiteral("userlist.qdx"), "Ann Smith\r\n");
        if (!annManifest.isEmpty()) {
            QDir(dir.path()).mkdir(QStringLiteral("Ann Smith"));
            write(QStringLiteral("Ann Smith/medics.qdx"), annManifest);
        }
        window =
            std::make_unique<MainWindow>(folders, program, realDesktop ? *realDesktop : desktop, DatePattern::DayFirst);
    }

    // Shown and active, as the user meets it; with a manifest, Ann Smith is selected.
    MainWindow& open(bool selectAnn = true)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
        if (selectAnn && QDir(dir.filePath(QStringLiteral("Ann Smith"))).exists())
            window->selectEntry(1);
        return *window;
    }
    QWidget* widget(const QString& name) const { return window->findChild<QWidget*>(name); }
};

} // namespace dosewick
