#pragma once

#include "ui/widgets/char_verdict.h"
#include "ui/widgets/reader_line_edit.h"

#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;

namespace dosewick {

class Desktop;

namespace FieldTexts {
inline const QString PasteCut =
    QStringLiteral("Only %1 of the %2 characters pasted were taken: a box holds no more than %3 characters.");
} // namespace FieldTexts

// The printable character a key press types; nothing for keys that move or edit without typing.
std::optional<QChar> typedCharacter(const QKeyEvent& event);

// An entry that a box adds to its context menu after the editing ones.
struct FieldAction
{
    QString name;
    std::function<void()> run;
    bool enabled = true;
    std::optional<bool> checked; // a switch, on or off
};

// Whether a key press is Ctrl+Return (or Ctrl+Enter), the key of a box's double-click action.
bool isDoubleClickKey(const QKeyEvent& event);

// A single-line box whose typed and pasted characters pass one judge, so that pasting can never
// bring in what typing refuses. Reports leaving (to another control of the window), double-clicks
// and clicks to its owner. Its context menu (right click, Menu key or Shift+F10) keeps the editing
// entries and adds the owner's actions.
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
    // Asked each time the menu opens, so that it shows the actions as they stand then.
    void setMenuActions(std::function<std::vector<FieldAction>()> actions) { m_menuActions = std::move(actions); }

Q_SIGNALS:
    void charRefused(const dosewick::CharVerdict& verdict);
    void changeMarked();
    void left();
    // A double-click, or Ctrl+Return in a box whose double-click does something.
    void doubleClicked();
    void clicked();
    // A paste longer than the room left in the box: only `taken` of `pasted` characters went in.
    void pasteCut(int taken, int pasted);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteFiltered();
    // Returns how many characters were taken when the box could not take them all.
    std::optional<int> insertPasted(const QString& pasted);
    void openMenu(const QPoint& globalPosition);

    Judge m_judge;
    KeyHook m_keyHook;
    std::function<std::vector<FieldAction>()> m_menuActions;
    bool m_menuOpen = false;
};

// Tells, through the desktop, of every paste cut short in the window's boxes.
void tellCutPastes(QWidget& window, Desktop& desktop);

} // namespace dosewick
