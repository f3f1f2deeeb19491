#include "core/history.h"
#include "core/text_file.h"
#include "main_window_fixture.h"
#include "test_main.h"
#include "ui/dialogs/audit_date_dialog.h"
#include "ui/dialogs/quantity_dialog.h"
#include "ui/main/history_window.h"
#include "ui/person/settings_window.h"
#include "ui/reorder/reorder_window.h"
#include "ui/startup/message_window.h"
#include "ui/startup/splash_window.h"
#include "ui/tools/checklist_window.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/web_list_editor.h"
#include "ui/widgets/click_keys.h"
#include "ui/widgets/page_printing.h"
#include "ui/widgets/reader_menus.h"
#include "widget_lookup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace dosewick;

namespace {

// Ann Smith's table shown, and a history in which her manifest has one version kept.
struct Fixture : MainWindowFixture
{
    QTemporaryDir state;
    History history{dir.path(), state.filePath(QStringLiteral("history"))};
    int restores = 0;

    Fixture() : MainWindowFixture(annSmithManifest()) { open(); }

    std::unique_ptr<HistoryWindow> historyWindow()
    {
        const QString manifest = dir.filePath(QStringLiteral("Ann Smith/medics.qdx"));
        saveFileAtomically(manifest, read(QStringLiteral("Ann Smith/medics.qdx")) + "Zinc,10mg, , , , , , , , ,\r\n",
                           &history);
        return std::make_unique<HistoryWindow>(HistoryContext{&history, folders, QStringLiteral("Ann Smith"),
                                                              DatePattern::DayFirst,
                                                              [this](const KeptVersion&) { return ++restores > 0; }},
                                               window.get());
    }
};

using WindowMaker = std::function<std::unique_ptr<QWidget>(Fixture&)>;

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("window not active");
    // The offscreen platform may hand the activation back to the main window below.
    if (!window.isActiveWindow())
        QApplication::setActiveWindow(&window);
}

// The push buttons a user reaches with Tab, in the order of the window's children.
QList<QPushButton*> reachableButtons(QWidget& window)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->window() == &window && button->isVisible() && button->isEnabled() &&
            (button->focusPolicy() & Qt::TabFocus))
            buttons << button;
    return buttons;
}

// The names a reader hears for a menu's entries.
QStringList entryNames(QMenu& menu)
{
    QStringList names;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&menu);
    for (int i = 0; i < reader->childCount(); ++i)
        names << reader->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

// Return on a push button, menus opened from the keyboard, and whose window a reader is in.
class TestReaderKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnInABoxOrAListPressesNoButton();
    void menuEntriesNamedWithoutTheirKeys_data();
    void menuEntriesNamedWithoutTheirKeys();
    void windowsSayWhoseTheyAre();
    void historyVersionsAsHeard();
    void notepadLinesEndInNewLines();
    void silentChangesAreTold();
};

void TestReaderKeys::initTestCase()
{
    // As the program's start does.
    installReturnOnButtons();
    installReaderMenus();
}

void TestReaderKeys::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addRow("main window") << WindowMaker(
        [](Fixture& f) -> std::unique_ptr<QWidget> { return std::unique_ptr<QWidget>(f.window.release()); });
    QTest::addRow("history") << WindowMaker([](Fixture& f) { return f.historyWindow(); });
    QTest::addRow("settings window") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<SettingsWindow>(
            SettingsContext{f.folders, f.program, f.desktop, DatePattern::DayFirst, f.window->personSelector()});
    });
    QTest::addRow("checklist") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<ChecklistWindow>(
            ChecklistSource{QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), Manifest()}, f.desktop,
            DatePattern::DayFirst);
    });
    QTest::addRow("knowledge base") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<KnowledgeBaseWindow>(f.folders, f.desktop);
    });
    QTest::addRow("web site list editor") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<WebListEditor>(f.folders, f.desktop, WebSiteList{}, FileStamp());
    });
    QTest::addRow("quantity dialog") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<QuantityDialog>(QStringLiteral("Aspirin"), QStringLiteral("10"), *f.window);
    });
    QTest::addRow("audit date dialog") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<AuditDateDialog>(QStringLiteral("01/03/2024"), f.desktop);
    });
    QTest::addRow("re-order list") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<ReorderWindow>(ReorderContext{f.dir.path(), f.desktop, DatePattern::DayFirst,
                                                              [] { return std::optional<ShownManifest>(); }});
    });
    QTest::addRow("start-up window") << WindowMaker([](Fixture& f) -> std::unique_ptr<QWidget> {
        return std::make_unique<SplashWindow>(f.desktop, f.dir.path(), SplashWindow::Steps{});
    });
    QTest::addRow("information window") << WindowMaker(
        [](Fixture&) -> std::unique_ptr<QWidget> { return std::make_unique<MessageWindow>(); });
    QTest::addRow("agreement window") << WindowMaker(
        [](Fixture&) -> std::unique_ptr<QWidget> { return std::make_unique<LicenceWindow>(); });
}

