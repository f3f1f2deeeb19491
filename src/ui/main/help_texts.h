/*
 * Holds the main window's help texts: a pair of wordings for each column's cells, separate pairs
 * for the headings whose help differs, one line for each numbered button, and two stand-alone
 * texts. ColumnViews in column_views.h points at these pairs column by column, so a column's cells
 * and heading can share one pair. Texts write "&&" where one ampersand should appear, and
 * displayedHelp turns each doubled one back into one.
 */
#pragma once

#include <QString>
#include <array>

// The main window's inline help, as written: a doubled ampersand is shown as one (displayedHelp).
namespace dosewick::HelpTexts {

// Stand-alone texts, not pairs.
inline const QString InlineHelpTip = QStringLiteral("Check to receive help when mouse is over a field");
inline const QString KnowledgeBase = QStringLiteral("NHS: Click to go to Web Site Page to access helpful sites");

// Two wordings of the same help: `line`, which mostly begins with the column's name, and `tip`.
// Either may hold doubled ampersands.
struct HelpPair
{
    QString line;
    QString tip;
};

// The cells' help, one for each column (ColumnViews in column_views.h).
inline const HelpPair Medication = {
    QStringLiteral("Name: Enter the name of the Medication. Double Click to Insert or Delete a Row and Confirm."),
    QStringLiteral("Enter the Name of the medication. eg Aspirin. Double Click to Insert or Delete a Row and "
                   "Confirm.\"")};
// Shared by the Strength cells and heading, since ColumnViews points both at this pair.
inline const HelpPair Strength = {QStringLiteral("Strength: Enter the strength of the Medication. e.g. 5mg"),
                                  QStringLiteral("Enter the Strength of the medication. egs. 5mg, 10mcg, 5ml\"")};
// Also shared by the Audit Date heading.
inline const HelpPair AuditDate = {
    QStringLiteral("Date: Enter the date at which the next column's quantity is relevant. i.e. on this date you had "
                   "the quantity specified. Double-click for todays date."),
    QStringLiteral("Enter the Date on which the quantity of Medicationn was counted. The quantity will be in the next "
                   "column. Double-click to enter Today's date.")};
// The cells' wording adds the double-click to add or subtract; the heading uses QuantityHeading
// without it.
inline const HelpPair Quantity = {
    QStringLiteral("Quantity: Enter the number of tablets or doses you have on the Audit Date. Double-click to "
                   "Add/Subtract to Existing qty."),
    QStringLiteral("Enter the Quantity of the medication available on The Audit Date (previous Column). Double-click "
                   "to Add/Subtract to Existing qty.")};
// Am and Pm each serve both cells and heading.
inline const HelpPair Am = {QStringLiteral("AM: Enter the number of tablets to take in the morning"),
                            QStringLiteral("Enter the amount of medication taken in the morning")};
inline const HelpPair Pm = {QStringLiteral("PM: Enter the number of tablets to take in the evening"),
                            QStringLiteral("Enter the amount of medication taken in the evening.")};
// The line doubles its ampersand and so shows "PM & 3"; the tip has a single one, which
// displayedHelp leaves as it is.
inline const HelpPair Other = {
    QStringLiteral("Other: Enter Additional medication taken. i.e. At times in addition to AM & PM. e.g. 1 in AM -  1 "
                   "in PM && 3 in Other if 5 a day taken"),
    QStringLiteral("Other: Enter Additional medication taken. i.e. At other times in addition to AM & PM")};
// Both wordings are the same, and the heading shares them.
inline const HelpPair LeadDays = {
    QStringLiteral("Lead Time: Enter the number of days you need to allow from ordering to receiving the medication"),
    QStringLiteral("Lead Time: Enter the number of days you need to allow from ordering to receiving the medication")};
// Describes a calculated column, shared by cells and heading.
inline const HelpPair LastDate = {
    QStringLiteral("Last Date: The program calculates this date. i.e. this is the last date you will have this "
                   "medication unless re-ordered."),
    QStringLiteral("This Date is calculated by Dosewick. It is the last date that you will have the medication for "
                   "based on the original quantity and usage.")};
// The colour words name the urgency of a Re-Order date.
inline const HelpPair ReorderBy = {
    QStringLiteral("Re-Order: This is the date by which you should re-order. Red = Urgent; Amber  = Getting Urgent; "
                   "Green = Not Imminent"),
    QStringLiteral("Re-Order Date: The program calculates this date. i.e. this is the date by which you should "
                   "re-order. Red = Urgent; Amber = getting Urgent; Green is not imminent")};
// Identical wordings, shared with the heading.
inline const HelpPair Comment = {
    QStringLiteral("Comment: Enter any relevant comment. e.g. make sure drinks lots of water"),
    QStringLiteral("Comment: Enter any relevant comment. e.g. make sure drinks lots of water")};
// ColumnViews gives the Remaining heading no help, so only its cells use this pair.
inline const HelpPair Remaining = {
    QStringLiteral("Quantity Remaining (Calculated): This is the quantity that should be available at Today's date."),
    QStringLiteral("Quantity Remaining (Calculated): This is the quantity that should be available at Today's "
                   "date.")};

// Headings whose help differs from their column's cells; the others share the cells' texts.
inline const HelpPair MedicationHeading = {
    QStringLiteral("Enter the name of the Medication. To Delete Row, Delete Medication Name and Confirm."),
    QStringLiteral("Enter the Name of the medication. eg Aspirin. To Delete a Row, Delete Medication Name and confirm "
                   "Delete\"")};
// The cells' Quantity wording without its double-click sentence.
inline const HelpPair QuantityHeading = {
    QStringLiteral("Quantity: Enter the number of tablets or doses you have on the Audit Date"),
    QStringLiteral("Enter the Quantity of the medication available on The Audit Date (previous Column)")};
// Reuses Other's line; Other is defined above it in the same header, so it is initialised first.
// Only the tip differs, with a doubled ampersand.
inline const HelpPair OtherHeading = {
    Other.line,
    QStringLiteral("Other: Enter Additional medication taken. i.e. At other times in addition to AM && PM")};

// Command1, by index (help line only).
inline const std::array<QString, 12> Buttons = {
    QStringLiteral("SAVE: Click to Save all displayed fields for future use"),
    QStringLiteral("CALCULATE: Click to get program to Calculate the Last Date and the Re-order Date"),
    QStringLiteral("PRINT: Click to Print the displayed form"),
    QStringLiteral("EXIT: Click to Terminate the program."),
    QStringLiteral("CLEAR ALL: Click to Clear all rows and columns for a fresh start"),
    QStringLiteral("REMOVE ROW: Click to Remove "),
    QStringLiteral("SETTINGS: Click to Set Personal details plus details of Doctor/GP/Chemist/Pharmacy etc."),
    QStringLiteral("CHECKLIST: Click to display List of AM - PM and Other medication"),
    QStringLiteral("GP Site: Click to go directly to the GP/Surgery Web Site (address must be in Settings && must be "
                   "connected to Internet)"),
    QStringLiteral("PHARMACY: Click to go directly to the Pharmacy Web Site (address must be in Settings && must be "
                   "connected to Internet)"),
    QStringLiteral("CONTACT: Click to go directly to the Dosewick Web Site (must be connected to Internet)"),
    QStringLiteral("NOTEPAD: Click to use Notepad to keep notes/diary/log."),
};

// A doubled ampersand is shown as one; a single one stays as it is.
inline QString displayedHelp(QString text)
{
    // Takes a copy, so the caller's text is unchanged; pairs are replaced left to right without
    // overlap, so "&&&" becomes "&&" and "&&&&" becomes "&&".
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace dosewick::HelpTexts
