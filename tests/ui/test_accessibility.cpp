#include "main_window_fixture.h"
#include "modal_driver.h"
#include "test_main.h"
#include "ui/dialogs/audit_date_dialog.h"
#include "ui/dialogs/quantity_dialog.h"
#include "ui/person/open_settings.h"
#include "ui/person/settings_window.h"
#include "ui/reorder/reorder_window.h"
#include "ui/startup/message_window.h"
#include "ui/startup/splash_window.h"
#include "ui/tools/checklist_window.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/web_list_editor.h"
#include "ui/widgets/field_accessible.h"
#include "widget_lookup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

using namespace dosewick;

namespace {

QString spoken(QWidget* widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(what) : QString();
}

// Ann's rows are due red, amber and green on the scripted desktop's today, 01/03/2024.
struct Fixture : MainWindowFixture
{
    Fixture()
        : MainWindowFixture(" Medication Manifest for,Ann Smith,14/05/1941,R1\r\n"
                            "Aspirin,75mg,01/03/2024,10,1,1, , ,7,with food,\r\n"
                            "Ramipril,5mg,01/03/2024,40,1,1, , ,7, ,\r\n"
                            "Warfarin,1mg,01/03/2024,400,1,1, , ,7, ,\r\n")
    {
        open();
    }

    Manifest saved; // what a window built from the file reads
};

using WindowMaker = std::function<QWidget*(Fixture&, std::unique_ptr<QWidget>&)>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyBoxHeardWhole_data() { everyControlHasAName_data(); }
    void everyBoxHeardWhole();
    void tableCellsSayWhatTheyAre_data();
    void tableCellsSayWhatTheyAre();
    void urgencyFollowsTheCalculation();
    void descriptionsAreKeys();
    void emptyRowSaysNothingOfStock();
    void focusedCellFollowsItsRow();
    void refusedDateIsSelected();
    void selectorSaysWhatItIs();
    void mainWindowIsAFrame();
};

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addRow("main window") << WindowMaker(
        [](Fixture& f, std::unique_ptr<QWidget>&) { return static_cast<QWidget*>(f.window.get()); });
    QTest::addRow("settings window") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<SettingsWindow>(
            SettingsContext{f.folders, f.program, f.desktop, DatePattern::DayFirst, f.window->personSelector()});
        return keep.get();
    });
    QTest::addRow("checklist") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        f.saved = f.savedManifest();
        keep = std::make_unique<ChecklistWindow>(
            ChecklistSource{QStringLiteral("Ann Smith"), QStringLiteral("14/05/1941"), f.saved}, f.desktop,
            DatePattern::DayFirst);
        return keep.get();
    });
    QTest::addRow("start-up window") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<SplashWindow>(f.desktop, f.dir.path(), SplashWindow::Steps{});
        return keep.get();
    });
    QTest::addRow("information window") << WindowMaker([](Fixture&, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<MessageWindow>();
        return keep.get();
    });
    QTest::addRow("agreement window") << WindowMaker([](Fixture&, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<LicenceWindow>();
        return keep.get();
    });
    QTest::addRow("notepad") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<NotepadWindow>(f.folders, f.desktop, QStringLiteral("Ann Smith"), QStringLiteral("x"),
                                               FileStamp());
        return keep.get();
    });
    QTest::addRow("knowledge base") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<KnowledgeBaseWindow>(f.folders, f.desktop);
        return keep.get();
    });
    QTest::addRow("quantity dialog") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<QuantityDialog>(QStringLiteral("Aspirin"), QStringLiteral("10"), *f.window);
        return keep.get();
    });
    QTest::addRow("audit date dialog") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<AuditDateDialog>(QStringLiteral("01/03/2024"), f.desktop);
        return keep.get();
    });
    QTest::addRow("re-order list") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<ReorderWindow>(ReorderContext{f.dir.path(), f.desktop, DatePattern::DayFirst, {}});
        return keep.get();
    });
    QTest::addRow("web site list editor") << WindowMaker([](Fixture& f, std::unique_ptr<QWidget>& keep) {
        keep = std::make_unique<WebListEditor>(f.folders, f.desktop, WebSiteList{}, FileStamp());
        return keep.get();
    });
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(WindowMaker, make);
    Fixture f;
    std::unique_ptr<QWidget> kept;
    QWidget* window = make(f, kept);
    window->show();
    int controls = 0;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                             qobject_cast<QComboBox*>(child) || qobject_cast<QPlainTextEdit*>(child);
        auto* label = qobject_cast<QLabel*>(child);
        // An empty label (an unused checklist line) shows nothing to announce.
        const bool showing = label && (!label->text().trimmed().isEmpty() || !label->pixmap().isNull());
        // Every control of ours carries its design name; unnamed ones are Qt's own parts.
        if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")) ||
            !(control || showing))
            continue;
        ++controls;
        QVERIFY2(!spoken(child).trimmed().isEmpty(),
                 qPrintable(child->objectName() + u' ' + QLatin1String(child->metaObject()->className())));
    }
    // Every stop of the Tab path, ours or one Qt adds, says what it is.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!(child->focusPolicy() & Qt::TabFocus) || !child->isVisibleTo(window) ||
            child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString stop = QLatin1String(child->metaObject()->className()) + u' ' + child->objectName();
        QVERIFY2(!spoken(child).trimmed().isEmpty(), qPrintable(QStringLiteral("a nameless Tab stop: ") + stop));
    }
    QVERIFY(controls > 0);
}

