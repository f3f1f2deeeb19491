#pragma once

#include <QKeySequence>

class QAbstractButton;
class QWidget;

namespace dosewick {

// Makes `keys` act in `window` as a click on `button`, and says so to screen readers. As a click
// would, the focus first leaves the box it is in, so that the box's leaving rule runs; a rule that
// keeps the focus in its box stops the click. After the click the focus is back in the box.
void addClickKeys(QWidget& window, const QKeySequence& keys, QAbstractButton& button);

// The click itself, as the keys make it.
void clickLeavingField(QAbstractButton& button);

// Makes Return and Enter press the push button that has the focus, as Space does, in every window of
// the program. Qt lets them press only a dialog's automatic default buttons, and the windows whose
// boxes and lists take Return for themselves turn that off: there Return did nothing on a button.
// No button becomes a default: Return in a box or a list still never presses one. Once, at start.
void installReturnOnButtons();

} // namespace dosewick
