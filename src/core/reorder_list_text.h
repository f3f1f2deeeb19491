#pragma once

#include "core/reorder_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dosewick {

// The columns of the window, the files and the printout, in this order.
namespace ReorderColumn {
enum : int { Person, Medication, Strength, ReorderBy, Urgency, LastDate, DaysLeft, RemQty, DailyDose, ToOrder, Count };
}

// The cells of one entry by ReorderColumn; a "could not be read" line has only its person.
QStringList reorderEntryCells(const ReorderEntry& entry);
QStringList reorderColumnHeadings();
// Where the group's pharmacy is reached: its name, telephone and e-mail as far as known.
QString pharmacyLine(const PharmacyGroup& group);
// "Re-order List of <today>, enough to last until <until>", dates in the pattern.
QString reorderListHeading(const ReorderList& list, DatePattern pattern);

// Plain text to paste into an e-mail or to print on a terminal: the heading, then per pharmacy
// its line and one line per entry.
QString reorderListText(const ReorderList& list, DatePattern pattern);
QString reorderGroupText(const PharmacyGroup& group);

// A spreadsheet file: UTF-8 with a byte-order mark, CR LF, fields quoted where they must be.
QByteArray reorderListCsv(const ReorderList& list);
QString csvField(const QString& value);

// A document for printing: one page group per pharmacy, the urgency in colour and in words.
QString reorderListHtml(const ReorderList& list, DatePattern pattern);

} // namespace dosewick
