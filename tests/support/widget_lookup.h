#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

namespace dosewick {

// A control of a window by its object name; warns when there is none, so a renamed control shows.
template <typename T> T* childOf(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qWarning("no %s", name);
    return child;
}

// A list of plain ASCII texts, for expected values written inline.
inline QStringList latin1List(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* text : list)
        result << QString::fromLatin1(text);
    return result;
}

// What a window's news line last told a reader: a notification of no size, which a reader speaks
// as it appears; empty when none appeared.
inline QString told(QWidget& window)
{
    auto* line = window.findChild<QWidget*>(QStringLiteral("readerNews"));
    if (!line || !line->isVisible() || !line->size().isEmpty())
        return {};
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(line);
    return reader->role() == QAccessible::Notification ? reader->text(QAccessible::Name) : QString();
}

} // namespace dosewick
