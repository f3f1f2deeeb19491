#pragma once

#include "main_window_fixture.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace dosewick {

// Ann Smith's Aspirin and these two rows; today (the scripted desktop's) is 01/03/2024.
inline const QByteArray keysMoreRows = "Ramipril,5mg,01/03/2024,30,1,1, , ,7, ,\r\n"
                                       "Zinc,10mg,20/02/2024,28,1,1, , ,7, ,\r\n";

// How a user reaches a cell's double-click action.
enum class Route { DoubleClick, CtrlReturn, CtrlKeypadEnter, MenuEntry };

struct KeysFixture : MainWindowFixture
{
    // The main window open with her rows shown.
    KeysFixture() : MainWindowFixture(annSmithManifest(keysMoreRows)) { open(); }

    // The cell's context menu, opened as `how` says: "Menu key", "Shift+F10" or "right click".
    static QMenu* openMenu(FilteredLineEdit* cell, const QString& how)
    {
        cell->setFocus(Qt::OtherFocusReason);
        if (how == QLatin1String("Menu key")) {
            QTest::keyClick(cell, Qt::Key_Menu);
        } else if (how == QLatin1String("Shift+F10")) {
            QTest::keyClick(cell, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            const QPoint at = cell->rect().center();
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, cell->mapToGlobal(at));
            QApplication::sendEvent(cell, &click);
        }
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // The entries that the menu adds after the editing ones, which end with Select All.
    static QList<QAction*> addedEntries(QMenu& menu)
    {
        QList<QAction*> added;
        for (QAction* action : menu.actions()) {
            if (action->text().startsWith(QLatin1String("Select All")))
                added.clear();
            else if (!action->isSeparator())
                added << action;
        }
        return added;
    }
    // Chooses an entry as a user does: Down to it, then Return.
    static void choose(QMenu& menu, const QString& entry)
    {
        for (QAction* action : menu.actions())
            if (action->text() == entry) {
                menu.setActiveAction(action);
                QTest::keyClick(&menu, Qt::Key_Return);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no entry ") + entry));
    }

    void run(Route route, int row, Column column, const QString& entry) const
    {
        FilteredLineEdit* box = cell(row, column);
        box->setFocus(Qt::OtherFocusReason);
        switch (route) {
        case Route::DoubleClick:
            QTest::mouseDClick(box, Qt::LeftButton);
            break;
        case Route::CtrlReturn:
            QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
            break;
        case Route::CtrlKeypadEnter:
            QTest::keyClick(box, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
            break;
        case Route::MenuEntry:
            QMenu* menu = openMenu(box, QStringLiteral("Shift+F10"));
            QVERIFY(menu);
            choose(*menu, entry);
            QVERIFY(!menu->isVisible());
            break;
        }
    }
};

} // namespace dosewick
