#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dosewick {

// What a screen reader announces for a control: a name that says what it is and, where the
// window has help for it, that help as the description. Buttons, check boxes and labels with a
// caption are named by it already; boxes and empty labels need a name of their own.
void setReaderName(QWidget& control, const QString& name, const QString& description = {});

// What a reader hears after a control's name is composed here alone, from parts heard in this
// order: notes, the keys that reach the control's actions, the help. setReaderName's description
// is the help.
enum class DescriptionPart { Notes, Keys, Help, Count };
void setDescriptionPart(QWidget& control, DescriptionPart part, const QString& text);

// The keys part of a box's description: Ctrl+Return for its double-click action, the Menu key
// for the actions that only its menu adds.
QString keyRoute(const QString& doubleClickAction, const QStringList& menuOnly = {});

// Tells readers again, once the change of focus under way is over, that `control` has the focus.
// A leaving rule that keeps the focus in its box does so inside Qt's change of focus, which then
// announces the control the focus was going to.
void announceFocusLater(QWidget& control);

// A caption as a spoken name: access-key ampersands, a trailing colon and outer blanks dropped.
QString readerNameFromCaption(const QString& caption);

// Names of our own for controls that show no caption.
namespace ReaderTexts {
inline const QString HelpLine = QStringLiteral("Help line");
inline const QString Picture = QStringLiteral("Picture of the person");
inline const QString Person = QStringLiteral("Person");
inline const QString Name = QStringLiteral("Name");
inline const QString ReviewAgreement = QStringLiteral("Review the licence agreement");
inline const QString Logo = QStringLiteral("Dosewick logo");
inline const QString Row = QStringLiteral("row");
inline const QString Line = QStringLiteral("line");
inline const QString Dose = QStringLiteral("dose");
inline const QString QuantityToday = QStringLiteral("Quantity today");
inline const QString QuantityRemaining = QStringLiteral("Quantity remaining");
inline const QString Red = QStringLiteral("red, urgent");
inline const QString Amber = QStringLiteral("amber, getting urgent");
inline const QString Green = QStringLiteral("green, not imminent");
inline const QString Yellow = QStringLiteral("yellow, running low");
inline const QString Remaining = QStringLiteral("%1 remaining");
inline const QString DoubleClickKeys = QStringLiteral("Ctrl+Return");
inline const QString MenuKey = QStringLiteral("Menu key");
} // namespace ReaderTexts

} // namespace dosewick
