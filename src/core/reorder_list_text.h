#pragma once

#include "core/reorder_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dosewick {

// The columns of the window, the files and the printout, in this order.
// To Order right after the strength: it is what the pharmacy is asked for.
namespace ReorderColumn {
enum : int { Person, Medication, Strength, ToOrder, ReorderBy, Urgency, LastDate, DaysLeft, RemQty, DailyDose, Count };
}
// The columns that hold numbers, aligned to the right.
bool isNumberColumn(int column);

// The cells of one entry by ReorderColumn; a "could not be read" line has only its person, its
// medication and strength.
QStringList reorderEntryCells(const ReorderEntry& entry);
// A total's cells: "Total" for the person, then its medication, strength and To Order.
QStringList reorderTotalCells(const MedicationTotal& total);
QStringList reorderColumnHeadings();
// "born 01/02/1940, ref. R1, surgery Hill Surgery", as far as the details tell; empty without.
QString personDetailsText(const ReorderEntry& entry);
// How urgent, in words: red, amber or green; out of stock since when; as needed.
QString urgencyText(const ReorderEntry& entry);
// A daily dose as written; a weekly dose (0.142857) as "1 a week".
QString dailyDoseText(double dose);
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
// The same for a text: one that a spreadsheet would run as a formula gets a leading "'".
QString csvTextField(const QString& value);

} // namespace dosewick
