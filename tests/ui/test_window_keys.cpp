/*
 * Tests keyboard routes through the main and settings windows against a scripted desktop whose log
 * records beeps, messages, questions, opened addresses and printing. Each test builds a fresh
 * KeysFixture, puts focus in a named widget and sends keys or mouse events with QTest. It then
 * compares the log, the focus widget, the cell's text and the saved file. Ctrl+S and Ctrl+P are
 * checked to leave the cell first, so a refused date stops them, and F1 and F6 are checked for
 * what they announce and where they move focus.
 */
#include "key_routes_fixture.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/main/main_texts.h"
#include "ui/person/settings_window.h"
#include "ui/widgets/page_printing.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace dosewick;

namespace {

using Fixture = KeysFixture;

} // namespace

// The keys that click a window's buttons, the settings window's addresses, and what a reader is
// told of them.
class TestWindowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAndPrintKeys_data();
    void saveAndPrintKeys();
    void settingsAddresses_data();
    void settingsAddresses();
    void settingsSaveKey_data();
    void settingsSaveKey();
    void descriptionsNameTheKeys_data();
    void descriptionsNameTheKeys();
    void selectorKeyAndBack();
    void printKeyWithoutPrinter();
};

void TestWindowKeys::saveAndPrintKeys_data()
{
    // An empty done marks a date the cell refuses, 31 February, for which a refusal is expected
    // instead of a save or print.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed"); // into Zinc's Audit Date, left by the key
    QTest::addColumn<QString>("done");  // the log's first line when the click happens
    QTest::addRow("Ctrl+S") << int(Qt::Key_S) << "25/02/2024"
                            << "message: Data Saved";
    QTest::addRow("Ctrl+P") << int(Qt::Key_P) << "25/02/2024"
                            << "print page";
    QTest::addRow("Ctrl+S, date refused") << int(Qt::Key_S) << "31/02/2015" << QString();
    QTest::addRow("Ctrl+P, date refused") << int(Qt::Key_P) << "31/02/2015" << QString();
}

// As a click on Save or Print: the cell is left first, and a date it refuses stops the click.
void TestWindowKeys::saveAndPrintKeys()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, done);
    Fixture f;
    const QByteArray before = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    // Row 2's audit date; the saved file's "Zinc,10mg,25/02/2024" line later shows this is Zinc's
    // row.
    FilteredLineEdit* audit = f.cell(2, Column::Date1);
    audit->setFocus(Qt::OtherFocusReason);
    audit->selectAll();
    QTest::keyClicks(audit, typed);
    // Discards what typing logged, so only the key's result is compared.
    f.desktop.takeLog();

    QTest::keyClick(audit, Qt::Key(key), Qt::ControlModifier);
    const QStringList log = f.desktop.takeLog();
    // Refused: beep and the date message, focus kept in the cell with its text as typed, and the
    // file byte for byte as before.
    if (done.isEmpty()) {
        QCOMPARE(log, QStringList({QStringLiteral("beep"),
                                   QStringLiteral("message: Please enter a valid date with this format: dd/mm/yyyy")}));
        QCOMPARE(QApplication::focusWidget(), audit);
        QCOMPARE(audit->text(), typed);
        QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")), before);
        return;
    }
    QCOMPARE(log.size(), 1);
    // Exactly one log line, matched by its start because a print line may carry more after "print
    // page".
    QVERIFY2(log.front().startsWith(done), qPrintable(log.front()));
    if (key == Qt::Key_S)
        QVERIFY(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains("Zinc,10mg,25/02/2024"));
    // The keys were pressed in the cell: the user goes on there, the caret where it was.
    QCOMPARE(f.window->focusWidget(), audit);
    QCOMPARE(audit->text(), typed);
    // The caret is at the end of the typed text, position 10 for "25/02/2024".
    QCOMPARE(audit->cursorPosition(), int(typed.size()));

    // A click on the button leaves the focus on it.
    audit->setFocus(Qt::OtherFocusReason);
    QPushButton* button = f.window->findChild<QPushButton*>(
        QStringLiteral("Command1_%1")
            .arg(key == Qt::Key_S ? MainTexts::MainButton::Save : MainTexts::MainButton::Print));
    // Unlike the shortcut, a mouse click moves focus to the button itself.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.window->focusWidget(), button);
}

