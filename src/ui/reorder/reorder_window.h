#pragma once

#include "core/reorder_list.h"
#include "platform/desktop.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;

namespace dosewick {

class ReorderTable;

// What the re-order list needs from the program around it.
struct ReorderContext
{
    QString dataFolder;
    Desktop& desktop; // prints, asks for file names and writes the PDF
    DatePattern pattern;
    // The table on screen when it has changes not yet saved; none otherwise.
    std::function<std::optional<ShownManifest>()> unsavedTable;
    const History* history = nullptr; // the data folder's
};

// frmreorder: every person's medications to order, by pharmacy, with Print, PDF, CSV and Copy.
// Modal; built afresh from the files each time it opens and whenever its options change.
class ReorderWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit ReorderWindow(ReorderContext context, QWidget* parent = nullptr);
    ~ReorderWindow() override;

    [[nodiscard]] const ReorderList& list() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void print();
    void saveFile(const QString& title, const QString& filter, const QString& extension);
    // The current line's pharmacy group, or the whole list.
    void copy(bool groupOnly);
    // What was done, on the status line and told to readers wherever the focus is.
    void tell(const QString& words);
    [[nodiscard]] QString currentDatedName(const QString& extension) const;
    [[nodiscard]] Printout printout() const;

    ReorderContext m_context;
    ReorderList m_list;
    QDateEdit* m_until = nullptr;
    QCheckBox* m_includeGreen = nullptr;
    QLabel* m_heading = nullptr;
    ReorderTable* m_table = nullptr;
    QLabel* m_status = nullptr;
    bool m_sized = false;
};

} // namespace dosewick