// Return and Enter press the button with the focus, once, as Space does: whatever the window,
// whether or not the button is a dialog's default. What a button does is left out: only its click
// is counted.
void TestReaderKeys::returnPressesTheFocusedButton()
{
    QFETCH(WindowMaker, make);
    Fixture f;
    const std::unique_ptr<QWidget> window = make(f);
    showActive(*window);
    const QList<QPushButton*> buttons = reachableButtons(*window);
    QVERIFY(!buttons.isEmpty());
    for (QPushButton* button : buttons) {
        int clicks = 0;
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        const QString caption = button->text();
        for (const auto& [key, modifiers] :
             {std::pair(Qt::Key_Return, Qt::NoModifier), std::pair(Qt::Key_Enter, Qt::KeypadModifier),
              std::pair(Qt::Key_Space, Qt::NoModifier)}) {
            button->setFocus(Qt::TabFocusReason);
            QVERIFY2(button->hasFocus(), qPrintable(caption));
            clicks = 0;
            QTest::keyClick(button, key, modifiers);
            QVERIFY2(clicks == 1, qPrintable(QStringLiteral("%1: %2 clicks on %3").arg(caption).arg(clicks).arg(key)));
        }
        QCOMPARE(button->text(), caption);
    }
}

// No button becomes a default: Return in a cell presses none of the main window's, and Return on the
// history's list never restores, while Return on Restore does.
void TestReaderKeys::returnInABoxOrAListPressesNoButton()
{
    Fixture f;
    int clicks = 0;
    for (QPushButton* button : reachableButtons(*f.window))
        QObject::connect(button, &QAbstractButton::pressed, button, [&clicks] { ++clicks; });
    FilteredLineEdit* cell = f.cell(0, Column::medname);
    cell->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::keyClick(cell, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks, 0);

    const std::unique_ptr<HistoryWindow> history = f.historyWindow();
    showActive(*history);
    auto* versions = history->findChild<QTreeWidget*>(QStringLiteral("lstVersions"));
    QVERIFY(versions->currentItem() && versions->currentItem()->parent()); // a version, Restore enabled
    versions->setFocus(Qt::TabFocusReason);
    QTest::keyClick(versions, Qt::Key_Return);
    QTest::keyClick(versions, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.restores, 0);
    QVERIFY(history->isVisible());
    auto* restore = history->findChild<QPushButton*>(QStringLiteral("cmdRestore"));
    restore->setFocus(Qt::TabFocusReason);
    QTest::keyClick(restore, Qt::Key_Return);
    QCOMPARE(f.restores, 1);
}

void TestReaderKeys::menuEntriesNamedWithoutTheirKeys_data()
{
    QTest::addColumn<QString>("box"); // whose menu: a cell's or the notepad's
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("first"); // the entry current on opening; none for a click
    for (const char* box : {"cell", "notepad"}) {
        QTest::addRow("%s, Menu key", box) << QString::fromLatin1(box) << "Menu key"
                                           << "Select All";
        QTest::addRow("%s, Shift+F10", box) << QString::fromLatin1(box) << "Shift+F10"
                                            << "Select All";
        QTest::addRow("%s, right click", box) << QString::fromLatin1(box) << "right click" << QString();
    }
}

