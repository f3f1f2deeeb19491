#include "core/folders.h"
#include "core/program_state.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "scripted_desktop.h"
#include "table_fixture.h"
#include "test_data_folder.h"
#include "test_main.h"
#include "ui/main/main_texts.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace dosewick;

using Fixture = TableFixture;

// The Quantity heading's current-quantity view where it meets the row commands and a switch of person.
class TestCurrentQuantityView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentQuantityViewOnAndOff();
    void otherPersonSwitchesViewOff();
    void fileRewrittenElsewhereIsShownOnReturn();
    void viewFollowsRowOperations_data();
    void viewFollowsRowOperations();
};

void TestCurrentQuantityView::currentQuantityViewOnAndOff()
{
    Fixture f;
    f.window->selectEntry(1);
    f.desktop.setToday(QDate(2024, 3, 11));
    QLabel* header = f.header(2);

    f.doubleClickHeader(2);
    QCOMPARE(header->text(), QStringLiteral("Current"));
    QCOMPARE(header->palette().color(QPalette::Window), QColor(0, 255, 0));
    QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::black)); // readable on green
    // Zinc, counted twenty days ago (28 at two a day): -12; Iron, ten days at one a day: 90.
    const QStringList rolled = latin1List({" 40", " 10", "-12", " 90"});
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(f.cell(r, Column::qty)->text(), rolled.at(r));
        QCOMPARE(f.cell(r, Column::Date1)->text(), QStringLiteral("11/03/2024"));
        QCOMPARE(f.text(r, Column::Label4), rolled.at(r)); // recalculated on today's counts
    }
    QCOMPARE(f.text(4, Column::qty), QString());
    QVERIFY(!f.window->isWindowModified());
    // Heard as what they hold now.
    QCOMPARE(f.cell(0, Column::qty)->accessibleName(), QStringLiteral("Quantity today, Aspirin"));
    QCOMPARE(f.cell(19, Column::qty)->accessibleName(), QStringLiteral("Quantity today, row 20"));

    f.doubleClickHeader(2);
    QVERIFY(f.cell(0, Column::qty)->accessibleName().startsWith(QLatin1String("Quantity, Aspirin")));
    QCOMPARE(header->text(), QStringLiteral("Quantity"));
    QCOMPARE(header->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QStringList counted = latin1List({"60", "30", "28", "100"});
    const QStringList audited = latin1List({"01/03/2024", "01/03/2024", "20/02/2024", "01/03/2024"});
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(f.cell(r, Column::qty)->text(), counted.at(r));
        QCOMPARE(f.cell(r, Column::Date1)->text(), audited.at(r));
        QCOMPARE(f.text(r, Column::Label4), rolled.at(r)); // nothing recalculated
    }
    QVERIFY(!f.window->isWindowModified());
    // The calculation is on again: Aspirin's 60 made 6 leaves -14 after ten days at two a day.
    QTest::keyClick(f.cell(0, Column::qty), Qt::Key_End);
    QTest::keyClick(f.cell(0, Column::qty), Qt::Key_Backspace);
    f.click(QStringLiteral("Command1_1")); // Calculate
    QCOMPARE(f.text(0, Column::Label4), QStringLiteral("-14"));
}

// The kept values belong to the person shown when the view went on; they never reach another's table.
void TestCurrentQuantityView::otherPersonSwitchesViewOff()
{
    Fixture f;
    f.window->selectEntry(1);
    f.desktop.setToday(QDate(2024, 3, 11));
    f.doubleClickHeader(2);
    f.window->selectEntry(2);
    QCOMPARE(f.header(2)->text(), QStringLiteral("Quantity"));
    QCOMPARE(f.header(2)->palette().color(QPalette::Window), QColor(Qt::black)); // the view is off
    QCOMPARE(f.text(0, Column::qty), QStringLiteral("90"));
    QVERIFY(f.cell(0, Column::qty)->accessibleName().startsWith(QLatin1String("Quantity, Statin")));

    // The next double-click switches the view on for Bob, and off again to Bob's own values.
    f.doubleClickHeader(2);
    QCOMPARE(f.text(0, Column::qty), QStringLiteral(" 61"));
    f.doubleClickHeader(2);
    QCOMPARE(f.text(0, Column::qty), QStringLiteral("90"));
    QCOMPARE(f.text(0, Column::Date1), QStringLiteral("11/02/2024"));
    QCOMPARE(f.text(1, Column::qty), QString());
}

