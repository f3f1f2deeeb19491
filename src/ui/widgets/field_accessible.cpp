/*
 * Serves screen readers the text, caret and selection of a ReaderLineEdit through FieldAccessible,
 * which installFieldAccessible registers with a factory. Most methods read or change the wrapped
 * edit directly, and the editing calls replace its whole text with setText. Outside Normal echo
 * mode, text ranges and text near an offset come back empty and the value is masked. Boundaries of
 * words, sentences and characters are left to textNearOffset.
 */
#include "ui/widgets/field_accessible.h"

#include "ui/widgets/reader_line_edit.h"
#include "ui/widgets/text_offsets.h"

#include <QValidator>

namespace dosewick {
namespace {

QAccessibleInterface* fieldFactory(const QString&, QObject* object)
{
    // Any other object gets null, leaving it to Qt's other factories.
    auto* edit = qobject_cast<ReaderLineEdit*>(object);
    return edit ? new FieldAccessible(*edit) : nullptr;
}

} // namespace

void installFieldAccessible()
{
    // A static local's initialiser runs once, so repeated calls register the factory only once.
    static const bool installed = (QAccessible::installFactory(&fieldFactory), true);
    Q_UNUSED(installed);
}

FieldAccessible::FieldAccessible(ReaderLineEdit& edit) : QAccessibleWidget(&edit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

ReaderLineEdit& FieldAccessible::edit() const
{
    return *static_cast<ReaderLineEdit*>(widget());
}

QString FieldAccessible::text(QAccessible::Text t) const
{
    QString said;
    if (t == QAccessible::Value) {
        // Password modes give one asterisk per character, "abc" reading "***"; NoEcho gives
        // nothing and falls back to the base text.
        if (edit().echoMode() == QLineEdit::Normal)
            said = edit().text();
        else if (edit().echoMode() != QLineEdit::NoEcho)
            said = QString(edit().text().size(), u'*');
    }
    if (said.isEmpty())
        said = QAccessibleWidget::text(t);
    // An empty box with no description offers its placeholder instead.
    if (said.isEmpty() && t == QAccessible::Description)
        said = edit().placeholderText();
    return said;
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString newText = text;
    if (const QValidator* validator = edit().validator()) {
        // A whole value the validator finds Intermediate or Invalid is refused without a word.
        int position = 0;
        if (validator->validate(newText, position) != QValidator::Acceptable)
            return;
    }
    edit().setText(newText);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Editable is set even on a read-only box, with readOnly added beside it.
    state.editable = true;
    if (edit().isReadOnly())
        state.readOnly = true;
    if (edit().echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    // One selection at most: adding replaces the current one.
    setSelection(0, startOffset, endOffset);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // A box has one font and colour throughout: one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    // So in "Aspirin" any offset gets the single run 0 to 7.
    return {};
}

int FieldAccessible::cursorPosition() const
{
    return edit().cursorPosition();
}

QRect FieldAccessible::characterRect(int offset) const
{
    // Offsets past the end and masked text get an empty rectangle.
    if (text(offset, offset + 1).isEmpty())
        return {};
    const QRect place = edit().characterRect(offset);
    // QLineEdit gives the rectangle in widget coordinates; readers want screen ones.
    return {edit().mapToGlobal(place.topLeft()), place.size()};
}

int FieldAccessible::selectionCount() const
{
    return edit().hasSelectedText() ? 1 : 0;
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return edit().cursorPositionAt(edit().mapFromGlobal(point));
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only selection 0 exists; any other index reports 0 to 0.
    if (selectionIndex != 0)
        return;
    *startOffset = edit().selectionStart();
    *endOffset = *startOffset + int(edit().selectedText().size());
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    // Reversed ranges and masked text give nothing; mid clips a range past the end.
    if (startOffset > endOffset || edit().echoMode() != QLineEdit::Normal)
        return {};
    return edit().text().mid(startOffset, endOffset - startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    return textNear(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return textNear(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    return textNear(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textNear(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                  int* endOffset) const
{
    *startOffset = *endOffset = -1;
    if (edit().echoMode() != QLineEdit::Normal)
        return {};
    const QString all = edit().text();
    if (offset == -2) // the caret, as Qt's bridges ask for it
        offset = cursorPosition();
    const int length = int(all.size());
    // The offset may equal the length, the place after the last character; an empty box answers
    // nothing, with both offsets -1.
    if (all.isEmpty() || offset < 0 || offset > length)
        return {};

    // A box is one line and one paragraph: its line is its whole text.
    const auto near = side == Side::Before ? TextSide::Before : side == Side::At ? TextSide::At : TextSide::After;
    return textNearOffset(all, offset, near, boundaryType, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    // Only selection 0 can be removed.
    if (selectionIndex == 0)
        edit().deselect();
}

void FieldAccessible::setCursorPosition(int position)
{
    edit().setCursorPosition(position);
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        edit().setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    return int(edit().text().size());
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Setting the end first, then the start, scrolls the end into view and then the start, leaving
    // the caret at the start.
    edit().setCursorPosition(endIndex);
    edit().setCursorPosition(startIndex);
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    // Offsets are start and end: deleting 2 to 5 from "Metformin" removes "tfo".
    edit().setText(edit().text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString& text)
{
    edit().setText(edit().text().insert(offset, text));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Uses the same end-minus-start count as deleteText.
    edit().setText(edit().text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace dosewick
