#pragma once

#include "core/folders.h"
#include "core/program_state.h"
#include "fixture_support.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "ui/main/main_window.h"
#include "ui/startup/main_window_wiring.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace dosewick {

// Ann Smith as the window tests know her (tests/fixtures/ann_smith): a manifest of Aspirin, with
// `moreRows` after it, and details with no doctor or pharmacy.
inline QByteArray annSmithManifest(const QByteArray& moreRows = {})
{
    return testing::fixture(QStringLiteral("ann_smith/medics.qdx")) + moreRows;
}
inline QByteArray annSmithDetails()
{
    return testing::fixture(QStringLiteral("ann_smith/settings.qdx"));
}

// A data folder whose name list holds `persons`, each with a folder of their own, and the main
// window over it, built and wired as the program builds it (settings window, companion tools), on
// the scripted desktop or on a real one.
struct MainWindowFixture : TestDataFolder
{
    Folders folders{dir.path()};
    ProgramState program;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;
    bool ended = false; // the main window ended the program

    // An empty data folder: the test writes what it needs, then builds.
    struct EmptyFolder
    {
    };
    explicit MainWindowFixture(EmptyFolder) {}
    explicit MainWindowFixture(const QStringList& persons)
    {
        QByteArray list;
        for (const QString& person : persons) {
            list += person.toLatin1() + "\r\n";
            QDir(dir.path()).mkdir(person);
        }
        write(QStringLiteral("userlist.qdx"), list);
    }
    // Ann Smith alone, with `annManifest` as her medics.qdx when given; the window is built at once.
    explicit MainWindowFixture(const QByteArray& annManifest = {}, Desktop* realDesktop = nullptr)
    {
        write(QStringLiteral("userlist.qdx"), "Ann Smith\r\n");
        if (!annManifest.isEmpty()) {
            QDir(dir.path()).mkdir(QStringLiteral("Ann Smith"));
            write(QStringLiteral("Ann Smith/medics.qdx"), annManifest);
        }
        build(realDesktop);
    }

    MainWindow& build(Desktop* realDesktop = nullptr, DatePattern pattern = DatePattern::DayFirst)
    {
        window =
            buildMainWindow(folders, program, realDesktop ? *realDesktop : desktop, pattern, [this] { ended = true; });
        return *window;
    }

    // Shown and active, as the user meets it; with a manifest, Ann Smith is selected.
    MainWindow& open(bool selectAnn = true)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
        if (selectAnn && QFileInfo::exists(dir.filePath(QStringLiteral("Ann Smith/medics.qdx"))))
            window->selectEntry(1);
        return *window;
    }
    // Selects the person as a user would; the log of loading is dropped.
    void select(int entry)
    {
        window->selectEntry(entry);
        desktop.takeLog();
    }
    QWidget* widget(const QString& name) const { return window->findChild<QWidget*>(name); }
    void click(const QString& button) const { window->findChild<QPushButton*>(button)->click(); }
};

} // namespace dosewick
