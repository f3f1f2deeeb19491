/*
 * Checks that each action a table cell offers on double-click can also be reached by Ctrl+Return,
 * keypad Ctrl+Enter and an entry in the cell's context menu, with the same result. The KeysFixture
 * opens a main window with known rows, and its run method triggers an action through a given Route
 * on one cell; a scripted desktop answers questions and records beeps and messages in a log. Data
 * functions use addRoutes to give each action four rows, one per route. The remaining tests check
 * cells without an action, the contents of the context menu, heading actions reached from that
 * menu, and that the menu's Paste filters text as typing does.
 */
#include "key_routes_fixture.h"
#include "modal_driver.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/main/history_texts.h"
#include "ui/main/main_texts.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/main/table_commands.h"
#include "ui/widgets/filtered_line_edit.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace dosewick;

namespace {

using Fixture = KeysFixture;

// Adds four data rows for one action, one per route, named after the action so a failing row shows
// which route broke; the route is stored as an int because the data column is declared that way.
void addRoutes(const char* what)
{
    QTest::addRow("%s, double-click", what) << int(Route::DoubleClick);
    QTest::addRow("%s, Ctrl+Return", what) << int(Route::CtrlReturn);
    QTest::addRow("%s, Ctrl+Enter", what) << int(Route::CtrlKeypadEnter);
    QTest::addRow("%s, menu entry", what) << int(Route::MenuEntry);
}

} // namespace

class TestKeyRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertOrDeleteRow_data();
    void insertOrDeleteRow();
    void todaysDate_data();
    void todaysDate();
    void quantityDialog_data();
    void quantityDialog();
    void cellsWithoutActionKeepCtrlReturn();
    void menuEntries_data();
    void menuEntries();
    void headingActionsFromTheMenu();
    void menuPasteObeysTypingRules();
};

// The question is the one the double-click asks, and its answer acts alike.
void TestKeyRoutes::insertOrDeleteRow_data()
{
    QTest::addColumn<int>("route");
    addRoutes("Medication");
}

void TestKeyRoutes::insertOrDeleteRow()
{
    // The route arrives as an int and is cast back to Route before the call.
    QFETCH(int, route);
    Fixture f;
    // The question is answered No before the action runs; allQuestionsAsked then checks that the
    // question was actually put.
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::No);
    f.run(Route(route), 1, Column::medname, MainTexts::Actions::InsertOrDeleteRow);
    QVERIFY(f.desktop.allQuestionsAsked());
    // The question offers Yes, No and Cancel.
    QCOMPARE(f.desktop.lastMessage().buttons, Buttons::YesNoCancel);
    // After No the row is still in place and keeps its medication, yet the window is marked
    // modified.
    QCOMPARE(f.text(1, Column::medname), QStringLiteral("Zinc"));
    QVERIFY(f.window->isWindowModified());
}

void TestKeyRoutes::todaysDate_data()
{
    QTest::addColumn<int>("route");
    addRoutes("Audit Date");
}

void TestKeyRoutes::todaysDate()
{
    QFETCH(int, route);
    Fixture f;
    f.run(Route(route), 2, Column::Date1, MainTexts::Actions::TodaysDate);
    // The fixture's current date appears both through the fixture's text lookup and in the cell
    // widget's own text, so both must agree.
    QCOMPARE(f.text(2, Column::Date1), QStringLiteral("01/03/2024"));
    QCOMPARE(f.cell(2, Column::Date1)->text(), QStringLiteral("01/03/2024"));
    QVERIFY(!f.window->isWindowModified()); // as the double-click: no change marked
    // An empty log means no beep and no message along the way.
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestKeyRoutes::quantityDialog_data()
{
    QTest::addColumn<int>("route");
    addRoutes("Quantity");
}

void TestKeyRoutes::quantityDialog()
{
    QFETCH(int, route);
    Fixture f;
    QString existing;
    // The driver handles the add/subtract dialog when it opens modally; it reads the existing
    // quantity, types 5 into whichever widget has the focus, and clicks Command1_0.
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("frmaddsub"));
        existing = childOf<QLabel>(dialog, "Label1_1")->text();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        childOf<QPushButton>(dialog, "Command1_0")->click();
    });
    f.run(Route(route), 2, Column::qty, MainTexts::Actions::AddSubtract);
    // The dialog must open exactly once for one trigger, whatever the route.
    QCOMPARE(driver.opened(), 1);
    QVERIFY(existing.contains(QLatin1String("28")));
    // The cell held 28 and 5 were added, so 28 + 5 gives 33.
    QCOMPARE(f.text(2, Column::qty), QStringLiteral("33"));
}

// Where a double-click does nothing, Ctrl+Return does nothing either, and types nothing.
void TestKeyRoutes::cellsWithoutActionKeepCtrlReturn()
{
    Fixture f;
    // Checks one cell per column in row 0 that has no double-click action; each must keep its text
    // and the focus.
    for (const Column column : {Column::strength, Column::Comment, Column::reorder}) {
        FilteredLineEdit* box = f.cell(0, column);
        const QString before = box->text();
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
        QCOMPARE(QApplication::focusWidget(), box);
    }
    // None of the keys beeped, asked or reported anything, and nothing was marked modified.
    QCOMPARE(f.desktop.log(), QStringList());
    QVERIFY(!f.window->isWindowModified());
}