void TestWindowKeys::settingsAddresses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("route");
    // Each email field is tried by all three routes and expects "mailto:" before the text; the two
    // site fields are tried only with Ctrl+Return and expect the text as typed.
    for (const char* field : {"Text5_4", "Text6_3"})
        for (const Route route : {Route::DoubleClick, Route::CtrlReturn, Route::MenuEntry})
            QTest::addRow("%s, route %d", field, int(route)) << field << "Send email"
                                                             << "mailto:" << int(route);
    for (const char* field : {"Text5_5", "Text6_4"})
        QTest::addRow("%s, Ctrl+Return", field) << field << "Go to site" << QString() << int(Route::CtrlReturn);
}

// The settings window's addresses open alike from the mouse, the keys and the menu.
void TestWindowKeys::settingsAddresses()
{
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(QString, prefix);
    QFETCH(int, route);
    Fixture f;
    // Built directly with the fixture's folders, program and desktop, the day-first pattern and
    // the main window's person selector, parented to the main window.
    SettingsWindow settings({f.folders, f.program, f.desktop, DatePattern::DayFirst, f.window->personSelector()},
                            f.window.get());
    settings.show();
    settings.activateWindow();
    // Waits until the settings window is active so that focus and key events land in its box.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &settings; }));
    auto* box = settings.findChild<FilteredLineEdit*>(field);
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, QStringLiteral("x@y.org"));
    f.desktop.takeLog();
    switch (Route(route)) {
    case Route::DoubleClick:
        QTest::mouseDClick(box, Qt::LeftButton);
        break;
    case Route::MenuEntry: {
        // Opens the box's context menu with the Menu key, expects exactly one added entry, and
        // picks it by its text.
        QMenu* menu = Fixture::openMenu(box, QStringLiteral("Menu key"));
        QVERIFY(menu);
        QCOMPARE(Fixture::addedEntries(*menu).size(), 1);
        Fixture::choose(*menu, entry);
        break;
    }
    default:
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        break;
    }
    // log() rather than takeLog(): everything since the clear before the route must be the one
    // open line.
    QCOMPARE(f.desktop.log(), QStringList{QStringLiteral("open: ") + prefix + QStringLiteral("x@y.org")});
    QVERIFY(settings.isVisible()); // Ctrl+Return is not Return: no button of the window was pressed
}

void TestWindowKeys::settingsSaveKey_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<bool>("saved");
    QTest::addRow("valid date") << "14/05/1941" << true;
    QTest::addRow("date refused") << "31/02/1941" << false;
}

void TestWindowKeys::settingsSaveKey()
{
    QFETCH(QString, birth);
    QFETCH(bool, saved);
    Fixture f;
    SettingsWindow settings({f.folders, f.program, f.desktop, DatePattern::DayFirst, f.window->personSelector()},
                            f.window.get());
    settings.show();
    settings.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &settings; }));
    auto* box = settings.findChild<FilteredLineEdit*>(QStringLiteral("Text2"));
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, birth);
    // A valid date saves and closes the window; a refused one leaves it open, writes nothing, and
    // puts focus back in the box with its text selected.
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(settings.isVisible(), !saved);
    // The file is searched for the typed date as bytes, so its presence alone tells whether the
    // save happened.
    QCOMPARE(f.read(QStringLiteral("Ann Smith/settings.qdx")).contains(birth.toLatin1()), saved);
    if (!saved) {
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), birth); // to be typed over
        QCOMPARE(f.desktop.log().last(),
                 QStringLiteral("message: Please enter a valid date with this format: dd/mm/yyyy"));
    }
}

