#pragma once

#include "core/folders.h"
#include "core/red_count.h"
#include "ui/reorder/reorder_window.h"

#include <QPushButton>

namespace dosewick {

// The main window's "Re-order List" button: it shows how many medications of all persons are
// red, and opens the re-order list window. Nothing opens on its own.
class ReorderListButton final : public QPushButton
{
    Q_OBJECT

public:
    // The folders must outlive the button.
    ReorderListButton(const Folders& folders, Desktop& desktop, DatePattern pattern,
                      std::function<std::optional<ShownManifest>()> unsavedTable, QWidget* parent);
    ~ReorderListButton() override;

    // Shows the count of red medications, reading again what changed since the last count.
    void refreshCount();
    [[nodiscard]] int redCount() const { return m_redCount; }
    // Opens the window modally; the count is refreshed afterwards.
    void openList();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCaption();

    const Folders& m_folders;
    Desktop& m_desktop;
    DatePattern m_pattern;
    std::function<std::optional<ShownManifest>()> m_unsavedTable;
    int m_redCount = 0;
    RedCounter m_counter;
};

} // namespace dosewick