void TestKeyRoutes::menuEntries_data()
{
    // The column comes as an int and is cast back to Column where it is used.
    QTest::addColumn<int>("column");
    // The entries the cell adds after the standard editing entries, in order; the history entry
    // comes last in every row.
    QTest::addColumn<QStringList>("added");
    namespace Actions = MainTexts::Actions;
    const QString history = HistoryTexts::MenuEntry;
    QTest::addRow("Medication") << int(Column::medname) << QStringList{Actions::InsertOrDeleteRow, history};
    QTest::addRow("Audit Date") << int(Column::Date1)
                                << QStringList{Actions::TodaysDate, Actions::AuditDateAllRows, history};
    QTest::addRow("Quantity") << int(Column::qty)
                              << QStringList{Actions::AddSubtract, Actions::CurrentQuantities, history};
    QTest::addRow("Comment") << int(Column::Comment) << QStringList{history};
}

// Every way of opening the menu opens the same one: the editing entries, then the cell's own.
void TestKeyRoutes::menuEntries()
{
    QFETCH(int, column);
    QFETCH(QStringList, added);
    Fixture f;
    for (const char* how : {"Menu key", "Shift+F10", "right click"}) {
        // The fixture opens the menu by the method named in the string and returns it, or null if
        // none opened.
        QMenu* menu = Fixture::openMenu(f.cell(1, Column(column)), QString::fromLatin1(how));
        QVERIFY2(menu, how);
        QStringList editing;
        for (const QAction* action : menu->actions())
            editing << action->text().section(u'\t', 0, 0).remove(u'&');
        for (const char* entry : {"Cut", "Copy", "Paste"})
            QVERIFY2(editing.contains(QLatin1String(entry)), entry);
        QStringList names;
        for (const QAction* action : Fixture::addedEntries(*menu))
            names << action->text();
        // The added entries must match in both text and order.
        QCOMPARE(names, added);
        menu->close();
        // Waits until the popup has really gone, so the next opening method does not find the
        // previous menu still up.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(f.desktop.log(), QStringList());
}

// The headings take no focus: their double-clicks are reached from their column's cells.
void TestKeyRoutes::headingActionsFromTheMenu()
{
    Fixture f;
    namespace Actions = MainTexts::Actions;
    // Opens a fresh menu on the row 0 cell each time and returns the added entry with that text,
    // or null; the menu is left open so the entry can be chosen from it.
    const auto entry = [&](Column column, const QString& name) -> QAction* {
        QMenu* menu = Fixture::openMenu(f.cell(0, column), QStringLiteral("Menu key"));
        for (QAction* action : Fixture::addedEntries(*menu))
            if (action->text() == name)
                return action;
        return nullptr;
    };

    // The current-quantity view, switched on and off as the heading's double-click does.
    QAction* current = entry(Column::qty, Actions::CurrentQuantities);
    // The current-quantity entry is a checkable toggle that starts unchecked.
    QVERIFY(current && current->isCheckable() && !current->isChecked());
    // The entry's parent is the open menu, and choose selects the entry from it.
    Fixture::choose(*qobject_cast<QMenu*>(current->parent()), Actions::CurrentQuantities);
    QCOMPARE(f.header(MainTexts::HeaderLabel::Quantity)->text(), MainTexts::CurrentCaption);
    // The menu is opened again to read the new checked state, since the earlier action belonged to
    // a menu that has already been used.
    current = entry(Column::qty, Actions::CurrentQuantities);
    QVERIFY(current->isChecked());
    Fixture::choose(*qobject_cast<QMenu*>(current->parent()), Actions::CurrentQuantities);
    QVERIFY(f.header(MainTexts::HeaderLabel::Quantity)->text() != MainTexts::CurrentCaption);

    // The audit-date fill: its dialog, once a person is chosen; before, the entry cannot be chosen.
    int opened = 0;
    // Counts only the frmdate dialog; any other modal dialog opened along the way is handled
    // without being counted.
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("frmdate"))
            ++opened;
    });
    QAction* fill = entry(Column::Date1, Actions::AuditDateAllRows);
    QVERIFY(fill && fill->isEnabled());
    Fixture::choose(*qobject_cast<QMenu*>(fill->parent()), Actions::AuditDateAllRows);
    QCOMPARE(opened, 1);
    // Clearing the selection leaves no person chosen, and the fill entry is then disabled.
    f.window->clearSelection();
    fill = entry(Column::Date1, Actions::AuditDateAllRows);
    QVERIFY(!fill->isEnabled());
    // The disabled entry cannot be chosen, so the menu it came from is closed here instead.
    qobject_cast<QMenu*>(fill->parent())->close();
}

// The menu's Paste goes through the cell's judge as Ctrl+V does: a comma would split the row's line.
void TestKeyRoutes::menuPasteObeysTypingRules()
{
    Fixture f;
    // The clipboard text holds characters that a date cell refuses: a letter and a comma.
    QApplication::clipboard()->setText(QStringLiteral("1x,2/3"));
    FilteredLineEdit* cell = f.cell(5, Column::Date1);
    QMenu* menu = Fixture::openMenu(cell, QStringLiteral("right click"));
    QVERIFY(menu);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == QLatin1String("&Paste"))
            paste = action;
    QVERIFY(paste);
    menu->setActiveAction(paste);
    // Paste is triggered through the menu with Return, not by calling the action directly, so the
    // same path as a user's choice is taken.
    QTest::keyClick(menu, Qt::Key_Return);
    // The letter and the comma are dropped and the rest is kept in order: "1x,2/3" becomes "12/3".
    QCOMPARE(cell->text(), QStringLiteral("12/3"));
    // The refused characters give a single beep for the whole paste, and takeLog empties the log
    // as it reads it.
    QCOMPARE(f.desktop.takeLog(), QStringList{QStringLiteral("beep")});
    QVERIFY(f.window->isWindowModified());
}

DOSEWICK_TEST_MAIN(TestKeyRoutes)
#include "test_key_routes.moc"
