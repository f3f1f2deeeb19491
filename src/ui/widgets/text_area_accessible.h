#pragma once

#include "ui/widgets/text_offsets.h"

#include <QAccessibleWidget>

class QPlainTextEdit;
class QTextDocument;

namespace dosewick {

// What a screen reader is told about a text area of ours (a QPlainTextEdit subclass with Q_OBJECT):
// Qt's own account gives each line end as the paragraph separator U+2029, which a reader reads
// out by its code. Here the text is the text as typed, each line ending in "\n".
class TextAreaAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit TextAreaAccessible(QPlainTextEdit& edit);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int cursorPosition() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int selectionCount() const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] QPlainTextEdit& edit() const;
    [[nodiscard]] QString readerText() const;
    QString textNear(TextSide side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                     int* endOffset) const;
};

// The document's text as a reader gets it: each line end "\n".
QString readerText(const QTextDocument& document);

// Gives `document` to the text area `edit` of ours, and makes Qt ask TextAreaAccessible for it: each
// edit of the document is then reported to readers as typed too, with "\n" for a line end.
void setDocumentAsTyped(QPlainTextEdit& edit, QTextDocument& document);

} // namespace dosewick
