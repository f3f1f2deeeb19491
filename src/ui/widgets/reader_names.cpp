/*
 * Keeps what a screen reader hears for widgets. Each control's description is built from a fixed
 * set of parts, held in a static table keyed by the widget's address. It is rebuilt whenever one
 * part changes. setReaderName and keyRoute supply text for those parts, and readerNameFromCaption
 * turns a visible caption into a spoken name.
 */
#include "ui/widgets/reader_names.h"

#include <QAccessible>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace dosewick {
namespace {

// Each control's description parts, beside it rather than in a property of its own: a table's
// worth of cells asks for them on every change, and a property is found by name.
QHash<const QWidget*, QStringList>& descriptionParts()
{
    static QHash<const QWidget*, QStringList> parts;
    return parts;
}

// Drops parts that are blank once trimmed and joins the rest with ". ", or with just " " after a
// part that already ends in punctuation: "Due soon." and "Ctrl+Return: open" give "Due soon.
// Ctrl+Return: open".
QString composed(const QStringList& parts)
{
    QString description;
    for (const QString& part : parts) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        if (!description.isEmpty())
            description += QLatin1String(description.back().isPunct() ? " " : ". ");
        description += text;
    }
    return description;
}

} // namespace

void setDescriptionPart(QWidget& control, DescriptionPart part, const QString& text)
{
    auto found = descriptionParts().find(&control);
    if (found == descriptionParts().end()) {
        // A new entry holds Count empty parts, so any part can be indexed; the entry is removed
        // when the control is destroyed.
        found = descriptionParts().insert(&control, QStringList(static_cast<qsizetype>(DescriptionPart::Count)));
        QObject::connect(&control, &QObject::destroyed, [&control] { descriptionParts().remove(&control); });
    }
    QString& kept = (*found)[static_cast<qsizetype>(part)];
    // An unchanged part returns early, and the description is set only when the composed text
    // differs.
    if (kept == text)
        return;
    kept = text;
    const QStringList& parts = *found;
    if (const QString description = composed(parts); control.accessibleDescription() != description)
        control.setAccessibleDescription(description);
}

void setReaderName(QWidget& control, const QString& name, const QString& description)
{
    if (control.accessibleName() != name)
        control.setAccessibleName(name);
    // An empty description leaves the help part as it was; it does not clear it.
    if (!description.isEmpty())
        setDescriptionPart(control, DescriptionPart::Help, description);
}

// For example, ("Open", {"Copy", "Delete"}) gives "Ctrl+Return: Open. Menu key: Copy, Delete";
// with both empty the result is empty.
QString keyRoute(const QString& doubleClickAction, const QStringList& menuOnly)
{
    QStringList routes;
    if (!doubleClickAction.isEmpty())
        routes << QStringLiteral("%1: %2").arg(ReaderTexts::DoubleClickKeys, doubleClickAction);
    if (!menuOnly.isEmpty())
        routes << QStringLiteral("%1: %2").arg(ReaderTexts::MenuKey, menuOnly.join(QStringLiteral(", ")));
    return routes.join(QStringLiteral(". "));
}

void announceFocusLater(QWidget& control)
{
    // The control is the timer's context, so the call is dropped if the control is gone, and
    // nothing is sent if the focus has since moved away.
    QTimer::singleShot(0, &control, [&control] {
        if (!control.hasFocus())
            return;
        QAccessibleEvent focus(&control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    });
}

QString readerNameFromCaption(const QString& caption)
{
    QString name;
    // "&File" gives "File", "&&" gives "&", and a lone "&" at the very end is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is a shown ampersand, a single one marks the access key.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        name += caption[i];
    }
    // Trimmed before the colon is cut, so "Name: " becomes "Name".
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

} // namespace dosewick
