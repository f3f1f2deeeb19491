#include "main_window_fixture.h"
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
    void rowTellsWhatRemains_data();
    void rowTellsWhatRemains();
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
    QTest::addRow("Medication") << "medname_2"
                                << "Medication, row 3";
    QTest::addRow("Audit Date") << "Date1_0"
                                << "Audit Date, row 1";
    QTest::addRow("Other") << "other_19"
                           << "Other, row 20";
    QTest::addRow("Re-order By, red") << "reorder_0"
                                      << "Re-order By, row 1, red, urgent";
    QTest::addRow("Re-order By, amber") << "reorder_1"
                                        << "Re-order By, row 2, amber, getting urgent";
    QTest::addRow("Re-order By, green") << "reorder_2"
                                        << "Re-order By, row 3, green, not imminent";
    QTest::addRow("Re-order By, unused") << "reorder_3"
                                         << "Re-order By, row 4";
    QTest::addRow("Rem. Qty, yellow") << "Label4_0"
                                      << "Quantity remaining, row 1: 10, yellow, running low";
    QTest::addRow("Rem. Qty, plain") << "Label4_2"
                                     << "Quantity remaining, row 3: 400";
    QTest::addRow("reference") << "ref"
                               << "Ref";
    QTest::addRow("button") << "Command1_11"
                            << "Notepad";
    QTest::addRow("help line") << "Label3"
                               << "Help line";
}

void TestAccessibility::tableCellsSayWhatTheyAre()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    Fixture f;
    QWidget* widget = f.widget(control);
    QVERIFY(widget);
    QCOMPARE(spoken(widget), name);
    // On Linux a combo box is announced by its value; other systems use the name.
    QCOMPARE(f.widget(QStringLiteral("Nameheader"))->accessibleName(), QStringLiteral("Person"));
    if (control.startsWith(QLatin1String("medname")))
        QVERIFY(spoken(widget, QAccessible::Description).contains(QLatin1String("Name: Enter the name")));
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
    QCOMPARE(spoken(f.widget(QStringLiteral("Label4_0"))), QStringLiteral("Quantity remaining, row 1: 400"));
    QVERIFY(spoken(f.widget(QStringLiteral("qty_0")), QAccessible::Description)
                .startsWith(QLatin1String("Re-order green, not imminent. 400 remaining. Ctrl+Return")));
}

void TestAccessibility::rowTellsWhatRemains_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");
    const QString medication = QStringLiteral(". Ctrl+Return: Insert or Delete a Row. Name: Enter the name");
    QTest::addRow("Medication, red and low")
        << "medname_0" << QStringLiteral("Re-order red, urgent. 10 remaining, yellow, running low") + medication;
    QTest::addRow("Quantity, amber") << "qty_1"
                                     << "Re-order amber, getting urgent. 40 remaining. Ctrl+Return: Add/Subtract";
    QTest::addRow("Re-order By, green") << "reorder_2"
                                        << "400 remaining. Re-Order: This is the date";
    QTest::addRow("Medication, unused row") << "medname_3"
                                            << "Ctrl+Return: Insert or Delete a Row. Name: Enter";
    QTest::addRow("Strength, left alone") << "strength_0"
                                          << "Strength: Enter the strength";
}

// The Rem. Qty labels are off the Tab path: the row's cells tell what remains and how urgent it is,
// before anything else of their description.
void TestAccessibility::rowTellsWhatRemains()
{
    QFETCH(QString, control);
    QFETCH(QString, description);
    Fixture f;
    const QString heard = spoken(f.widget(control), QAccessible::Description);
    QVERIFY2(heard.startsWith(description), qPrintable(heard));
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

// Heard on Linux by its value alone, the selector has a label that says what it is, and says who is
// chosen, or that nobody is: a reader that speaks the label gets no value from the box itself.
void TestAccessibility::selectorSaysWhatItIs()
{
    Fixture f;
    QWidget* selector = f.widget(QStringLiteral("Nameheader"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(selector);
    const auto labels = face->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Person"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Ann Smith")); // she is chosen
    f.window->clearSelection();
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Select Name"));
    f.window->selectEntry(1);
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Ann Smith"));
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