// Qt's own account of a line edit leaves the last character of its value unheard.
void TestAccessibility::everyBoxHeardWhole()
{
    QFETCH(WindowMaker, make);
    Fixture f;
    std::unique_ptr<QWidget> kept;
    QWidget* window = make(f, kept);
    window->show();
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box->objectName().startsWith(QLatin1String("qt_"))) // a part of Qt's own controls
            continue;
        QVERIFY2(dynamic_cast<FieldAccessible*>(QAccessible::queryAccessibleInterface(box)),
                 qPrintable(box->objectName()));
    }
}

void TestAccessibility::tableCellsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addRow("Medication, red and low")
        << "medname_0"
        << "Medication, row 1: 75mg, re-order by 27/02/2024, red, urgent, 10 remaining, yellow, running low";
    QTest::addRow("Medication, green") << "medname_2"
                                       << "Medication, row 3: 1mg, re-order by 09/09/2024, green, not imminent, "
                                          "400 remaining";
    QTest::addRow("Medication, unused") << "medname_3"
                                        << "Medication, row 4";
    QTest::addRow("Audit Date") << "Date1_0"
                                << "Audit Date, Aspirin";
    QTest::addRow("Other, unused") << "other_19"
                                   << "Other, row 20";
    QTest::addRow("Quantity, amber") << "qty_1"
                                     << "Quantity, Ramipril, 40 remaining";
    QTest::addRow("Quantity, unused") << "qty_3"
                                      << "Quantity, row 4";
    QTest::addRow("Re-order By, red") << "reorder_0"
                                      << "Re-order By, Aspirin, red, urgent";
    QTest::addRow("Re-order By, amber") << "reorder_1"
                                        << "Re-order By, Ramipril, amber, getting urgent";
    QTest::addRow("Re-order By, green") << "reorder_2"
                                        << "Re-order By, Warfarin, green, not imminent";
    QTest::addRow("Re-order By, unused") << "reorder_3"
                                         << "Re-order By, row 4";
    QTest::addRow("Rem. Qty, yellow") << "Label4_0"
                                      << "Quantity remaining, Aspirin: 10, yellow, running low";
    QTest::addRow("Rem. Qty, plain") << "Label4_2"
                                     << "Quantity remaining, Warfarin: 400";
    QTest::addRow("Rem. Qty, unused") << "Label4_3"
                                      << "Quantity remaining, row 4";
    QTest::addRow("reference") << "ref"
                               << "Ref";
    QTest::addRow("button") << "Command1_11"
                            << "Notepad";
    QTest::addRow("help line") << "Label3"
                               << "Help line";
}

