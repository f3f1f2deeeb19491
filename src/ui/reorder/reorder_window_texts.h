#pragma once

#include <QString>

// The re-order list window's and button's own words, in one place.
namespace dosewick::ReorderWindowTexts {

inline const QString Until = QStringLiteral("Order enough to last &until:");
inline const QString IncludeGreen = QStringLiteral("Include &green rows");
inline const QString Print = QStringLiteral("&Print");
inline const QString SavePdf = QStringLiteral("Save as P&DF...");
inline const QString SaveCsv = QStringLiteral("Save as C&SV...");
inline const QString CopyGroup = QStringLiteral("&Copy Pharmacy");
inline const QString CopyAll = QStringLiteral("Copy &All");
inline const QString Close = QStringLiteral("Close");
inline const QString CopyGroupTip =
    QStringLiteral("Copies the pharmacy group of the selected line as plain text, ready for an e-mail to it");
inline const QString CopyAllTip = QStringLiteral("Copies the whole list as plain text");
inline const QString PdfFilter = QStringLiteral("PDF files (*.pdf)");
inline const QString CsvFilter = QStringLiteral("CSV files (*.csv)");
// The file dialog's title, as the button says (PrintTexts::SaveAsPdf for a PDF file).
inline const QString SaveAsCsv = QStringLiteral("Save as CSV");
inline const QString Printed = QStringLiteral("The list went to the printer.");
inline const QString SavedAs = QStringLiteral("Saved as ");
inline const QString NotSaved = QStringLiteral("The file could not be saved:\n");
// What a copy took, counted: %1 the pharmacy, %2 the counts.
inline const QString CopiedGroup = QStringLiteral("Copied %1: %2");
inline const QString CopiedNoPharmacy = QStringLiteral("Copied the lines with no pharmacy given: %1");
inline const QString CopiedAll = QStringLiteral("Copied the whole list: %1");
inline const QString CopiedNothing = QStringLiteral("Copied the whole list: nothing to order");
// Each count in its singular and plural form.
inline const QString OneMedication = QStringLiteral("1 medication");
inline const QString Medications = QStringLiteral("%1 medications");
inline const QString OnePharmacy = QStringLiteral("1 pharmacy");
inline const QString Pharmacies = QStringLiteral("%1 pharmacies");
inline const QString OneUnreadLine = QStringLiteral("1 line that could not be read");
inline const QString UnreadLines = QStringLiteral("%1 lines that could not be read");

// The main window's button: two lines, so that it fits the gap of the button row.
inline const QString ButtonCaption = QStringLiteral("Re-order\nList");
inline const QString ButtonCaptionCount = QStringLiteral("Re-order\nList (%1)");
inline const QString ButtonTip = QStringLiteral("What must be ordered for every person, by pharmacy");
inline const QString ButtonTipCount = QStringLiteral("%1 medication(s) are red: order now. "
                                                     "What must be ordered for every person, by pharmacy");

} // namespace dosewick::ReorderWindowTexts
