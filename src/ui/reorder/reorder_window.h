#pragma once

#include "core/reorder_list.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace dosewick {

class Desktop;
class DocumentPrinter;

// What the re-order list needs from the program around it.
struct ReorderContext
{
    QString dataFolder;
    Desktop& desktop;
    DocumentPrinter& printer;
    DatePattern pattern;
    // The table on screen when it has changes not yet saved; none otherwise.
    std::function<std::optional<ShownManifest>()> unsavedTable;
};

// Asks for the path of a file to save (empty: cancelled).
using SaveFileChooser = std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>;

// frmreorder: every person's medications to order, by pharmacy, with Print, PDF, CSV and Copy.
// Modal; built afresh from the files each time it opens and whenever its options change.
class ReorderWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit ReorderWindow(ReorderContext context, QWidget* parent = nullptr);
    ~ReorderWindow() override;

    void setFileChooser(SaveFileChooser chooser) { m_chooseFile = std::move(chooser); }
    const ReorderList& list() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void fillTable();
    void print();
    void saveFile(const QString& filter, const QString& extension);
    // The current line's pharmacy group, or the whole list.
    void copy(bool groupOnly);
    QString currentDatedName(const QString& extension) const;

    ReorderContext m_context;
    SaveFileChooser m_chooseFile;
    ReorderList m_list;
    std::vector<int> m_rowGroup; // the group of each table row
    QDateEdit* m_until = nullptr;
    QCheckBox* m_includeGreen = nullptr;
    QLabel* m_heading = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    bool m_sized = false;
};

} // namespace dosewick