// A row's facts are in its cells' names, each cell saying whose it is; a row without a medication
// says nothing of stock or urgency.
void TestAccessibility::tableCellsSayWhatTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    Fixture f;
    QWidget* widget = f.widget(control);
    QVERIFY(widget);
    QCOMPARE(spoken(widget), name);
}

void TestAccessibility::urgencyFollowsTheCalculation()
{
    Fixture f;
    QWidget* reorder = f.widget(QStringLiteral("reorder_0"));
    QVERIFY(spoken(reorder).endsWith(QLatin1String("red, urgent")));
    f.cell(0, Column::qty)->selectAll();
    QTest::keyClicks(f.cell(0, Column::qty), QStringLiteral("400"));
    f.click(QStringLiteral("Command1_1")); // Calculate
    QVERIFY2(spoken(reorder).endsWith(QLatin1String("green, not imminent")), qPrintable(spoken(reorder)));
    QCOMPARE(spoken(f.widget(QStringLiteral("Label4_0"))), QStringLiteral("Quantity remaining, Aspirin: 400"));
    QCOMPARE(spoken(f.widget(QStringLiteral("qty_0"))), QStringLiteral("Quantity, Aspirin, 400 remaining"));
}

// Only the keys, in at most eight words, with the keys to the help and to the person selector.
void TestAccessibility::descriptionsAreKeys()
{
    Fixture f;
    const QString helpAndPerson = QStringLiteral("F1: help. F6: person.");
    for (int row = 0; row <= MaxRowIndex; ++row)
        for (int c = 0; c < EditableColumnCount; ++c) {
            const QString heard = spoken(f.cell(row, static_cast<Column>(c)), QAccessible::Description);
            QVERIFY2(heard.endsWith(helpAndPerson), qPrintable(heard));
            QVERIFY2(heard.split(u' ', Qt::SkipEmptyParts).size() <= 8, qPrintable(heard));
        }
    QCOMPARE(spoken(f.cell(0, Column::medname), QAccessible::Description),
             QStringLiteral("Ctrl+Return: insert, delete row. F1: help. F6: person."));
    QCOMPARE(spoken(f.cell(0, Column::Date1), QAccessible::Description),
             QStringLiteral("Ctrl+Return: today's date. F1: help. F6: person."));
}

// After a delete the rows below move up: the row left empty says nothing of stock, whatever its
// label still shows.
void TestAccessibility::emptyRowSaysNothingOfStock()
{
    Fixture f;
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::No);
    QTest::mouseDClick(f.cell(1, Column::medname), Qt::LeftButton);
    QCOMPARE(f.text(1, Column::medname), QStringLiteral("Warfarin"));
    QCOMPARE(f.text(2, Column::medname), QString());
    QCOMPARE(spoken(f.widget(QStringLiteral("Label4_2"))), QStringLiteral("Quantity remaining, row 3"));
    QCOMPARE(spoken(f.cell(2, Column::qty)), QStringLiteral("Quantity, row 3"));
    QCOMPARE(spoken(f.cell(2, Column::medname)), QStringLiteral("Medication, row 3"));
    QCOMPARE(spoken(f.cell(1, Column::qty)), QStringLiteral("Quantity, Warfarin, 400 remaining"));
}

