#include "ui/widgets/reader_line_edit.h"

#include <QAccessible>

namespace dosewick {

ReaderLineEdit::ReaderLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Qt reports a box's first caret position as a caret move. In a box whose text was never set
    // that move comes with its first focus, just before the focus event, and a screen reader then
    // takes the box as announced already and says only "tab". Settled here, unheard: no reader
    // needs a caret in a box that is not shown yet, and no signal a window listens to is sent.
    const QAccessible::UpdateHandler readers = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    setCursorPosition(0);
    QAccessible::installUpdateHandler(readers);
}

} // namespace dosewick
