/*
 * Keeps each dialog's fixed words as inline QStrings, one namespace per dialog. A dialog can then
 * use one string for several roles: the audit dialog's Caption is both its window title and part
 * of its date box's reader name.
 */
#pragma once

#include <QString>

// The dialogs' own words, in one place.
namespace dosewick::QuantityTexts {

// Also the quantity dialog's window title.
inline const QString Caption = QStringLiteral("Add/Subtract from Quantity");
inline const QString ExistingQuantity = QStringLiteral("Existing Quantity");
inline const QString Add = QStringLiteral("Add");
inline const QString Subtract = QStringLiteral("Subtract");
inline const QString NewQuantity = QStringLiteral("New Quantity");
inline const QString NewTotal = QStringLiteral("New Total");
inline const QString Ok = QStringLiteral("OK");
inline const QString Cancel = QStringLiteral("Cancel");

} // namespace dosewick::QuantityTexts

namespace dosewick::AuditDateTexts {

inline const QString Caption = QStringLiteral("Audit Date");
// Also the date box's reader name, with Caption.
inline const QString Instruction = QStringLiteral("Enter the below Date in ALL Rows of Audit Date Column");
inline const QString FromRow = QStringLiteral("From Row");
inline const QString ToRow = QStringLiteral("To Row");
// Starting texts of the From Row and To Row boxes, not limits: OK passes whatever is typed through
// clampedRowNumber.
inline const QString FirstRow = QStringLiteral("1");
inline const QString LastRow = QStringLiteral("20");
inline const QString Ok = QStringLiteral("OK");
inline const QString Cancel = QStringLiteral("Cancel");

} // namespace dosewick::AuditDateTexts
