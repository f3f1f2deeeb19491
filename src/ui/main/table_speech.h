#pragma once

#include "core/columns.h"
#include "core/history_report.h"
#include "core/manifest.h"
#include "ui/main/cell_rules.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <map>
#include <utility>

class QWidget;

namespace dosewick {

class ManifestGrid;

// What a sighted user reads across a row, for a reader to hear on each of its cells.
struct RowFacts
{
    QString medication; // none: the row holds no medication and says nothing of stock or urgency
    QString strength;
    QString reorderBy;
    ReorderBackground reorderBackground = ReorderBackground::Standard;
    QString remaining;
    RemainingBackground remainingBackground = RemainingBackground::ButtonFace;
    QString countNote; // a recount that differs from the doses, in short
};

// What a reader is told of one cell: the name says whose it is and the facts it carries, each
// once; the description only the keys, in at most eight words.
struct CellSpeech
{
    QString name;
    QString description;
};
CellSpeech cellSpeech(Column column, int row, const RowFacts& facts, bool currentQuantities);

// Keeps every cell of the table, and Rem. Qty's labels, named by cellSpeech as the table changes,
// so that a focused cell whose facts change is heard at once (told as news while the focus stays).
// The cell the user types in waits until it is left: its name would be read out again at every
// key. A row whose quantity, dates or doses changed since the last calculation says nothing of
// what that calculation found until the next one: the screen shows the old figures until then, a
// reader is not told them as current.
class TableSpeech final : public QObject
{
public:
    TableSpeech(Manifest& manifest, ManifestGrid& grid, QObject* parent);

    // The differing recounts of the last save, by medication and strength.
    void setCountNotes(const CountNotes& notes);
    // While the current-quantity view is on, the Quantity cells hold today's quantities.
    void setCurrentQuantities(bool current);
    // The table was calculated: what its rows say of re-order dates and remaining quantities holds.
    void calculated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] RowFacts facts(int row) const;
    [[nodiscard]] QString calculationKey(int row) const;
    void speakRow(int row);

    const Manifest& m_manifest;
    ManifestGrid& m_grid;
    std::map<std::pair<QString, QString>, QString> m_notes;
    bool m_current = false;
    QSet<QString> m_calculatedRows; // each row as the last calculation left it, wherever it moved since
    const QWidget* m_typedIn = nullptr;
};

} // namespace dosewick
