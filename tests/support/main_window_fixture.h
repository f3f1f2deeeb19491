#pragma once

#include "core/colours.h"
#include "core/folders.h"
#include "core/manifest_file.h"
#include "core/program_state.h"
#include "fixture_support.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/startup/main_window_wiring.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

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

// The main window's table as a user or a screen reader finds it: each cell and header by its
// object name. These warn when there is none, so that a renamed control shows.
inline FilteredLineEdit* tableCell(const QWidget& window, int row, Column column)
{
    auto* cell = window.findChild<FilteredLineEdit*>(cellObjectName(row, column));
    if (!cell)
        qWarning("no cell %s", qPrintable(cellObjectName(row, column)));
    return cell;
}
inline QLabel* tableHeader(const QWidget& window, int index)
{
    auto* header = window.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(index));
    if (!header)
        qWarning("no header %d", index);
    return header;
}
// What a cell shows; Rem. Qty is a label.
inline QString tableText(const QWidget& window, int row, Column column)
{
    if (column != Column::Label4)
        return tableCell(window, row, column)->text();
    auto* label = window.findChild<QLabel*>(cellObjectName(row, column));
    if (!label)
        qWarning("no label %s", qPrintable(cellObjectName(row, column)));
    return label->text();
}
// The person selector, as a user or a screen reader finds it.
inline QComboBox& nameSelector(const QWidget& window)
{
    auto* selector = window.findChild<QComboBox*>(QStringLiteral("Nameheader"));
    if (!selector)
        qFatal("no person selector");
    return *selector;
}
// A Re-order By cell's urgency as its colour shows it.
inline ReorderBackground shownUrgency(const QWidget& window, int row)
{
    const QColor shown = tableCell(window, row, Column::reorder)->palette().color(QPalette::Base);
    for (const auto& [urgency, colour] :
         {std::pair{ReorderBackground::Red, Colours::Red}, std::pair{ReorderBackground::Amber, Colours::Amber},
          std::pair{ReorderBackground::Green, Colours::Green}})
        if (shown == toQColor(colour))
            return urgency;
    return ReorderBackground::Standard;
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
    FilteredLineEdit* cell(int row, Column column) const { return tableCell(*window, row, column); }
    QLabel* header(int index) const { return tableHeader(*window, index); }
    QString text(int row, Column column) const { return tableText(*window, row, column); }
    ReorderBackground urgency(int row) const { return shownUrgency(*window, row); }
    // The person's manifest as saved on disk, read as the program reads it.
    Manifest savedManifest(const QString& person = QStringLiteral("Ann Smith")) const
    {
        Manifest manifest;
        const ReadResult<ManifestFileContent> content = parseManifest(read(person + QStringLiteral("/medics.qdx")));
        if (!content.ok())
            qWarning("%s's manifest cannot be read", qPrintable(person));
        applyManifestContent(content.value, manifest);
        return manifest;
    }
    void click(const QString& button) const { window->findChild<QPushButton*>(button)->click(); }
};

} // namespace dosewick
