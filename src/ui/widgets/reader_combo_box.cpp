/*
 * Makes a ReaderComboBox heard by screen readers through its own accessible interface. A factory,
 * installed once, gives Qt a ComboAccessible for each such box. That interface reports the shown
 * text both as the value and as read-only text, and opens the popup for either of its actions. The
 * box tells readers its new text whenever the current index changes.
 */
#include "ui/widgets/reader_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace dosewick {
namespace {

QAccessibleInterface* comboFactory(const QString&, QObject* object)
{
    // Returning null for any other object leaves it to Qt's other factories.
    auto* box = qobject_cast<ReaderComboBox*>(object);
    return box ? new ComboAccessible(*box) : nullptr;
}

} // namespace

ReaderComboBox::ReaderComboBox(QWidget* parent) : QComboBox(parent)
{
    // A function-local static installs the factory once, when the first box is built.
    static const bool installed = (QAccessible::installFactory(&comboFactory), true);
    Q_UNUSED(installed);
    // Qt tells a new choice as a value change; readers ask the text again.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // The old text is left empty, so readers are handed only the new shown text, starting at
        // offset 0.
        QAccessibleTextUpdateEvent shown(this, 0, QString(), shownText());
        QAccessible::updateAccessibility(&shown);
    });
}

QString ReaderComboBox::shownText() const
{
    // Index -1 means nothing is chosen, so the placeholder is shown instead.
    return currentIndex() < 0 ? placeholderText() : currentText();
}

ComboAccessible::ComboAccessible(ReaderComboBox& box) : QAccessibleWidget(&box, QAccessible::ComboBox) {}

ReaderComboBox& ComboAccessible::box() const
{
    return *static_cast<ReaderComboBox*>(widget());
}

QString ComboAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box().shownText();
    return QAccessibleWidget::text(t);
}

QAccessible::State ComboAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Expanded follows whether the popup list is on the screen.
    state.expanded = box().view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

void* ComboAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList ComboAccessible::actionNames() const
{
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

void ComboAccessible::doAction(const QString& actionName)
{
    if (actionName == QAccessibleActionInterface::showMenuAction() ||
        actionName == QAccessibleActionInterface::pressAction())
        box().showPopup();
}

QString ComboAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ComboAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ComboAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range gives nothing, and mid clamps a range that runs past the end: for "Select
    // Name", text(0, 6) is "Select" and text(6, 99) is " Name".
    if (startOffset > endOffset)
        return {};
    return box().shownText().mid(startOffset, endOffset - startOffset);
}

int ComboAccessible::characterCount() const
{
    return int(box().shownText().size());
}

} // namespace dosewick
