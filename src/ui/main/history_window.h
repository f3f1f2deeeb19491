#pragma once

#include "core/dates.h"
#include "core/folders.h"
#include "core/version_changes.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace dosewick {

class History;

struct HistoryContext
{
    History* history; // none when this run keeps no versions
    const Folders& folders;
    QString person; // the person shown; empty for none
    DatePattern pattern;
    // Gives a version back as a save; false when it did not, and the user has been told why.
    std::function<bool(const KeptVersion&)> restore;
};

// frmHistory: the kept versions of the shown person's files and of the data folder's lists, what
// each save changed, the file as it was, and Restore. Modal.
class HistoryWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit HistoryWindow(HistoryContext context, QWidget* parent = nullptr);

private:
    void fill();
    void addOwner(const QString& owner, const QString& caption);
    void showPreview();
    void restoreSelected();
    [[nodiscard]] const VersionEntry* selected() const;
    [[nodiscard]] QString whenText(const KeptVersion& version) const;

    HistoryContext m_context;
    std::vector<VersionEntry> m_entries;
    QLabel* m_status = nullptr;
    QTreeWidget* m_versions = nullptr;
    QLabel* m_changes = nullptr;
    QLabel* m_previewCaption = nullptr;
    QStackedWidget* m_preview = nullptr;
    QTableWidget* m_table = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace dosewick