// A focused cell's name follows its row's facts at once (a reader speaks a change of the focused
// control's name: seen on the real bus), save the cell the user types in, which waits until it is
// left. A row waiting for its calculation tells no figure found before.
void TestAccessibility::focusedCellFollowsItsRow()
{
    Fixture f;
    QLineEdit* quantity = f.cell(0, Column::qty);
    f.window->activateWindow();
    quantity->setFocus(Qt::TabFocusReason);
    onNextModal<QDialog>([](QDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0")), QStringLiteral("46"));
        dialog->findChild<QAbstractButton*>(QStringLiteral("Command1_0"))->click();
    });
    QTest::keyClick(quantity, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(quantity->text(), QStringLiteral("56"));
    QCOMPARE(f.text(0, Column::Label4).trimmed(), QStringLiteral("10")); // calculated when the cell is left
    QCOMPARE(spoken(quantity), QStringLiteral("Quantity, Aspirin"));
    QCOMPARE(spoken(f.cell(0, Column::reorder)), QStringLiteral("Re-order By, Aspirin"));

    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    quantity->setFocus(Qt::TabFocusReason);
    f.click(QStringLiteral("Command1_1")); // Calculate, the focus kept
    QCOMPARE(spoken(quantity), QStringLiteral("Quantity, Aspirin, 56 remaining"));
    quantity->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quantity, Qt::Key_End);
    QTest::keyClick(quantity, Qt::Key_Backspace);
    f.click(QStringLiteral("Command1_1"));
    QCOMPARE(spoken(f.widget(QStringLiteral("Label4_0"))),
             QStringLiteral("Quantity remaining, Aspirin: 5, red, urgent"));
    QCOMPARE(spoken(quantity), QStringLiteral("Quantity, Aspirin, 56 remaining")); // typed in: waits
    f.cell(0, Column::Date1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(spoken(quantity), QStringLiteral("Quantity, Aspirin, 5 remaining, red, urgent"));

    // The view switched with the mouse, the focus staying in the cell: its new name told as news.
    quantity->setFocus(Qt::TabFocusReason);
    QTest::mouseDClick(f.widget(QStringLiteral("Label1_2")), Qt::LeftButton);
    QCOMPARE(spoken(quantity), QStringLiteral("Quantity today, Aspirin"));
    QTRY_COMPARE(told(*f.window), QStringLiteral("Quantity today, Aspirin"));
}

// A date refused on leaving keeps the focus, and what is typed next replaces the date rather than
// joining it. That readers hear the cell last is seen on the real bus (accessibility_walk.py).
void TestAccessibility::refusedDateIsSelected()
{
    Fixture f;
    auto* audit = qobject_cast<QLineEdit*>(f.widget(QStringLiteral("Date1_2")));
    audit->setFocus(Qt::OtherFocusReason);
    audit->selectAll();
    QTest::keyClicks(audit, QStringLiteral("45/13/2026"));
    f.desktop.takeLog();
    f.widget(QStringLiteral("qty_2"))->setFocus(Qt::TabFocusReason);

    QCOMPARE(f.desktop.log().last(), QStringLiteral("message: Please enter a valid date with this format: dd/mm/yyyy"));
    QCOMPARE(QApplication::focusWidget(), audit);
    QCOMPARE(audit->selectedText(), QStringLiteral("45/13/2026"));
    QTest::keyClicks(audit, QStringLiteral("01/12/2026"));
    QCOMPARE(audit->text(), QStringLiteral("01/12/2026"));
}

// The selector is "Person" whoever is chosen; who is, or "Select Name", is its value and its text,
// where readers look for a combo box's value. Its description names the key back to the table.
void TestAccessibility::selectorSaysWhatItIs()
{
    Fixture f;
    QWidget* selector = f.widget(QStringLiteral("Nameheader"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(selector);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    const auto heard = [face] {
        QAccessibleTextInterface* text = face->textInterface();
        return QStringList{face->text(QAccessible::Name), face->text(QAccessible::Value),
                           text ? text->text(0, text->characterCount()) : QStringLiteral("no text")};
    };
    QCOMPARE(heard(), latin1List({"Person", "Ann Smith", "Ann Smith"})); // she is chosen
    f.window->clearSelection();
    QCOMPARE(heard(), latin1List({"Person", "Select Name", "Select Name"}));
    f.window->selectEntry(1);
    QCOMPARE(heard(), latin1List({"Person", "Ann Smith", "Ann Smith"}));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("F6: back to the table."));
}

// A dialog's loose labels are read out on every return to it: the main window is a frame instead,
// named by its title.
void TestAccessibility::mainWindowIsAFrame()
{
    Fixture f;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.window.get());
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), f.window->windowTitle());
    QVERIFY(face->text(QAccessible::Name).startsWith(QLatin1String("Medication Manifest")));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(
        f.window->findChild<ManifestGrid*>(QString(), Qt::FindDirectChildrenOnly));
    QVERIFY(face->indexOfChild(grid) >= 0); // its controls under it, as before
}

DOSEWICK_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
