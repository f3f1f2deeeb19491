#pragma once

#include <QAccessibleWidget>
#include <QComboBox>

namespace dosewick {

// A combo box as a screen reader should hear it: by its own name, with what it shows as its value.
// On Linux Qt's account names a combo box by its current text, so that "Person" would become
// "Ann Smith" as soon as she is chosen; here the name stays, and the text shown ("Select Name" while
// nothing is chosen) is the value, given as read-only text, which is where readers look for it.
class ReaderComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ReaderComboBox(QWidget* parent = nullptr);

    // What it shows: the current entry, or the placeholder while none is chosen.
    [[nodiscard]] QString shownText() const;
};

class ComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ComboAccessible(ReaderComboBox& box);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // QAccessibleTextInterface: one line, read only.
    void addSelection(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int cursorPosition() const override { return 0; }
    [[nodiscard]] QRect characterRect(int) const override { return {}; }
    [[nodiscard]] int selectionCount() const override { return 0; }
    [[nodiscard]] int offsetAtPoint(const QPoint&) const override { return -1; }
    void selection(int, int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    void removeSelection(int) override {}
    void setCursorPosition(int) override {}
    void setSelection(int, int, int) override {}
    [[nodiscard]] int characterCount() const override;
    void scrollToSubstring(int, int) override {}

private:
    [[nodiscard]] ReaderComboBox& box() const;
};

} // namespace dosewick
