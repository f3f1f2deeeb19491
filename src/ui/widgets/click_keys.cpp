#include "ui/widgets/click_keys.h"

#include "ui/widgets/reader_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace dosewick {
namespace {

bool isPlainReturn(const QKeyEvent& key)
{
    if (key.isAutoRepeat())
        return false;
    if (key.key() == Qt::Key_Return)
        return key.modifiers() == Qt::NoModifier;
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
    if (QApplication::focusWidget() != &button) {
        button.setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() != &button)
            return;
    }
    button.click();
}

void installReturnOnButtons()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new ReturnOnButtons(qApp));
}

} // namespace dosewick
