/*
 * Keeps the companion tools' fixed words as inline QString constants, one namespace per window:
 * the notepad, the knowledge base, the web site list editor and the main window's web site
 * shortcuts. Being inline variables, each has one object shared by every file that includes the
 * header. The list editor's address tip is built during static initialisation from the default web
 * site list, so it follows that list's fifth entry. NotepadTexts and KnowledgeBaseTexts are opened
 * a second time for failure messages, which end in a line break so a reason can be appended.
 */
#pragma once

#include "core/web_sites.h"

#include <QString>
#include <array>

// The companion tools' own words, in one place: the notepad, the knowledge base, its list editor
// and the web site shortcuts of the main window.
namespace dosewick::NotepadTexts {

inline const QString Caption = QStringLiteral("Notepad");
// Ends in a space so a name can be joined straight on.
inline const QString CaptionFor = QStringLiteral("Notepad for ");
inline const QString SelectOrAddName = QStringLiteral("Please Select or Add a Name first");
inline const QString ExitQuestion = QStringLiteral("Changes made. Would you like to Save before Exit?");
inline const QString ExitTitle = QStringLiteral("Warning");

// The ampersand marks the following letter as the keyboard mnemonic, shown underlined in the menu.
inline const QString File = QStringLiteral("&File");
inline const QString New = QStringLiteral("&New");
inline const QString Open = QStringLiteral("&Open");
inline const QString Save = QStringLiteral("&Save");
inline const QString Print = QStringLiteral("&Print");
inline const QString Minimize = QStringLiteral("&Minimize");
inline const QString Exit = QStringLiteral("&Exit");
inline const QString Edit = QStringLiteral("&Edit");
inline const QString Cut = QStringLiteral("&Cut");
inline const QString Copy = QStringLiteral("&Copy");
inline const QString Paste = QStringLiteral("&Paste");

} // namespace dosewick::NotepadTexts

namespace dosewick::KnowledgeBaseTexts {

inline const QString Caption = QStringLiteral("Dosewick - External Help");
inline const QString Intro =
    QStringLiteral("This list is of the  Knowledge base. It may be changed/edited by you to suit your own "
                   "country/circumstances. Click Edit button below to make changes. ");
inline const QString Note =
    QStringLiteral("NOTE: Selecting below  will take you to External Web Sites. You are entirely responsible for your "
                   "use of them. Only act on any information gleaned AFTER consultation with your doctor.");
// Command1 by index: 0 goes, 1 closes, 2 edits.
inline const std::array<QString, 3> ButtonCaptions = {QStringLiteral("Go to Web Site"), QStringLiteral("Close"),
                                                      QStringLiteral("Edit List")};
// Same order as ButtonCaptions: tip i belongs to the button with caption i.
inline const std::array<QString, 3> ButtonTips = {
    QStringLiteral("Click after Selecting an Option to go to that Web Site"), QStringLiteral("Close this Window"),
    QStringLiteral("Click to Add, Change, Delete We Bistes")};
inline const QString ReadFile = QStringLiteral("Readfile");
inline const QString SetAddressInList = QStringLiteral("Please set the website address in the list first");

} // namespace dosewick::KnowledgeBaseTexts

namespace dosewick::WebListTexts {

inline const QString Caption = QStringLiteral("Dosewick - Web Site List");
// The editor uses these for its two column headings and as the start of each box's screen reader
// name.
inline const std::array<QString, 2> Headings = {QStringLiteral("Site Caption"), QStringLiteral("Site Address")};
// Index 0 is connected to WebListEditor::save, index 1 to closeEditor.
inline const std::array<QString, 2> ButtonCaptions = {QStringLiteral("Save"), QStringLiteral("Close")};
inline const QString CloseQuestion = QStringLiteral("Changes made...do you still wish to Close");
inline const QString CaptionTip = QStringLiteral(" Enter a Caption for the Web Site. e.g. Medicine Finder");
// Reads defaultWebSites() during static initialisation, so that list needs at least five entries.
inline const QString AddressTip =
    // The example is the default list's service search, on the same health service site.
    QStringLiteral(" Enter a Web Site Address e.g.") + u' ' + defaultWebSites()[4].address;

} // namespace dosewick::WebListTexts

namespace dosewick::ShortcutTexts {

inline const QString PlaceholderAddress = QStringLiteral("Web Site Address");
inline const QString SetAddressInSettings = QStringLiteral("Please set the website address in the Settings first");
inline const QString ContactMessage =
    QStringLiteral("You will  be taken to our web site from where you can send us a message.");

} // namespace dosewick::ShortcutTexts

// Words of our own, for failures the program reports rather than hides.
namespace dosewick::NotepadTexts {
// The trailing line break puts an appended reason on a line of its own.
inline const QString NotSaved = QStringLiteral("Sorry: the notes could not be saved. They are still in the Notepad.\n");
// Heard, not shown: the save itself is silent.
inline const QString Saved = QStringLiteral("Notes saved");
// Takes one QString::arg argument for %1.
inline const QString NotOpened = QStringLiteral("Sorry: the Notepad for %1 could not be opened.\n");
} // namespace dosewick::NotepadTexts

namespace dosewick::KnowledgeBaseTexts {
inline const QString ListNotRead = QStringLiteral("Sorry: the web site list could not be read.\n");
// WebListEditor::save shows this with the failed write's error appended.
inline const QString ListNotSaved = QStringLiteral("Sorry: the web site list could not be saved.\n");
} // namespace dosewick::KnowledgeBaseTexts