// Another program rewrites Ann's file while her table shows the view and an unsaved edit; the
// switch away gives the edit up, and coming back shows the file as the other program left it:
// not the rolled-forward values, not the edit, and a save that asks nothing.
void TestCurrentQuantityView::fileRewrittenElsewhereIsShownOnReturn()
{
    Fixture f;
    f.window->selectEntry(1);
    f.desktop.setToday(QDate(2024, 3, 11));
    f.doubleClickHeader(2);
    QTest::keyClicks(f.cell(0, Column::medname), QStringLiteral("x"));
    QVERIFY(f.window->isWindowModified());
    f.write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest("Ramipril,5mg,01/03/2024,31,1,1, , ,7, ,\r\n"
                                                                     "Zinc,10mg,11/03/2024,28,1,1, , ,7, ,\r\n"));
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer::No);
    f.window->selectEntry(2);
    f.window->selectEntry(1);
    QVERIFY(f.desktop.allQuestionsAsked());

    QCOMPARE(f.header(2)->text(), QStringLiteral("Quantity"));
    QCOMPARE(f.medications(), latin1List({"Aspirin", "Ramipril", "Zinc"}));
    const QStringList quantities = latin1List({"60", "31", "28"});
    const QStringList audited = latin1List({"01/03/2024", "01/03/2024", "11/03/2024"});
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(f.cell(r, Column::qty)->text(), quantities.at(r));
        QCOMPARE(f.cell(r, Column::Date1)->text(), audited.at(r));
    }
    QCOMPARE(f.text(2, Column::Label4), QStringLiteral(" 28")); // counted today: nothing used yet
    QCOMPARE(f.text(3, Column::qty), QString());                // Iron's row is gone
    QVERIFY(f.cell(2, Column::medname)->accessibleName().contains(QStringLiteral("28 remaining")));
    QVERIFY(!f.window->isWindowModified());
    f.desktop.takeLog();
    f.click(QStringLiteral("Command1_0")); // Save: the file as read is no change by another program
    QVERIFY(f.desktop.allQuestionsAsked());
}

void TestCurrentQuantityView::viewFollowsRowOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("viewStaysOn");
    // After the operation and the view switched off: "Medication Audit Date Quantity" per row.
    QTest::addColumn<QStringList>("rows");

    const QString aspirin = QStringLiteral("Aspirin 03/12/2026 28");
    const QString paracetamol = QStringLiteral("Paracetamol 03/12/2026 100");
    const QString warfarin = QStringLiteral("Warfarin 13/12/2026 10");
    const QString blank = QStringLiteral("  ");
    QTest::addRow("delete row 1") << "delete" << true << QStringList{aspirin, warfarin, blank, blank};
    QTest::addRow("insert at row 1") << "insert" << true << QStringList{aspirin, blank, paracetamol, warfarin};
    QTest::addRow("clear all, no") << "keep" << true << QStringList{aspirin, paracetamol, warfarin, blank};
    QTest::addRow("clear all, yes") << "clear" << false << QStringList{blank, blank, blank, blank};
}

// Each counted value is put back on its own medication, whatever happened to the rows meanwhile.
void TestCurrentQuantityView::viewFollowsRowOperations()
{
    QFETCH(QString, operation);
    QFETCH(bool, viewStaysOn);
    QFETCH(QStringList, rows);
    Fixture f;
    f.write(QStringLiteral("Ann Smith/medics.qdx"), " Medication Manifest for,Ann Smith,14/05/1941,R1\r\n"
                                                    "Aspirin,75mg,03/12/2026,28,1,1, , ,7, ,\r\n"
                                                    "Paracetamol,500mg,03/12/2026,100,2,2, , ,7, ,\r\n"
                                                    "Warfarin,1mg,13/12/2026,10,1, , , ,7, ,\r\n");
    f.window->selectEntry(1);
    f.desktop.setToday(QDate(2026, 12, 13));
    f.doubleClickHeader(2);
    QCOMPARE(f.text(1, Column::qty), QStringLiteral(" 60"));

    if (operation == QLatin1String("delete") || operation == QLatin1String("insert")) {
        f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow,
                                 operation == QLatin1String("insert") ? Answer::Yes : Answer::No);
        QTest::mouseDClick(f.cell(1, Column::medname), Qt::LeftButton);
    } else {
        f.desktop.expectQuestion(MainTexts::ClearAllQuestion,
                                 operation == QLatin1String("clear") ? Answer::Yes : Answer::No);
        f.window->findChild<QPushButton*>(QStringLiteral("Command1_4"))->click();
    }
    QVERIFY(f.desktop.allQuestionsAsked());
    // The view is on while its header says so.
    QCOMPARE(f.header(2)->text(), viewStaysOn ? QStringLiteral("Current") : QStringLiteral("Quantity"));
    if (viewStaysOn)
        f.doubleClickHeader(2);

    QStringList shown;
    for (int r = 0; r < rows.size(); ++r)
        shown << QStringList{f.cell(r, Column::medname)->text(), f.cell(r, Column::Date1)->text(),
                             f.cell(r, Column::qty)->text()}
                     .join(u' ');
    QCOMPARE(shown, rows);
    // A medication typed into a row the operation emptied starts without anybody's count.
    QTest::keyClicks(f.cell(0, Column::medname), QStringLiteral("Ibuprofen"));
    f.doubleClickHeader(2);
    f.doubleClickHeader(2);
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r) != QLatin1String("  "))
            continue;
        QCOMPARE(f.text(r, Column::qty), QString());
        QCOMPARE(f.text(r, Column::Date1), QString());
    }

    f.window->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    const QByteArray saved = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    if (rows.contains(QStringLiteral("Warfarin 13/12/2026 10")))
        QVERIFY2(saved.contains("\r\nWarfarin,1mg,13/12/2026,10,"), saved.constData());
    QVERIFY2(!saved.contains(",03/12/2026,100,") || saved.contains("Paracetamol,500mg,03/12/2026,100,"),
             saved.constData());
}

DOSEWICK_TEST_MAIN(TestCurrentQuantityView)
#include "test_current_quantity_view.moc"
