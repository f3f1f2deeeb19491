#include "ui/widgets/filtered_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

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

FilteredLineEdit::FilteredLineEdit(QWidget* parent) : ReaderLineEdit(parent)
{
    setAcceptDrops(false); // a drop would bypass the judge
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
        insert(pasted);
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
    if (!accepted.isEmpty()) {
        insert(accepted);
        if (marksChange)
            Q_EMIT changeMarked();
    }
    if (firstRefusal)
        Q_EMIT charRefused(*firstRefusal);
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
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &FilteredLineEdit::pasteFiltered);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace dosewick