// An entry is heard by its caption; its keys are its key binding, shown where they were. A menu
// opened from the keyboard opens at its first entry that can be chosen, which a reader hears.
void TestReaderKeys::menuEntriesNamedWithoutTheirKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, first);
    Fixture f;
    QApplication::clipboard()->clear(); // Paste, the first entry otherwise, cannot be chosen
    std::unique_ptr<NotepadWindow> notepad;
    QWidget* target = f.cell(0, Column::Date1);
    if (box == QLatin1String("notepad")) {
        notepad = std::make_unique<NotepadWindow>(f.folders, f.desktop, QStringLiteral("Ann Smith"),
                                                  QStringLiteral("first line\r\n"), FileStamp(), f.window.get());
        showActive(*notepad);
        target = notepad->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    }
    target->setFocus(Qt::OtherFocusReason);
    const QPoint at = target->rect().center();
    if (how == QLatin1String("right click")) {
        // A text area takes the mouse's menu event on its viewport.
        auto* area = qobject_cast<QPlainTextEdit*>(target);
        QWidget* clicked = area ? area->viewport() : target;
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(clicked, &click);
    } else {
        const bool menuKey = how == QLatin1String("Menu key");
        QTest::keyClick(target, menuKey ? Qt::Key_Menu : Qt::Key_F10, menuKey ? Qt::NoModifier : Qt::ShiftModifier);
        // A box that leaves the key to Qt gets the keyboard's menu event, as the platform sends it.
        if (!QApplication::activePopupWidget()) {
            QContextMenuEvent keys(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &keys);
        }
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);

    const QStringList names = entryNames(*menu);
    QVERIFY2(names.contains(QStringLiteral("Select All")), qPrintable(names.join(u'|')));
    for (const QString& name : names)
        QVERIFY2(!name.contains(u'\t'), qPrintable(name));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; i < reader->childCount(); ++i) {
        QAction* entry = menu->actions().at(i);
        if (entry->text() == QLatin1String("Select All")) {
            QCOMPARE(reader->child(i)->text(QAccessible::Accelerator), QStringLiteral("Ctrl+A"));
            QVERIFY(entry->isShortcutVisibleInContextMenu());
        }
    }
    if (box == QLatin1String("cell"))
        QVERIFY2(names.contains(QStringLiteral("History...")), qPrintable(names.join(u'|')));

    if (first.isEmpty()) {
        QTest::qWait(20);
        QVERIFY(!menu->activeAction());
    } else {
        QTRY_VERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), first);
    }
    menu->close();
}

// The checklist and the settings window are named for a reader with whose they are; the checklist
// with its day too. What the title bar shows stays the design's.
void TestReaderKeys::windowsSayWhoseTheyAre()
{
    Fixture f;
    const ChecklistWindow checklist({QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), Manifest()}, f.desktop,
                                    DatePattern::DayFirst);
    QCOMPARE(checklist.windowTitle(), QStringLiteral("Checklist"));
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<ChecklistWindow*>(&checklist))->text(QAccessible::Name),
             QStringLiteral("Checklist for Ann Smith, Today 01/03/2024"));

    for (const bool adding : {false, true}) {
        f.program.AddingName = adding;
        SettingsWindow settings(
            SettingsContext{f.folders, f.program, f.desktop, DatePattern::DayFirst, f.window->personSelector()});
        QCOMPARE(settings.windowTitle(), QStringLiteral("Dosewick Settings"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&settings)->text(QAccessible::Name),
                 adding ? QStringLiteral("Dosewick Settings for a new person")
                        : QStringLiteral("Dosewick Settings for Ann Smith"));
    }
}

