#pragma once

#include "ui/widgets/char_verdict.h"
#include "ui/widgets/reader_line_edit.h"

#include <functional>
#include <optional>

class QKeyEvent;

namespace dosewick {

// The printable character a key press types; nothing for keys that move or edit without typing.
std::optional<QChar> typedCharacter(const QKeyEvent& event);

// A single-line box whose typed and pasted characters pass one judge, so that pasting can never
// bring in what typing refuses. Reports leaving (to another control of the window), double-clicks
// and clicks to its owner.
class FilteredLineEdit : public ReaderLineEdit
{
    Q_OBJECT

public:
    using Judge = std::function<CharVerdict(QChar)>;
    // Returns true when it handled the key itself (the key then has no effect in the box).
    using KeyHook = std::function<bool(int key)>;

    explicit FilteredLineEdit(QWidget* parent = nullptr);

    void setJudge(Judge judge) { m_judge = std::move(judge); }
    void setKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }

Q_SIGNALS:
    void charRefused(const dosewick::CharVerdict& verdict);
    void changeMarked();
    void left();
    void doubleClicked();
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteFiltered();

    Judge m_judge;
    KeyHook m_keyHook;
};

} // namespace dosewick
