/*
 * Gives QPlainTextEdit subclasses an accessible text whose every paragraph or line separator reads
 * as "\n", and rewrites Qt's own insert and update reports for their edits the same way.
 * setDocumentAsTyped installs the factory once and brackets the edit's handling of contentsChange
 * with two connections. The first makes sendAsTyped the update handler and remembers the one
 * before it; the second puts that one back, so only reports made during an edit pass through
 * asTyped. TextAreaAccessible answers the text and editable-text interfaces from readerText and
 * the edit's own cursor.
 */
#include "ui/widgets/text_area_accessible.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace dosewick {
namespace {

// Returns an interface for any QPlainTextEdit it is handed, and nullptr for every other object.
QAccessibleInterface* textAreaFactory(const QString&, QObject* object)
{
    // Qt's own factory answers for QPlainTextEdit itself: only our subclasses come here.
    auto* edit = qobject_cast<QPlainTextEdit*>(object);
    return edit ? new TextAreaAccessible(*edit) : nullptr;
}

bool holdsLineBreak(const QString& text)
{
    return text.contains(QChar::ParagraphSeparator) || text.contains(QChar::LineSeparator);
}

QString withNewLines(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// Qt's report of an edit, its inserted text with "\n" for each line end; none where nothing changes.
std::unique_ptr<QAccessibleEvent> asTyped(QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TextInserted: {
        const auto& inserted = static_cast<const QAccessibleTextInsertEvent&>(event);
        // Reports without a separator give nullptr, and the caller then sends Qt's original event
        // unchanged.
        if (holdsLineBreak(inserted.textInserted()))
            return std::make_unique<QAccessibleTextInsertEvent>(event.object(), inserted.changePosition(),
                                                                withNewLines(inserted.textInserted()));
        break;
    }
    case QAccessible::TextUpdated: {
        const auto& updated = static_cast<const QAccessibleTextUpdateEvent&>(event);
        if (holdsLineBreak(updated.textInserted()) || holdsLineBreak(updated.textRemoved()))
            return std::make_unique<QAccessibleTextUpdateEvent>(event.object(), updated.changePosition(),
                                                                withNewLines(updated.textRemoved()),
                                                                withNewLines(updated.textInserted()));
        break;
    }
    default:
        break;
    }
    return nullptr;
}

// The handler in place while a document's edit is reported; whatever was in place before it
// gets every report after it.
QAccessible::UpdateHandler& handlerBefore()
{
    // Starts as nullptr, meaning no other handler was in place; it is set anew at the start of
    // each edit.
    static QAccessible::UpdateHandler before = nullptr;
    return before;
}

void sendAsTyped(QAccessibleEvent* event)
{
    const std::unique_ptr<QAccessibleEvent> mended = asTyped(*event);
    QAccessibleEvent* sent = mended ? mended.get() : event;
    // With an earlier handler in place, the mended report is handed to it rather than to the
    // platform.
    if (const QAccessible::UpdateHandler before = handlerBefore()) {
        before(sent);
        return;
    }
    // Qt hands a report to the platform's bridge only while no handler is in place.
    QAccessible::installUpdateHandler(nullptr);
    // With the handler removed, this call cannot come back into sendAsTyped.
    QAccessible::updateAccessibility(sent);
    // Put back so that any further report during the same edit is mended too.
    QAccessible::installUpdateHandler(&sendAsTyped);
}

} // namespace

QString readerText(const QTextDocument& document)
{
    // toRawText keeps non-breaking blanks, as the box shows them, one character per position.
    return withNewLines(document.toRawText());
}

void setDocumentAsTyped(QPlainTextEdit& edit, QTextDocument& document)
{
    static const bool installed = (QAccessible::installFactory(&textAreaFactory), true);
    Q_UNUSED(installed);
    // The text area reports an edit from its own connection to the document's change, made as it
    // takes the document: these two come before and after it.
    QObject::connect(&document, &QTextDocument::contentsChange, &document, [] {
        // installUpdateHandler returns the handler it replaced; when that was already sendAsTyped,
        // the stored handler is kept, so sendAsTyped never forwards to itself.
        if (const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&sendAsTyped);
            before != &sendAsTyped)
            handlerBefore() = before;
    });
    // Connections to one signal run in the order they were made, so this call must stay between
    // the two connects.
    edit.setDocument(&document);
    QObject::connect(&document, &QTextDocument::contentsChange, &document,
                     [] { QAccessible::installUpdateHandler(handlerBefore()); });
}