void TestWindowKeys::descriptionsNameTheKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("helpAsked"); // F1 pressed in it first
    QTest::addColumn<QString>("description");
    QTest::addRow("Medication") << "medname_4" << false << "Ctrl+Return: insert, delete row. F1: help. F6: person.";
    QTest::addRow("Medication, F1") << "medname_4" << true
                                    << "Name: Enter the name of the Medication. Double Click to Insert or Delete a Row "
                                       "and Confirm. Ctrl+Return: Insert or Delete a Row";
    QTest::addRow("Audit Date") << "Date1_0" << false << "Ctrl+Return: today's date. F1: help. F6: person.";
    QTest::addRow("Audit Date, F1") << "Date1_0" << true
                                    << "Date: Enter the date at which the next column's quantity is relevant. i.e. on "
                                       "this date you had the quantity specified. Double-click for todays date. "
                                       "Ctrl+Return: Enter Today's date. Menu key: Enter a Date in ALL Rows of Audit "
                                       "Date Column";
    QTest::addRow("Quantity") << "qty_19" << false << "Ctrl+Return: add or subtract. F1: help. F6: person.";
    QTest::addRow("Quantity, F1") << "qty_19" << true
                                  << "Quantity: Enter the number of tablets or doses you have on the Audit Date. "
                                     "Double-click to Add/Subtract to Existing qty. Ctrl+Return: Add/Subtract to "
                                     "Existing qty. Menu key: Show Current Quantities";
    QTest::addRow("Comment") << "Comment_0" << false << "F1: help. F6: person.";
    QTest::addRow("Comment, F1") << "Comment_0" << true
                                 << "Comment: Enter any relevant comment. e.g. make sure drinks lots of water";
    QTest::addRow("Save") << "Command1_0" << false << "Ctrl+S. SAVE: Click to Save all displayed fields for future use";
    QTest::addRow("Save, F1") << "Command1_0" << true << "SAVE: Click to Save all displayed fields for future use";
    QTest::addRow("Print") << "Command1_2" << false << "Ctrl+P. PRINT: Click to Print the displayed form";
    QTest::addRow("person selector") << "Nameheader" << false << "F6: back to the table.";
}

// A cell's description is its keys alone; F1 tells a reader its help, with every key that reaches
// its actions.
void TestWindowKeys::descriptionsNameTheKeys()
{
    QFETCH(QString, control);
    QFETCH(bool, helpAsked);
    QFETCH(QString, description);
    Fixture f;
    QWidget* widget = f.widget(control);
    // Without F1 the description holds only the keys; with F1 the help is announced through told
    // and the description itself is left unchanged.
    if (!helpAsked) {
        QCOMPARE(widget->accessibleDescription(), description);
        return;
    }
    const QString own = widget->accessibleDescription();
    // The window must be active before focusing and pressing F1, or the key would not reach the
    // widget.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key_F1);
    // Retries until the announcement arrives, since it may come only after the event loop runs.
    QTRY_COMPARE(told(*f.window), description);
    QCOMPARE(widget->accessibleDescription(), own);
}

// Ctrl+P with no printer: the offer of a PDF answered No, nothing written, and the focus is back in
// the cell the keys were pressed in, its text as typed.
void TestWindowKeys::printKeyWithoutPrinter()
{
    Fixture f;
    FilteredLineEdit* audit = f.cell(2, Column::Date1);
    audit->setFocus(Qt::OtherFocusReason);
    audit->selectAll();
    QTest::keyClicks(audit, QStringLiteral("25/02/2024"));
    // No printer, and the PDF offer scripted to be answered No before Ctrl+P raises it.
    f.desktop.setPrinterPresent(false);
    f.desktop.expectQuestion(PrintTexts::NothingPrinted, Answer::No);
    f.desktop.takeLog();
    QTest::keyClick(audit, Qt::Key_P, Qt::ControlModifier);
    const QStringList log = f.desktop.takeLog();
    // The whole log is shown on failure; only its last line, the question, is checked.
    QVERIFY2(log.last().startsWith(QLatin1String("question: Nothing was printed")), qPrintable(log.join(u'\n')));
    QCOMPARE(f.window->focusWidget(), audit);
    QCOMPARE(audit->text(), QStringLiteral("25/02/2024"));
}

// F6 goes to the person selector from wherever the focus is, and back there from the selector.
void TestWindowKeys::selectorKeyAndBack()
{
    Fixture f;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget* selector = f.widget(QStringLiteral("Nameheader"));
    // A quantity cell, a comment cell and the Save button: F6 from each goes to the selector and
    // F6 again returns to that same widget.
    for (const char* start : {"qty_2", "Comment_19", "Command1_0"}) {
        QWidget* left = f.widget(QString::fromLatin1(start));
        left->setFocus(Qt::TabFocusReason);
        QTest::keyClick(left, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), selector);
        QTest::keyClick(selector, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), left);
    }
    // Nothing left yet: the table's first cell.
    Fixture fresh;
    fresh.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fresh.window.get()));
    QWidget* freshSelector = fresh.widget(QStringLiteral("Nameheader"));
    freshSelector->setFocus(Qt::TabFocusReason);
    QTest::keyClick(freshSelector, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), fresh.widget(QStringLiteral("medname_0")));
}

DOSEWICK_TEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
