/*
 * Holds the settings window's fixed texts: its title and reader titles, the captions of groups,
 * fields and buttons, the tooltips, the help-line texts, and the questions and messages it shows.
 * Several arrays are indexed in step with the controls. FieldCaptions follows the order of
 * SettingsForm::fields(). SurgeryTips follows SurgeryField and PharmacyTips follows PharmacyField,
 * and ButtonCaptions follows SettingsButton. GroupCaptions also prefixes the GP and Chemist boxes'
 * reader names.
 */
#pragma once

#include <QString>
#include <array>

// The settings window's own words, in one place.
namespace dosewick::SettingsTexts {

// The title as shown. ReaderTitle fills %1 with whose settings they are.
inline const QString Caption = QStringLiteral("Dosewick Settings");
// The window as a reader hears it: whose settings they are.
inline const QString ReaderTitle = QStringLiteral("Dosewick Settings for %1");
// Used in place of ReaderTitle when there is no person's name to put in.
inline const QString ReaderTitleNew = QStringLiteral("Dosewick Settings for a new person");

// Label1 0..2: the group headers.
inline const std::array<QString, 3> GroupCaptions = {QStringLiteral("Personal"), QStringLiteral("GP"),
                                                     QStringLiteral("Chemist")};

// Label2 0..14: the captions beside the fields.
inline const std::array<QString, 15> FieldCaptions = {
    QStringLiteral("Full Name"), QStringLiteral("Date of Birth"), QStringLiteral("Reference"),
    QStringLiteral("Post Code"), QStringLiteral("Full Name"),     QStringLiteral("Surgery"),
    QStringLiteral("Post Code"), QStringLiteral("Telephone"),     QStringLiteral("Email"),
    QStringLiteral("Web Site"),  QStringLiteral("Name"),          QStringLiteral("Post Code"),
    QStringLiteral("Telephone"), QStringLiteral("Email"),         QStringLiteral("Web Site")};

// Shown under the personal rows, across four grid columns.
inline const QString Note =
    QStringLiteral("Note: For Next of Kin or Emergency Numbers please use official hospital/home details");

// Command1 0..2.
namespace SettingsButton {
// The values index ButtonCaptions and SettingsForm::buttons, and Count sizes both. This is not the
// order on screen, which is Save, Delete, Cancel.
enum : int { Save, Cancel, Delete, Count };
}
// The captions in SettingsButton order.
inline const std::array<QString, SettingsButton::Count> ButtonCaptions = {
    QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Delete")};

// The tooltips of the four personal boxes, which addField gives them.
inline const QString NameTip = QStringLiteral("Enter the Name of the person whose medication is being tracked ");
inline const QString BirthTip = QStringLiteral("Enter the person's date of birth in format dd/mm/yyyy");
inline const QString ReferenceTip =
    QStringLiteral("Enter any other Reference if applicable. e.g. Hosp. No. or Nickname");
inline const QString PostCodeTip = QStringLiteral("Enter a Post Code");
// One per SurgeryField value, in that order. The web site tip is built from two literals.
inline const std::array<QString, 6> SurgeryTips = {QStringLiteral("Enter the name of the person's doctor"),
                                                   QStringLiteral("Enter the Surgery's Name"),
                                                   QStringLiteral("Enter the Surgery's Post Code"),
                                                   QStringLiteral("Enter the Surgery's Telephone Number"),
                                                   QStringLiteral("Enter the Surgery'semail address"),
                                                   QStringLiteral("Enter the Surgery's Web Site Address. e.g. ") +
                                                       QStringLiteral("www.riversidesurgery.example")};
// One per PharmacyField value, in that order.
inline const std::array<QString, 5> PharmacyTips = {
    QStringLiteral("Enter the name of the Chemist/Pharmacy"), QStringLiteral("Enter the Pharmacy's Post Code"),
    QStringLiteral("Enter the Pharmacy's  Telephone Number"), QStringLiteral("Enter the Pharmacy's email address"),
    QStringLiteral("Enter the Pharmacy's Web Site Address. e.g. ") + QStringLiteral("www.highstreetpharmacy.example")};

// The help-line texts, starting with the four personal boxes.
inline const QString NameHelp = QStringLiteral("FULL NAME: Please enter the full name to be used");
inline const QString BirthHelp = QStringLiteral("DATE of BIRTH: Enter Date of Birth in format "); // + the date pattern
inline const QString ReferenceHelp =
    QStringLiteral("Reference: Please enter any Reference for this person, eg NI NUmber, Hospital No etc");
inline const QString PostCodeHelp = QStringLiteral("POST CODE: Please enter the POST CODE of wher this person lives");
// One per surgery box, Doctor first, in SurgeryField order.
inline const std::array<QString, 6> SurgeryHelp = {
    QStringLiteral("Doctor's Name: Please enter the name of the registered doctor"),
    QStringLiteral("Surgery: Please enter the name of the registered Surgery"),
    QStringLiteral("POST CODE: Please enter the Post Code of the  Surgery"),
    QStringLiteral("TELEPHONE: Please enter the Tel. No.  of the Surgery"),
    QStringLiteral("EMAIL: Please enter the email address of the surgery. Double-click to send email"),
    QStringLiteral("WEB SITE: Please enter the website address of the surgery. Double-click to go to site")};
// One per pharmacy box, Name first, in PharmacyField order.
inline const std::array<QString, 5> PharmacyHelp = {
    QStringLiteral("Pharmacy Name: Please enter the name of the regular Pharmacy"),
    QStringLiteral("POST CODE: Please enter the Post Code of the  Pharmacy"),
    QStringLiteral("TELEPHONE: Please enter the Tel. No.  of the Pharmacy"),
    QStringLiteral("EMAIL: Please enter the email address of the Pharmacy. Double-click to send email"),
    QStringLiteral("WEB SITE: Please enter the website address of the Pharmacy. Double-click to go to site")};

// Appended directly to a name, hence the leading blank: a name X gives "X Already Exists".
inline const QString AlreadyExists = QStringLiteral(" Already Exists"); // after the name
// A typed name whose blanks would make it look like another; %1 the name, %2 why.
inline const QString NameRefused = QStringLiteral("\"%1\" cannot be a name: %2.\nA blank between words is fine.");
// NameBlankAtStart, NameBlankAtEnd and NameBlanksTogether fill the %2 of NameRefused, in the order
// nameBlanksProblem checks them.
inline const QString NameBlankAtStart = QStringLiteral("it starts with a blank");
inline const QString NameBlankAtEnd = QStringLiteral("it ends with a blank");
inline const QString NameBlanksTogether = QStringLiteral("it has two blanks together");
// Ends with a colon and a blank, so the format can follow it directly.
inline const QString EnterValidDate = QStringLiteral("Please enter a valid date with this format: ");
// Worded as a yes-or-no question.
inline const QString NoNameQuestion = QStringLiteral("You haven't created a Name. Do you wish to Cancel?");
inline const QString ErrorCreatingDirectory = QStringLiteral("Error creating directory");
inline const QString CancelQuestion = QStringLiteral("Changes made...do you still wish to Cancel");
// The person's name goes between this and DeleteQuestionEnd: a name X reads "Are you SURE you wish
// to Delete X and ALL its associated Data?".
inline const QString DeleteQuestionStart = QStringLiteral("Are you SURE you wish to Delete ");
inline const QString DeleteQuestionEnd = QStringLiteral(" and ALL its associated Data?");
// The mailto URL scheme, written in front of an email address to open a mail program on it.
inline const QString MailTo = QStringLiteral("mailto:");
// The context menu's names for what a double-click on an address does, as the help names it.
inline const QString SendEmail = QStringLiteral("Send email");
// The web site counterpart of SendEmail.
inline const QString GoToSite = QStringLiteral("Go to site");

} // namespace dosewick::SettingsTexts

// Words of our own, for a failure the program reports rather than hides.
namespace dosewick::SettingsTexts {
// Ends with a newline, so further text starts on a line of its own.
inline const QString DetailsNotSaved = QStringLiteral("Sorry: the details could not be saved, nothing was changed.\n");
inline const QString FolderNotFound = QStringLiteral("The person's folder was not found.");
// Begins and ends with a newline, so it sits on its own line between other texts.
inline const QString NothingAdded = QStringLiteral("\nNothing was added; what you typed is still here.\n");
// Ends with a newline, like DetailsNotSaved, so further text starts on the next line.
inline const QString NotDeleted = QStringLiteral("Sorry: nothing was deleted, the person is kept as before.\n");
// %1 the person's folder, %2 the folder it led to.
inline const QString LinkKept =
    QStringLiteral("%1 was a link to another folder. The link was removed; the folder it led to, %2, and its "
                   "files were kept.");
} // namespace dosewick::SettingsTexts
