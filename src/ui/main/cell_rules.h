#pragma once

#include "core/dates.h"
#include "core/manifest.h"
#include "ui/widgets/char_verdict.h"

#include <QString>
#include <optional>

namespace dosewick {

// Filters of the editable columns. A refused character always beeps.
CharVerdict judgeCellChar(Column column, QChar ch, bool personSelected);
// The name box: everything but a comma, and every taken key marks a change.
CharVerdict judgeNameChar(QChar ch);

struct CellPosition
{
    int row = 0;
    Column column = Column::medname;
    bool operator==(const CellPosition&) const = default;
};

enum class ArrowKey { Left, Up, Right, Down };

// Where an arrow key sends the focus; nothing when the focus stays and the key keeps its
// ordinary effect inside the cell.
std::optional<CellPosition> arrowTarget(CellPosition from, ArrowKey key);

struct LeaveVerdict
{
    bool recalculate = false;
    bool keepFocus = false; // the text stays and the user must mend it
    bool clearText = false;
    QString message; // beep, then this message
};

// What leaving a cell does, given the row as it stands and the shared state.
LeaveVerdict judgeLeave(Column column, const ManifestRow& row, DatePattern pattern, int currentYear,
                        bool windowActivated);

// Whether a change of the row's Audit Date text recalculates the table.
bool auditDateChangeRecalculates(const ManifestRow& row, bool windowActivated);

} // namespace dosewick
