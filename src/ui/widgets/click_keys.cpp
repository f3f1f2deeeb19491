#include "ui/widgets/click_keys.h"

#include "ui/widgets/reader_names.h"

#include <QAbstractButton>
#include <QApplication>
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
    if (QApplication::focusWidget() != &button) {
        button.setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() != &button)
            return;
    }
    button.click();
}

} // namespace dosewick
