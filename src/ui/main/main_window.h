#pragma once

#include "core/folders.h"
#include "core/manifest.h"
#include "core/program_state.h"
#include "ui/main/main_texts.h"
#include "ui/main/manifest_controller.h"
#include "ui/main/person_view.h"
#include "ui/widgets/companion_tools.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace dosewick {

class Desktop;
class FilteredLineEdit;
class InlineHelp;
class ManifestGrid;
class ReaderComboBox;
class ReorderListButton;
class TableCommands;
class TableSpeech;

// frmmain: one person's manifest, the person selector and the button row. It lives until the
// program ends. isWindowModified() says whether the table has changes not yet saved.
class MainWindow final : public QDialog, private PersonView
{
    Q_OBJECT

public:
    MainWindow(Folders& folders, ProgramState& program, Desktop& desktop, DatePattern pattern,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    PersonSelector& personSelector() { return *this; }

    // PersonSelector, for the settings window
    [[nodiscard]] QString selectorText() const override;
    [[nodiscard]] int selectedEntry() const override;
    [[nodiscard]] int entryCount() const override;
    [[nodiscard]] QString entryText(int index) const override;
    void appendEntry(const QString& name) override;
    void removeEntry(int index) override;
    void selectEntry(int index) override;
    void clearSelection() override;
    void setDateOfBirthAndReference(const QString& dateOfBirth, const QString& reference) override;

    // How the program ends; by default the application quits.
    void setProgramEnder(std::function<void()> ender) { m_ender = std::move(ender); }
    // How "Add Name" and "Settings" open the settings window, modally.
    void setSettingsOpener(std::function<void()> opener) { m_settingsOpener = std::move(opener); }
    void setCompanionTools(CompanionTools tools) { m_tools = std::move(tools); }

    void reject() override;
    // Print: the window without its buttons and help line, on one landscape page.
    void printManifest();
    // Checklist: opens the checklist of the table as it is, once a person is selected.
    void openChecklist();
    // The kept versions of the person shown and of the lists, with Restore (Ctrl+H).
    void openHistory();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PersonView
    [[nodiscard]] ManifestHeader header() const override;
    void setHeader(const ManifestHeader& header) override;
    void restoreSelection(const QString& person) override;
    void openSettings() override;
    void endProgram() override;
    void savedManifestChanged() override;

    void buildHeader();
    void buildButtons();
    void wireDoubleClicks();
    void wireKeys();
    // F1: the focused control's help sentence on the help line, and told to readers with every key
    // that reaches its actions.
    void tellHelp();
    // F6: from anywhere to the person selector, and from there back to where it was left.
    void switchSelectorAndTable();
    void runCellAction(CellPosition cell);
    void runHeaderAction(int labelIndex);
    std::vector<FieldAction> cellMenu(CellPosition cell);
    void fillSelector();
    // After the name list was given back: its names, the person shown kept where listed.
    void refillSelector();
    bool selectorEventRefused(QEvent& event);
    void announceSelectorEntry();
    void buildReorderListButton();
    void nameForReaders();
    void wireHistory();
    // Run after everything the user does: the window's modified flag follows the unsaved changes.
    void followChanges();

    Folders& m_folders;
    Desktop& m_desktop;
    Manifest m_manifest;
    ManifestController m_controller;
    ManifestGrid* m_grid = nullptr;
    TableSpeech* m_speech = nullptr;
    std::unique_ptr<TableCommands> m_commands;
    QLabel* m_title = nullptr;
    QString m_fileTitle = ManifestTitle; // what the manifest's first field holds, whatever is shown
    ReaderComboBox* m_selector = nullptr;
    FilteredLineEdit* m_name = nullptr;
    FilteredLineEdit* m_dob = nullptr;
    FilteredLineEdit* m_ref = nullptr;
    QCheckBox* m_inlineHelp = nullptr;
    QLabel* m_helpLine = nullptr;
    InlineHelp* m_help = nullptr;
    std::array<QPushButton*, MainTexts::MainButton::Count> m_buttons{};
    QPushButton* m_dummySave = nullptr;
    QPushButton* m_knowledgeBase = nullptr;
    ReorderListButton* m_reorderList = nullptr;
    std::function<void()> m_ender;
    std::function<void()> m_settingsOpener;
    CompanionTools m_tools;
    bool m_ended = false;
    QPointer<QWidget> m_leftForSelector;
    bool m_choicePending = false; // a choice in the selector waits to be taken
};

} // namespace dosewick
