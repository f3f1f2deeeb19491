/*
 * Turns keys into button clicks. addClickKeys binds a shortcut to clickLeavingField, which first
 * moves the focus to the button so the box's leaving rule runs, clicks, then puts focus, caret and
 * selection back in the box. installReturnOnButtons puts one filter on the application that lets a
 * plain Return or Enter click a focused, enabled push button that is neither a default nor an
 * automatic default.
 */
#include "ui/widgets/click_keys.h"

#include "ui/widgets/reader_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace dosewick {
namespace {

bool isPlainReturn(const QKeyEvent& key)
{
    // A held key repeats its presses: only the first one clicks.
    if (key.isAutoRepeat())
        return false;
    if (key.key() == Qt::Key_Return)
        return key.modifiers() == Qt::NoModifier;
    // Keypad Enter carries KeypadModifier, so that modifier alone is allowed.
    return key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Sees a key before the button does: a button that takes Return itself (a dialog's default or
// automatic default) is left to do so.
class ReturnOnButtons final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // Default and automatic default buttons are left to Qt's own handling of Return.
        if (!button || button->autoDefault() || button->isDefault() || !button->hasFocus() || !button->isEnabled())
            return false;
        if (!isPlainReturn(static_cast<const QKeyEvent&>(*event)))
            return false;
        event->accept();
        button->click();
        return true;
    }
};

} // namespace

void addClickKeys(QWidget& window, const QKeySequence& keys, QAbstractButton& button)
{
    auto* shortcut = new QShortcut(keys, &window);
    QObject::connect(shortcut, &QShortcut::activated, &button, [&button] { clickLeavingField(button); });
    setDescriptionPart(button, DescriptionPart::Keys, keys.toString(QKeySequence::NativeText));
}

void clickLeavingField(QAbstractButton& button)
{
    if (!button.isVisible() || !button.isEnabled())
        return;
    // The QPointer becomes null if the click deletes the widget.
    const QPointer<QWidget> left = QApplication::focusWidget();
    if (left != &button) {
        button.setFocus(Qt::ShortcutFocusReason);
        // A box that kept the focus on leaving stops the click here.
        if (QApplication::focusWidget() != &button)
            return;
    }
    // The keys were pressed in a box: the user goes on there, with the caret and selection as they were.
    auto* box = qobject_cast<QLineEdit*>(left.data());
    const int caret = box ? box->cursorPosition() : 0;
    const int selectionStart = box ? box->selectionStart() : -1;
    const int selected = box ? int(box->selectedText().size()) : 0;
    button.click();
    // No refocus when, after the click, the box is gone, hidden or disabled, or lies in another
    // window than the button.
    if (left == nullptr || box == nullptr || !box->isVisible() || !box->isEnabled() || box->window() != button.window())
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (selectionStart >= 0 && selected > 0)
        box->setSelection(selectionStart, selected);
    else
        box->setCursorPosition(caret);
}

void installReturnOnButtons()
{
    static bool installed = false;
    // Runs once, and only after the QApplication exists; the filter is owned by it.
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new ReturnOnButtons(qApp));
}

} // namespace dosewick
