#include "ui/widgets/reader_line_edit.h"

#include "ui/widgets/field_accessible.h"

#include <QAccessible>
#include <QFontMetrics>

namespace dosewick {

ReaderLineEdit::ReaderLineEdit(QWidget* parent) : QLineEdit(parent)
{
    installFieldAccessible();
    // Qt reports a box's first caret position as a caret move. In a box whose text was never set
    // that move comes with its first focus, just before the focus event, and a screen reader then
    // takes the box as announced already and says only "tab". Settled here, unheard: no reader
    // needs a caret in a box that is not shown yet, and no signal a window listens to is sent.
    const QAccessible::UpdateHandler readers = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    setCursorPosition(0);
    QAccessible::installUpdateHandler(readers);
}

QRect ReaderLineEdit::characterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from the caret, which Qt places with the box's margins and scrolling applied.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height()};
}

} // namespace dosewick
