#include "ui/widgets/click_keys.h"

#include "ui/widgets/reader_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>

namespace dosewick {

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
    const QPointer<QWidget> left = QApplication::focusWidget();
    if (left != &button) {
        button.setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() != &button)
            return;
    }
    // The keys were pressed in a box: the user goes on there, with the caret and selection as they were.
    auto* box = qobject_cast<QLineEdit*>(left.data());
    const int caret = box ? box->cursorPosition() : 0;
    const int selectionStart = box ? box->selectionStart() : -1;
    const int selected = box ? int(box->selectedText().size()) : 0;
    button.click();
    if (left == nullptr || box == nullptr || !box->isVisible() || !box->isEnabled() || box->window() != button.window())
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (selectionStart >= 0 && selected > 0)
        box->setSelection(selectionStart, selected);
    else
        box->setCursorPosition(caret);
}

} // namespace dosewick
