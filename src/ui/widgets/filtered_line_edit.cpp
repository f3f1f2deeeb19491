#include "ui/widgets/filtered_line_edit.h"

#include "platform/desktop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMetaMethod>
#include <algorithm>

namespace dosewick {

std::optional<QChar> typedCharacter(const QKeyEvent& event)
{
    // Keys such as Escape, Tab, Return and Delete carry control characters (Delete is 127 on X11):
    // they move or edit, they are not typed.
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return std::nullopt;
    return text.front();
}

bool isDoubleClickKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && modifiers == Qt::ControlModifier;
}

namespace {

bool isMenuKey(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Menu && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

// The standard menu's Paste: named so from Qt 6.5 on, known by its caption before.
QAction* pasteEntry(const QMenu& menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String("edit-paste") || action->text().section(u'\t', 0, 0) == caption)
            return action;
    return nullptr;
}

} // namespace

FilteredLineEdit::FilteredLineEdit(QWidget* parent) : ReaderLineEdit(parent)
{
    setAcceptDrops(false); // a drop would bypass the judge
}

// The keys that stand for the mouse come first, before any box built on this one judges them.
bool FilteredLineEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (isDoubleClickKey(key) && isSignalConnected(QMetaMethod::fromSignal(&FilteredLineEdit::doubleClicked))) {
            event->accept();
            Q_EMIT doubleClicked();
            return true;
        }
        if (isMenuKey(key)) {
            event->accept();
            openMenu(mapToGlobal(cursorRect().bottomLeft()));
            return true;
        }
    }
    return ReaderLineEdit::event(event);
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_keyHook && m_keyHook(event->key())) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        if (!isReadOnly())
            pasteFiltered();
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Never refused; a deletion marks a change where the filter marks one for a backspace.
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        if (text() != before && m_judge && m_judge(QChar(u'\b')).marksChange)
            Q_EMIT changeMarked();
        return;
    }
    const std::optional<QChar> typed = typedCharacter(*event);
    if (m_judge && typed) {
        const CharVerdict verdict = m_judge(*typed);
        if (!verdict.taken) {
            event->accept();
            Q_EMIT charRefused(verdict);
            return;
        }
        QLineEdit::keyPressEvent(event);
        if (verdict.marksChange)
            Q_EMIT changeMarked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredLineEdit::pasteFiltered()
{
    const QString pasted = QApplication::clipboard()->text();
    if (!m_judge) {
        if (const std::optional<int> taken = insertPasted(pasted))
            Q_EMIT pasteCut(*taken, static_cast<int>(pasted.size()));
        return;
    }
    QString accepted;
    std::optional<CharVerdict> firstRefusal;
    bool marksChange = false;
    for (const QChar ch : pasted) {
        const CharVerdict verdict = m_judge(ch);
        if (verdict.taken) {
            accepted += ch;
            marksChange = marksChange || verdict.marksChange;
        } else if (!firstRefusal) {
            firstRefusal = verdict;
        }
    }
    std::optional<int> taken;
    if (!accepted.isEmpty()) {
        taken = insertPasted(accepted);
        if (marksChange)
            Q_EMIT changeMarked();
    }
    if (firstRefusal)
        Q_EMIT charRefused(*firstRefusal);
    if (taken)
        Q_EMIT pasteCut(*taken, static_cast<int>(accepted.size()));
}

// The box takes what fits; what it left out is said once the paste is done, never dropped without a word.
std::optional<int> FilteredLineEdit::insertPasted(const QString& pasted)
{
    const qsizetype room = std::max<qsizetype>(0, maxLength() - (text().size() - selectedText().size()));
    insert(pasted);
    return pasted.size() > room ? std::optional<int>(static_cast<int>(room)) : std::nullopt;
}

void tellCutPastes(QWidget& window, Desktop& desktop)
{
    for (FilteredLineEdit* box : window.findChildren<FilteredLineEdit*>())
        QObject::connect(box, &FilteredLineEdit::pasteCut, box, [box, &desktop](int taken, int pasted) {
            desktop.beep();
            const QLocale locale;
            desktop.inform(FieldTexts::PasteCut.arg(locale.toString(taken), locale.toString(pasted),
                                                    locale.toString(box->maxLength())));
        });
}

void FilteredLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window taking the focus (a message box, another program) is not leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT left();
}

void FilteredLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}

void FilteredLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11: route it through the judge too.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    openMenu(event->globalPos());
}

void FilteredLineEdit::openMenu(const QPoint& globalPosition)
{
    // Some platforms send both a key press and a menu event for the Menu key: one menu is enough.
    if (m_menuOpen)
        return;
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = pasteEntry(*menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &FilteredLineEdit::pasteFiltered);
    }
    const std::vector<FieldAction> actions = m_menuActions ? m_menuActions() : std::vector<FieldAction>{};
    if (!actions.empty())
        menu->addSeparator();
    for (const FieldAction& action : actions) {
        QAction* entry = menu->addAction(action.name);
        entry->setEnabled(action.enabled);
        if (action.checked) {
            entry->setCheckable(true);
            entry->setChecked(*action.checked);
        }
        // The menu is closed by then: a window that the action opens takes the focus from the box.
        connect(entry, &QAction::triggered, this, action.run);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menuOpen = true;
    connect(menu, &QMenu::aboutToHide, this, [this] { m_menuOpen = false; });
    menu->popup(globalPosition);
}

} // namespace dosewick