// A version is heard by its time, as "Saved" says it, and is never said to be expanded: only the
// owners' lines open.
void TestReaderKeys::historyVersionsAsHeard()
{
    Fixture f;
    const std::unique_ptr<HistoryWindow> history = f.historyWindow();
    showActive(*history);
    auto* versions = history->findChild<QTreeWidget*>(QStringLiteral("lstVersions"));
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(versions)->tableInterface();
    QVERIFY(table);
    QAccessibleInterface* owner = table->cellAt(0, 0);
    QAccessibleInterface* version = table->cellAt(1, 0);
    QCOMPARE(owner->text(QAccessible::Name), QStringLiteral("Ann Smith"));
    QVERIFY(owner->state().expanded);
    QVERIFY2(version->text(QAccessible::Name).startsWith(QLatin1String("Saved ")),
             qPrintable(version->text(QAccessible::Name)));
    QVERIFY(!version->state().expanded);
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), versions->topLevelItem(0)->child(0)->text(1));
}

// The notepad's text as a reader gets it: a line end typed is "\n", as in the file, never Qt's
// paragraph separator, which a reader reads out by its code.
void TestReaderKeys::notepadLinesEndInNewLines()
{
    Fixture f;
    NotepadWindow notepad(f.folders, f.desktop, QStringLiteral("Ann Smith"), QStringLiteral("first line\r\n"),
                          FileStamp(), f.window.get());
    showActive(notepad);
    auto* box = notepad.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    box->setFocus(Qt::OtherFocusReason);
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("c"));

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = reader->textInterface();
    QVERIFY(text);
    const QString whole = box->toPlainText();
    QCOMPARE(text->characterCount(), int(whole.size()));
    QCOMPARE(text->text(0, text->characterCount()), whole);
    QCOMPARE(reader->text(QAccessible::Value), whole);
    QVERIFY(!whole.contains(QChar::ParagraphSeparator));
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), QStringLiteral("c"));
    QCOMPARE(text->textBeforeOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             whole.section(u'\n', -2, -2) + u'\n');
    QCOMPARE(text->textAtOffset(int(whole.indexOf(u'\n')), QAccessible::CharBoundary, &start, &end),
             QStringLiteral("\n"));
    QVERIFY(reader->state().multiLine);
}

// What nothing on screen shows is told to a reader as a notification in the window, the focus left
// where it is: the notepad's silent save, a PDF file written, the quantity dialog's total while the
// new quantity is typed.
void TestReaderKeys::silentChangesAreTold()
{
    Fixture f;
    {
        NotepadWindow notepad(f.folders, f.desktop, QStringLiteral("Ann Smith"), QString(), FileStamp(),
                              f.window.get());
        showActive(notepad);
        auto* box = notepad.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(box, QStringLiteral("note"));
        QCOMPARE(told(notepad), QString());
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(told(notepad), QStringLiteral("Notes saved"));
        QCOMPARE(QApplication::focusWidget(), box);
    }

    QApplication::setActiveWindow(f.window.get());
    FilteredLineEdit* cell = f.cell(0, Column::Date1);
    cell->setFocus(Qt::OtherFocusReason);
    f.desktop.setPrinterPresent(false);
    f.desktop.expectQuestion(PrintTexts::NothingPrinted, Answer::Yes);
    f.desktop.setSaveFileAnswer(f.dir.filePath(QStringLiteral("Ann Smith manifest.pdf")));
    QCOMPARE(printOrSavePdf(f.desktop, Printout::ofText(QStringLiteral("x"), QStringLiteral("x")), QStringLiteral("x")),
             PrintOutcome::SavedAsPdf);
    QTRY_COMPARE(told(*f.window), QStringLiteral("Saved as PDF: Ann Smith manifest.pdf"));
    QCOMPARE(QApplication::focusWidget(), cell);

    QuantityDialog quantity(QStringLiteral("Aspirin"), QStringLiteral("10"), *f.window);
    showActive(quantity);
    auto* amount = quantity.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    amount->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(amount, QStringLiteral("25"));
    QTRY_COMPARE(told(quantity), QStringLiteral("New Total 35"));
    quantity.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click(); // Subtract
    QTRY_COMPARE(told(quantity), QStringLiteral("New Total -15"));
}

DOSEWICK_TEST_MAIN(TestReaderKeys)
#include "test_reader_keys.moc"
