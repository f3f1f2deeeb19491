#include "main_window_fixture.h"
#include "modal_driver.h"
#include "test_main.h"
#include "ui/person/open_settings.h"
#include "ui/tools/open_tools.h"
#include "widget_lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace dosewick;

// The selector is asked two things: whether any entry is selected, and whether its text names a
// person. "Add Name" left selected after a cancelled settings window is where the answers part.
class TestPersonSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addNameLeftSelected_data();
    void addNameLeftSelected();
};

void TestPersonSelector::addNameLeftSelected_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("opens"); // the modal window's object name; empty: none
    QTest::addColumn<QStringList>("log");

    const QString none;
    // An entry is selected: the checklist opens and Medication takes typing.
    QTest::addRow("Checklist") << QStringLiteral("Command1_7") << QStringLiteral("click")
                               << QStringLiteral("frmchecklist") << QStringList();
    QTest::addRow("Medication") << QStringLiteral("medname_0") << QStringLiteral("type") << none << QStringList();
    // No person is named: Settings has nobody to show and says nothing, the others refuse or stay shut.
    QTest::addRow("Settings") << QStringLiteral("Command1_6") << QStringLiteral("click") << none << QStringList();
    QTest::addRow("Notepad") << QStringLiteral("Command1_11") << QStringLiteral("click") << none
                             << latin1List({"beep", "message: Please Select or Add a Name first"});
    QTest::addRow("Audit Date header") << QStringLiteral("Label1_1") << QStringLiteral("double-click") << none
                                       << QStringList();
    // The settings window in add mode shows no address.
    QTest::addRow("GP Site") << QStringLiteral("Command1_8") << QStringLiteral("click") << none
                             << latin1List({"beep", "message: Please set the website address in the Settings first"});
}

void TestPersonSelector::addNameLeftSelected()
{
    QFETCH(QString, control);
    QFETCH(QString, gesture);
    QFETCH(QString, opens);
    QFETCH(QStringList, log);

    MainWindowFixture f;
    MainWindow& w = f.open(false);
    // Wired as the program wires it.
    w.setSettingsOpener([&] {
        openSettingsWindow({f.folders, f.program, f.desktop, DatePattern::DayFirst, w.personSelector()}, &w);
    });
    w.setCompanionTools(companionTools({f.folders, f.program, f.desktop, w.personSelector()}, &w));

    QString cancelled;
    onNextModal<QDialog>([&](QDialog* settings) {
        cancelled = settings->objectName();
        childOf<QPushButton>(*settings, "Command1_1")->click(); // Cancel, nothing typed
    });
    w.selectEntry(0);
    QCOMPARE(cancelled, QStringLiteral("frmSetting"));
    QCOMPARE(nameSelector(w).currentText(), QStringLiteral("Add Name"));
    f.desktop.takeLog();

    QString opened;
    const QPointer<QTimer> watch = onNextModal<QDialog>([&](QDialog* window) {
        opened = window->objectName();
        window->reject();
    });
    QWidget* target = f.widget(control);
    QVERIFY(target);
    if (gesture == QLatin1String("click"))
        qobject_cast<QPushButton*>(target)->click();
    else if (gesture == QLatin1String("double-click"))
        QTest::mouseDClick(target, Qt::LeftButton);
    else
        QTest::keyClick(target, Qt::Key_A);
    delete watch.data();

    QCOMPARE(opened, opens);
    QCOMPARE(f.desktop.takeLog(), log);
    if (gesture == QLatin1String("type"))
        QCOMPARE(qobject_cast<QLineEdit*>(target)->text(), QStringLiteral("a"));
    QCOMPARE(nameSelector(w).currentText(), QStringLiteral("Add Name"));
}

DOSEWICK_TEST_MAIN(TestPersonSelector)
#include "test_person_selector.moc"
