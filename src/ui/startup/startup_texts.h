/*
 * Holds the start-up windows' texts as shared constants: the splash labels and buttons, the
 * name-list question and messages, the first-use notice, and the licence. Placeholders are filled
 * with QString::arg in the order their comments give. In TidyNameQuestion, %3 appears twice and
 * both places get the tidied name.
 */
#pragma once

#include <QString>
#include <QStringList>

// The start-up windows' own words, in one place.
namespace dosewick::StartupTexts {

// Shown under the product name on the splash window.
inline const QString ProductName = QStringLiteral("Medication stock and re-order planner for carers");
// The splash window's title and its large bold product line, at double the font's point size.
inline const QString CompanyProduct = QStringLiteral("Dosewick");
// Joined directly to platformName() in the platform label.
inline const QString PlatformPrefix = QStringLiteral("For  ");
// Joined to the build's version in the label at the right of the splash window.
inline const QString VersionPrefix = QStringLiteral("Version ");
// Sits to the left of the licence check box, whose click opens the licence window.
inline const QString Warning = QStringLiteral("Warning: You are bound by the EULA when you installed. Review");
inline const QString CompanyPrefix = QStringLiteral("Company: ");
// Shown after CompanyPrefix, and also the address a double-click on that line opens.
inline const QString MakerAddress = QStringLiteral("https://dosewick.example/");
// Start runs the splash window's steps; End rejects it.
inline const QString Start = QStringLiteral("Start");
inline const QString End = QStringLiteral("End");
inline const QString AlreadyRunning = QStringLiteral("Dosewick is already running");

// The name list's lines, looked at on Start. %1 the line, %2 why it looks like another, %3 the tidied name.
inline const QString TidyNameQuestion =
    QStringLiteral("The name list holds \"%1\": %2, so it looks like \"%3\" but is another name.\n\n"
                   "Rename this person \"%3\"? The person's folder and kept versions are renamed with the name.");
// Becomes %2 of TidyNameQuestion when unusableNameReason gives no reason for the line.
inline const QString BlanksTogether = QStringLiteral("it has two blanks together");
// %1 the line, %2 why
inline const QString NotRenamed = QStringLiteral("\"%1\" was not renamed, and nothing was changed: %2");
// %1 the name list file, %2 one line per name and why
inline const QString UnusableNames =
    QStringLiteral("These lines of the name list %1 cannot be used as persons. They are not shown, and nothing of "
                   "them is read, changed or deleted; correct them there with a text editor:\n\n%2");

// Title of the first-use window, which shows FirstUse.
inline const QString InformationCaption = QStringLiteral("Information");
// Text of the default button both start-up dialogs close with.
inline const QString Close = QStringLiteral("Close");
// Shown in a word-wrapped label at least 420 pixels wide, before the settings window opens in add
// mode.
inline const QString FirstUse =
    QStringLiteral("We've detected that this is the first time of use. i.e. no Name exists.\r\n"
                   "A Settings Screen will follow.\r\n"
                   "Please Enter, at minimum, the Name of a person on that form. Additional information on "
                   "that form can be entered at a later time using the Settings function,");

// Title of the licence window and, through readerNameFromCaption, the name given to its scroll
// area.
inline const QString LicenceCaption = QStringLiteral("Dosewick - End User Licence Agreement");
// Heading, grant, conditions, ownership, warranty, liability, backup copies, other copying,
// reverse engineering, closing wish: in that order.
inline const QStringList LicenceParagraphs = {
    QStringLiteral("DOSEWICK END USER LICENCE AGREEMENT"),
    QStringLiteral("You may install and use Dosewick on the computers you use to look after the medication of "
                   "the people in your care."),
    QStringLiteral("Dosewick helps you keep track of stock and re-order dates; it does not replace the advice of "
                   "a doctor or pharmacist, and you remain responsible for checking every dose and date it shows."),
    QStringLiteral("Dosewick and its documentation remain the property of their makers; this agreement gives you "
                   "the right to use them, not ownership of them."),
    QStringLiteral("Dosewick is provided as it is, without any warranty of any kind, express or implied, including "
                   "fitness for a particular purpose."),
    QStringLiteral("The makers are not liable for any loss or harm that arises from using Dosewick or from being "
                   "unable to use it, including missed or late re-orders."),
    QStringLiteral("You may make copies of Dosewick and of your data folder for backup purposes only."),
    QStringLiteral("You may not otherwise copy, sell, rent or distribute Dosewick."),
    QStringLiteral("You may not reverse engineer, decompile or disassemble Dosewick."),
    QStringLiteral("Thank you for using Dosewick; we hope it makes caring a little easier."),
};

} // namespace dosewick::StartupTexts
