#pragma once

#include "ui/reorder/reorder_window.h"

#include <QPushButton>
#include <memory>

namespace dosewick {

// The main window's "Re-order List" button: it shows how many medications of all persons are
// red, and opens the re-order list window. Nothing opens on its own.
class ReorderListButton final : public QPushButton
{
    Q_OBJECT

public:
    ReorderListButton(const QString& dataFolder, Desktop& desktop, DatePattern pattern,
                      std::function<std::optional<ShownManifest>()> unsavedTable, QWidget* parent);
    ~ReorderListButton() override;

    // Reads every person's files again and shows the count of red medications.
    void refreshCount();
    int redCount() const { return m_redCount; }
    // Opens the window modally; the count is refreshed afterwards.
    void openList();

    // For tests: the printer and file chooser of the windows this button opens.
    void setPrinter(DocumentPrinter& printer) { m_printer = &printer; }
    void setFileChooser(SaveFileChooser chooser) { m_chooseFile = std::move(chooser); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ReorderContext context();
    void fitCaption();

    QString m_dataFolder;
    Desktop& m_desktop;
    DatePattern m_pattern;
    std::function<std::optional<ShownManifest>()> m_unsavedTable;
    std::unique_ptr<DocumentPrinter> m_ownPrinter;
    DocumentPrinter* m_printer = nullptr;
    SaveFileChooser m_chooseFile;
    int m_redCount = 0;
};

} // namespace dosewick
