#pragma once

#include <QAccessibleWidget>

namespace dosewick {

class ReaderLineEdit;

// What a screen reader is told about a ReaderLineEdit: Qt's own account of a line edit, with two
// faults of Qt 6.4 mended. Qt reports text-attribute runs of no length, from which a reader
// builds the spoken line short of its last character ("Metformi"); here the one run, without
// attributes, is the whole text. And Qt's text at an offset can loop for ever at the end of the
// text; here words, sentences and characters are found by bounded walks.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(ReaderLineEdit& edit);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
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
    enum class Side { Before, At, After };
    QString textNear(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                     int* endOffset) const;
    [[nodiscard]] ReaderLineEdit& edit() const;
};

// Makes Qt ask FieldAccessible for every ReaderLineEdit; each one calls it, the first installs.
void installFieldAccessible();

} // namespace dosewick