TextAreaAccessible::TextAreaAccessible(QPlainTextEdit& edit) : QAccessibleWidget(&edit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged()"));
}

QPlainTextEdit& TextAreaAccessible::edit() const
{
    return *static_cast<QPlainTextEdit*>(widget());
}

QString TextAreaAccessible::readerText() const
{
    return dosewick::readerText(*edit().document());
}

QString TextAreaAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return readerText();
    return QAccessibleWidget::text(t);
}

QAccessible::State TextAreaAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Both flags follow isReadOnly, so exactly one of them is set.
    state.editable = !edit().isReadOnly();
    state.readOnly = edit().isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void* TextAreaAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // A read-only box offers no editable-text interface, so readers cannot change it through this
    // object.
    if (t == QAccessible::EditableTextInterface && !edit().isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TextAreaAccessible::addSelection(int startOffset, int endOffset)
{
    // Only one selection is kept (selectionCount is 0 or 1), so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

QString TextAreaAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One font and colour throughout: one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

int TextAreaAccessible::cursorPosition() const
{
    // The document position is used directly as an index into readerText.
    return edit().textCursor().position();
}

QRect TextAreaAccessible::characterRect(int offset) const
{
    const QString all = readerText();
    // The end of the text, offset == size, has no character and gets an empty rectangle.
    if (offset < 0 || offset >= all.size())
        return {};
    QTextCursor at(edit().document());
    at.setPosition(offset);
    const QRect caret = edit().cursorRect(at);
    // A line end has no width; any other character is as wide as the edit's font draws it, and its
    // place is mapped from the viewport to the screen.
    const int width = all[offset] == u'\n' ? 0 : QFontMetrics(edit().font()).horizontalAdvance(all[offset]);
    return {edit().viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height())};
}

int TextAreaAccessible::selectionCount() const
{
    return edit().textCursor().hasSelection() ? 1 : 0;
}

int TextAreaAccessible::offsetAtPoint(const QPoint& point) const
{
    return edit().cursorForPosition(edit().viewport()->mapFromGlobal(point)).position();
}

void TextAreaAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = edit().textCursor();
    // Any index but 0, or no selection, leaves both offsets at 0.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

QString TextAreaAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    // mid clips past the end: in "ab\ncd", text(1, 4) is "b\nc".
    return readerText().mid(startOffset, endOffset - startOffset);
}

QString TextAreaAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    return textNear(TextSide::Before, offset, boundaryType, startOffset, endOffset);
}

QString TextAreaAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    return textNear(TextSide::After, offset, boundaryType, startOffset, endOffset);
}

QString TextAreaAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return textNear(TextSide::At, offset, boundaryType, startOffset, endOffset);
}

QString TextAreaAccessible::textNear(TextSide side, int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const QString all = readerText();
    if (offset == -2) // the caret, as Qt's bridges ask for it
        offset = cursorPosition();
    // The end of the text is allowed as an offset; anything outside gives empty text with both
    // offsets -1.
    if (offset < 0 || offset > all.size())
        return {};
    return textNearOffset(all, offset, side, boundaryType, startOffset, endOffset);
}

void TextAreaAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = edit().textCursor();
    cursor.clearSelection();
    edit().setTextCursor(cursor);
}

void TextAreaAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = edit().textCursor();
    cursor.setPosition(position);
    edit().setTextCursor(cursor);
}

void TextAreaAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = edit().textCursor();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    edit().setTextCursor(cursor);
}

int TextAreaAccessible::characterCount() const
{
    return int(readerText().size());
}

void TextAreaAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end is scrolled to first, then the start, so the start stays in view, with the caret
    // left there and no selection.
    setCursorPosition(endIndex);
    edit().ensureCursorVisible();
    setCursorPosition(startIndex);
    edit().ensureCursorVisible();
}

void TextAreaAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void TextAreaAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void TextAreaAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // A cursor of its own on the document, so the edit's caret and selection are not set here.
    // deleteText and insertText both come through this method.
    QTextCursor cursor(edit().document());
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

} // namespace dosewick
