#pragma once

#include <QString>
#include <array>

// The main window's own words, in one place.
namespace dosewick::MainTexts {

inline const QString Caption = QStringLiteral("Medication Manifest");
inline const QString TitleCaption = QStringLiteral(" Medication Manifest for");
inline const QString EnterName = QStringLiteral("Enter Name");
inline const QString DateOfBirth = QStringLiteral("Date of Birth");
inline const QString Ref = QStringLiteral("Ref:");
inline const QString ShowInlineHelp = QStringLiteral("Show Inline help");

inline const QString QuitTitle = QStringLiteral("Quit");
inline const QString SwitchQuestion = QStringLiteral("You have made changes. Would you like to Save first ?");
inline const QString ExitQuestion = QStringLiteral("You have made changes. Would you like to Save first before Exit?");
inline const QString DataSaved = QStringLiteral("Data Saved");
inline const QString CannotFindDetails = QStringLiteral("Sorry: Cannot find details in ");
inline const QString SelectorKey = QStringLiteral("To Enter a New Name, Select Add Name from List");
inline const QString UseSettings = QStringLiteral("Please use the 'Settings' Button to change this");
inline const QString SelectNameFirst = QStringLiteral("Please select a Name first");
inline const QString SelectOrAddName = QStringLiteral("Please Select a Name of Add Name first");
inline const QString EnterValidDate = QStringLiteral("Please enter a valid date with this format: ");
inline const QString LastDateNotInFormat = QStringLiteral("Last Date is NOT in format ");
inline const QString ReorderNotInFormat = QStringLiteral("Re-Order Date is NOT in format ");
inline const QString CalculatedAnyway = QStringLiteral(". This Date will be Calculated and Entered by Dosewick anyway");
inline const QString InsertOrDeleteRow = QStringLiteral("<Yes>Insert Row or <No>Delete Row or Cancel?");
inline const QString ClearAllQuestion =
    QStringLiteral("Are you sure you want to CLEAR all of the rows ") +
    QStringLiteral("in the  table?. To make it permanent 'Save' after it's cleared.");
inline const QString ClearAllTitle = QStringLiteral("Delete");
// Header 2 while the current-quantity view is on.
inline const QString CurrentCaption = QStringLiteral("Current");

// The table's header labels by their index in the design (Label1_N).
namespace HeaderLabel {
enum : int {
    Medication,
    AuditDate,
    Quantity,
    Strength,
    Am,
    Pm,
    LastDate,
    ReorderBy,
    LeadDays,
    Comment,
    Other,
    Remaining,
    Count
};
}
// The table's headings (ColumnViews in column_views.h gives each column its own).
namespace Headings {
inline const QString Medication = QStringLiteral("Medication");
inline const QString AuditDate = QStringLiteral("Audit Date");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Strength = QStringLiteral("Strength");
inline const QString Am = QStringLiteral("AM");
inline const QString Pm = QStringLiteral("PM");
inline const QString LastDate = QStringLiteral("Last Date");
inline const QString ReorderBy = QStringLiteral("Re-order By");
inline const QString LeadDays = QStringLiteral("Lead Days");
inline const QString Comment = QStringLiteral("Comment");
inline const QString Other = QStringLiteral("Other");
inline const QString Remaining = QStringLiteral("Rem. Qty");
} // namespace Headings

// The main window's buttons by their index in the design (Command1_N); Calculate, Remove Row and
// Command2 are never shown.
namespace MainButton {
enum : int {
    Save,
    Calculate,
    Print,
    Exit,
    ClearAll,
    RemoveRow,
    Settings,
    Checklist,
    GpSite,
    Pharmacy,
    ContactUs,
    Notepad,
    Count
};
}
inline const std::array<QString, MainButton::Count> ButtonCaptions = {
    QStringLiteral("Save"),     QStringLiteral("Calculate"),  QStringLiteral("Print"),
    QStringLiteral("Exit"),     QStringLiteral("Clear All"),  QStringLiteral("Remove Row"),
    QStringLiteral("Settings"), QStringLiteral("Checklist"),  QStringLiteral("GP Site"),
    QStringLiteral("Pharmacy"), QStringLiteral("Contact us"), QStringLiteral("Notepad")};
inline const QString DummySave = QStringLiteral("Dummy Save");
inline const QString KnowledgeBase = QStringLiteral("Knowledge Base");

} // namespace dosewick::MainTexts

// Words of our own, for failures the program reports rather than hides.
namespace dosewick::MainTexts {
inline const QString SaveFailed = QStringLiteral("Sorry: the manifest could not be saved, nothing was changed.\n");
inline const QString UnreadableNotKept =
    QStringLiteral("The manifest file that could not be read could not be kept aside first.");
inline const QString UnreadableKept = QStringLiteral("The manifest file that could not be read was kept as ");
inline const QString DialogChangesNotKept =
    QStringLiteral("The manifest was saved, but what the quantity dialog added could not be kept with it: %1. "
                   "The count check will read that change as a recount.");
} // namespace dosewick::MainTexts

// The context menus' names for what a double-click does, as the help names it, and for what a
// double-click on a column's heading does.
namespace dosewick::MainTexts::Actions {
inline const QString InsertOrDeleteRow = QStringLiteral("Insert or Delete a Row");
inline const QString TodaysDate = QStringLiteral("Enter Today's date");
inline const QString AddSubtract = QStringLiteral("Add/Subtract to Existing qty");
inline const QString AuditDateAllRows = QStringLiteral("Enter a Date in ALL Rows of Audit Date Column");
inline const QString CurrentQuantities = QStringLiteral("Show Current Quantities");
} // namespace dosewick::MainTexts::Actions

// What a screen reader hears of the table's cells: each cell's name says whose it is and the
// row's facts; its description only the keys, in at most eight words.
namespace dosewick::MainTexts::Reader {
inline const QString Whose = QStringLiteral("%1, %2");     // column, medication or row
inline const QString RowNumber = QStringLiteral("row %1"); // a row that holds no medication
inline const QString ReorderBy = QStringLiteral("re-order by %1");
inline const QString InsertOrDeleteKeys = QStringLiteral("Ctrl+Return: insert, delete row.");
inline const QString TodaysDateKeys = QStringLiteral("Ctrl+Return: today's date.");
inline const QString AddSubtractKeys = QStringLiteral("Ctrl+Return: add or subtract.");
// F1 says the help line's sentence for the focused control, F6 goes to the person selector and back.
inline const QString HelpAndPersonKeys = QStringLiteral("F1: help. F6: person.");
inline const QString BackToTableKey = QStringLiteral("F6: back to the table.");
} // namespace dosewick::MainTexts::Reader
