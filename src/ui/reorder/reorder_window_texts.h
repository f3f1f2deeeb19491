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
inline const QString CopiedAll = QStringLiteral("The whole list was copied.");
inline const QString CopiedGroup = QStringLiteral("Copied for ");

// The main window's button: two lines, so that it fits the gap of the button row.
inline const QString ButtonCaption = QStringLiteral("Re-order\nList");
inline const QString ButtonCaptionCount = QStringLiteral("Re-order\nList (%1)");
inline const QString ButtonTip = QStringLiteral("What must be ordered for every person, by pharmacy");
inline const QString ButtonTipCount = QStringLiteral("%1 medication(s) are red: order now. "
                                                     "What must be ordered for every person, by pharmacy");

} // namespace dosewick::ReorderWindowTexts
