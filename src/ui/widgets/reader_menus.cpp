#include "ui/widgets/reader_menus.h"

#include "ui/widgets/reader_names.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace dosewick {
namespace {

bool opensMenu(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

class ReaderMenus final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_fromKeyboard = opensMenu(static_cast<const QKeyEvent&>(*event));
            break;
        case QEvent::ContextMenu:
            m_fromKeyboard = static_cast<const QContextMenuEvent&>(*event).reason() == QContextMenuEvent::Keyboard;
            break;
        case QEvent::MouseButtonPress:
            m_fromKeyboard = false;
            break;
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
            if (qobject_cast<QMenu*>(watched))
                if (QAction* entry = static_cast<const QActionEvent&>(*event).action())
                    nameEntryForReaders(*entry);
            break;
        case QEvent::Hide:
            // Qt gives the focus back to the box a menu popped up from without telling readers, who
            // are left on the menu's last entry: the box is told once the menu has gone.
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && !qobject_cast<QMenu*>(menu->parentWidget()))
                if (QWidget* box = QApplication::focusWidget(); box && !qobject_cast<QMenu*>(box))
                    announceFocusLater(*box);
            break;
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && m_fromKeyboard) {
                m_fromKeyboard = false;
                // After Qt's own popping up, which starts with no entry current.
                QTimer::singleShot(0, menu, [menu = QPointer<QMenu>(menu)] {
                    if (menu && menu->isVisible() && !menu->activeAction())
                        menu->setActiveAction(firstChoosableEntry(*menu));
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_fromKeyboard = false;
};

} // namespace

void nameEntryForReaders(QAction& entry)
{
    const QString caption = entry.text();
    const qsizetype tab = caption.indexOf(u'\t');
    if (tab < 0)
        return;
    const QString keysText = caption.mid(tab + 1);
    const QKeySequence keys = QKeySequence::fromString(keysText, QKeySequence::NativeText);
    // Keys that would not be shown as they were stay in the caption.
    if (keys.isEmpty() || keys.toString(QKeySequence::NativeText) != keysText)
        return;
    // The caption first: each change comes back here, and a caption without a tab ends it.
    entry.setText(caption.left(tab));
    entry.setShortcutVisibleInContextMenu(true);
    entry.setShortcut(keys);
}

QAction* firstChoosableEntry(const QMenu& menu)
{
    for (QAction* entry : menu.actions())
        if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator())
            return entry;
    return nullptr;
}

void installReaderMenus()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new ReaderMenus(qApp));
}

} // namespace dosewick
