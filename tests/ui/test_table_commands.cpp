/*
 * Drives the main window's table commands through a TableFixture whose person 1 has Aspirin,
 * Ramipril, Zinc and Iron with quantities 60, 30, 28 and 100. Double-clicking a medication cell
 * asks whether to insert or delete a row, and Command1_4 asks to clear every row. Double-clicking
 * a quantity opens a dialog that adds to it, and double-clicking a header opens an audit-date
 * dialog for a range of rows. Questions are answered by the fixture's scripted desktop, or by real
 * message boxes when a QtDesktop is passed in. Dialogs are worked by a ModalDriver that runs while
 * each one is open, and results are checked in the cells, the window's modified flag, the saved
 * manifest and the history.
 */
#include "core/delivery_record.h"
#include "core/folders.h"
#include "core/history_report.h"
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace dosewick;

using Fixture = TableFixture;

// Each private slot is one QTest test; a *_data slot supplies rows to the slot of the same name.
class TestTableCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertOrDeleteQuestion_data();
    void insertOrDeleteQuestion();
    void moveKeepsColoursAndRecalculates();
    void clearAll_data();
    void clearAll();
    void realQuestionBoxes_data();
    void realQuestionBoxes();
    void quantityDialog_data();
    void quantityDialog();
    void quantityDialogDeliveryKeptWithTheSave();
    void auditDateDialog_data();
    void auditDateDialog();
};

// Each row gives the row double-clicked, the answer, the medication column afterwards and whether
// the window ends up modified.
void TestTableCommands::insertOrDeleteQuestion_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");

    const QStringList before = latin1List({"Aspirin", "Ramipril", "Zinc", "Iron"});
    // Yes inserts an empty row at the clicked row, pushing it and everything below down one place.
    QTest::addRow("yes inserts at 1") << 1 << int(Answer::Yes)
                                      << latin1List({"Aspirin", "", "Ramipril", "Zinc", "Iron"}) << true;
    QTest::addRow("yes inserts at 0") << 0 << int(Answer::Yes)
                                      << latin1List({"", "Aspirin", "Ramipril", "Zinc", "Iron"}) << true;
    // No deletes the clicked row, and the rows below move up.
    QTest::addRow("no deletes at 1") << 1 << int(Answer::No) << latin1List({"Aspirin", "Zinc", "Iron"}) << true;
    // No on Iron, the last row in use, or on row 0 deletes nothing and leaves the window
    // unmodified.
    QTest::addRow("no at the last row in use") << 3 << int(Answer::No) << before << false;
    QTest::addRow("no at 0") << 0 << int(Answer::No) << before << false;
    QTest::addRow("cancel") << 1 << int(Answer::Cancel) << before << false;
    // Yes on a row below the ones in use inserts nothing.
    QTest::addRow("yes below the rows in use") << 9 << int(Answer::Yes) << before << false;
}

void TestTableCommands::insertOrDeleteQuestion()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    Fixture f;
    // Loads the first person's table; every test but auditDateDialog does this first.
    f.window->selectEntry(1);
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer(answer));
    QTest::mouseDClick(f.cell(row, Column::medname), Qt::LeftButton);

    QVERIFY(f.desktop.allQuestionsAsked());
    QCOMPARE(f.desktop.log(), QStringList{QStringLiteral("question: <Yes>Insert Row or <No>Delete Row or Cancel?")});
    const Message& asked = f.desktop.lastMessage();
    QCOMPARE(asked.title, QString()); // the program's own
    QCOMPARE(asked.buttons, Buttons::YesNoCancel);
    QCOMPARE(asked.defaultButton, Answer::Yes);
    QCOMPARE(asked.icon, MessageIcon::None);
    QCOMPARE(f.medications(), after);
    QCOMPARE(f.window->isWindowModified(), changed);
    // The table that is kept is the one the cells show; a file holds no empty row.
    QStringList kept = after;
    // Empty rows are dropped before comparing, because the saved file holds none.
    kept.removeAll(QString());
    QCOMPARE(f.savedMedications(), kept);
}

// Through the window's own rule: every moved Audit Date may recalculate, and the cells show it.
void TestTableCommands::moveKeepsColoursAndRecalculates()
{
    Fixture f;
    f.window->selectEntry(1);
    // Zinc: 28 counted ten days ago at two a day leaves 8, re-order long past: red.
    QCOMPARE(f.text(2, Column::Label4), QStringLiteral(" 8"));
    QCOMPARE(f.urgency(2), ReorderBackground::Red);
    QCOMPARE(f.urgency(0), ReorderBackground::Green);

    // Yes on row 0 inserts an empty first row, shifting Zinc from 2 to 3 and Aspirin from 0 to 1.
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::Yes);
    QTest::mouseDClick(f.cell(0, Column::medname), Qt::LeftButton);
    QCOMPARE(f.text(3, Column::medname), QStringLiteral("Zinc"));
    QCOMPARE(f.urgency(3), ReorderBackground::Red);
    // The urgency colour is the Base colour of the row's reorder cell, and it moved with the row.
    QCOMPARE(f.cell(3, Column::reorder)->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(f.cell(1, Column::reorder)->palette().color(QPalette::Base), QColor(0, 255, 0));
    // Rem. Qty stays in place but was recalculated for the rows that arrived.
    QCOMPARE(f.text(3, Column::Label4), QStringLiteral(" 8"));
    // Iron, now at row 4, shows its 100 as the remaining quantity.
    QCOMPARE(f.text(4, Column::Label4), QStringLiteral(" 100"));
    // The inserted empty row has the application's default Base colour, not a reorder colour.
    QCOMPARE(f.cell(0, Column::reorder)->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));

    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::No);
    // After the insert, row 2 is Ramipril; No deletes it and Zinc moves up to row 2 with its red
    // and its 8.
    QTest::mouseDClick(f.cell(2, Column::medname), Qt::LeftButton);
    QCOMPARE(f.medications(), (latin1List({"", "Aspirin", "Zinc", "Iron"})));
    QCOMPARE(f.cell(2, Column::reorder)->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(f.text(2, Column::Label4), QStringLiteral(" 8"));
}

void TestTableCommands::clearAll_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changedBefore");
    // changedBefore says whether a Comment is typed first. Clearing never changes the modified
    // flag, whichever way it is answered.
    QTest::addRow("no") << int(Answer::No) << false;
    QTest::addRow("yes") << int(Answer::Yes) << false;
    QTest::addRow("yes after an edit") << int(Answer::Yes) << true;
}

void TestTableCommands::clearAll()
{
    QFETCH(int, answer);
    QFETCH(bool, changedBefore);
    Fixture f;
    f.window->selectEntry(1);
    if (changedBefore)
        QTest::keyClicks(f.cell(1, Column::Comment), QStringLiteral("x"));
    QCOMPARE(f.window->isWindowModified(), changedBefore);
    const QStringList before = f.cellTexts();
    f.desktop.expectQuestion(MainTexts::ClearAllQuestion, Answer(answer));
    // Command1_4 is the button that asks to clear all rows.
    f.window->findChild<QPushButton*>(QStringLiteral("Command1_4"))->click();

    // The logged question carries its title, Delete, in brackets; its text is the program's own,
    // double space included.
    QCOMPARE(f.desktop.log(),
             QStringList{QStringLiteral("question [Delete]: Are you sure you want to CLEAR all of the rows in the  "
                                        "table?. To make it permanent 'Save' after it's cleared.")});
    QCOMPARE(f.desktop.lastMessage().buttons, Buttons::YesNo);
    QCOMPARE(f.desktop.lastMessage().defaultButton, Answer::No);
    QCOMPARE(f.desktop.lastMessage().icon, MessageIcon::Question);
    const bool cleared = Answer(answer) == Answer::Yes;
    // Yes empties every editable cell; No leaves all of them as they were.
    QCOMPARE(f.cellTexts(), cleared ? QStringList(before.size(), QString()) : before);
    // The remaining-quantity labels are not editable cells, so they keep 60 and 100 even after
    // Yes.
    QCOMPARE(f.text(0, Column::Label4), QStringLiteral(" 60")); // kept either way
    QCOMPARE(f.text(3, Column::Label4), QStringLiteral(" 100"));
    QCOMPARE(f.window->isWindowModified(), changedBefore);
    // The calculation is on again: a typed row is calculated.
    QTest::keyClicks(f.cell(5, Column::medname), QStringLiteral("Zinc"));
    QTest::keyClicks(f.cell(5, Column::Date1), QStringLiteral("01/03/2024"));
    QTest::keyClicks(f.cell(5, Column::qty), QStringLiteral("10"));
    QTest::keyClicks(f.cell(5, Column::am), QStringLiteral("1"));
    f.click(QStringLiteral("Command1_1")); // Calculate
    QCOMPARE(f.text(5, Column::Text1), QStringLiteral("11/03/2024"));
}

// The real message boxes: the program's title, the default button and the icon that a user sees.
void TestTableCommands::realQuestionBoxes_data()
{
    QTest::addColumn<bool>("clearAll");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("icon");
    // The expected title, default button and icon are given as QMessageBox values, compared as
    // ints against the box that opens.
    QTest::addRow("insert or delete") << false << "Dosewick" << int(QMessageBox::Yes) << int(QMessageBox::NoIcon);
    QTest::addRow("clear all") << true << "Delete" << int(QMessageBox::No) << int(QMessageBox::Question);
}

void TestTableCommands::realQuestionBoxes()
{
    QFETCH(bool, clearAll);
    QFETCH(QString, title);
    QFETCH(int, defaultButton);
    QFETCH(int, icon);
    // A QtDesktop shows real QMessageBoxes instead of answering from a script.
    QtDesktop real;
    Fixture f(&real);
    f.window->selectEntry(1);
    // Runs while the box is open. It checks the box, then presses Return so the default button
    // answers it.
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
        QCOMPARE(int(box->icon()), icon);
        // Enter takes the default button.
        QTest::keyClick(box, Qt::Key_Return);
    });
    if (clearAll)
        f.window->findChild<QPushButton*>(QStringLiteral("Command1_4"))->click();
    else
        QTest::mouseDClick(f.cell(1, Column::medname), Qt::LeftButton);
    QCOMPARE(driver.opened(), 1);
    // Yes inserted a row; No cleared nothing.
    QCOMPARE(f.text(1, Column::medname), clearAll ? QStringLiteral("Ramipril") : QString());
    QCOMPARE(f.text(2, Column::medname), clearAll ? QStringLiteral("Zinc") : QStringLiteral("Ramipril"));
}

void TestTableCommands::quantityDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("close"); // "ok", "cancel" or "escape"
    QTest::addColumn<QString>("quantity");

    // The typed amount is added to the existing 28, so 56 gives 84.
    QTest::addRow("56 and OK") << "56"
                               << "ok"
                               << "84";
    // OK with nothing typed, Cancel or Escape all leave 28 as it was.
    QTest::addRow("OK right after opening") << ""
                                            << "ok"
                                            << "28";
    QTest::addRow("cancel after typing") << "56"
                                         << "cancel"
                                         << "28";
    QTest::addRow("escape after typing") << "56"
                                         << "escape"
                                         << "28";
}

void TestTableCommands::quantityDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, close);
    QFETCH(QString, quantity);
    Fixture f;
    f.window->selectEntry(1);
    QString name;
    QString existing;
    // Records the dialog's name and existing-quantity labels, checks that the focus starts in
    // Text1_0, types, and then closes the dialog in the row's way.
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("frmaddsub"));
        name = childOf<QLabel>(dialog, "Label1_0")->text();
        existing = childOf<QLabel>(dialog, "Label1_1")->text();
        QCOMPARE(QApplication::focusWidget(), childOf<QWidget>(dialog, "Text1_0"));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        if (close == QLatin1String("ok"))
            childOf<QPushButton>(dialog, "Command1_0")->click();
        else if (close == QLatin1String("cancel"))
            childOf<QPushButton>(dialog, "Command1_1")->click();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    // Opens the dialog on Zinc's quantity cell, row 2.
    QTest::mouseDClick(f.cell(2, Column::qty), Qt::LeftButton);

    QCOMPARE(driver.opened(), 1);
    QCOMPARE(name, QStringLiteral("Zinc"));
    QCOMPARE(existing, QStringLiteral("28"));
    QCOMPARE(f.cell(2, Column::qty)->text(), quantity);
    // Modified even after Cancel or Escape, since opening the dialog is enough.
    QVERIFY(f.window->isWindowModified()); // after every opening
    // The dialog adjusted the row it was opened on, and no other.
    const QStringList others = latin1List({"60", "30", "28", "100"});
    for (const int r : {0, 1, 3})
        QCOMPARE(f.cell(r, Column::qty)->text(), others.at(r));
    // Writing the Quantity recalculates nothing by itself.
    QCOMPARE(f.text(2, Column::Label4), QStringLiteral(" 8"));
    // Command1_0 saves, and the saved manifest holds the dialog's quantity.
    f.click(QStringLiteral("Command1_0"));
    QCOMPARE(f.savedManifest().text(2, Column::qty), quantity);
}

// Zinc counted 28 on 20/02/2024 at 2 a day; on 01/03/2024 28 come through the dialog and the
// audit date moves: a delivery with a recount, never a failed save's record.
void TestTableCommands::quantityDialogDeliveryKeptWithTheSave()
{
    Fixture f;
    QTemporaryDir kept;
    // A History in its own temporary folder, given to the fixture's Folders so that saves keep
    // delivery records.
    History history(f.dir.path(), kept.filePath(QStringLiteral("history")));
    f.folders = Folders(f.dir.path(), &history);
    f.window->selectEntry(1);
    // Types 28 and presses OK on each quantity dialog, so Zinc goes from 28 to 56.
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
        childOf<QPushButton>(dialog, "Command1_0")->click();
    });
    QTest::mouseDClick(f.cell(2, Column::qty), Qt::LeftButton);
    // Moves Zinc's Audit Date, which then dates the delivery.
    QTest::mouseDClick(f.cell(2, Column::Date1), Qt::LeftButton);
    // Empties the log so the next check sees only what the failing save says.
    f.desktop.takeLog();

    // A save that fails keeps no record; the table keeps what the dialog added for the next one.
    const QString folder = f.dir.filePath(QStringLiteral("Ann Smith"));
    // With the person's folder renamed away, the save fails.
    QVERIFY(QDir().rename(folder, folder + QStringLiteral(" away")));
    f.click(QStringLiteral("Command1_0"));
    QVERIFY(f.desktop.takeLog().join(u'\n').contains(MainTexts::SaveFailed));
    QVERIFY(!QFileInfo::exists(deliveryRecordsPath(history, QStringLiteral("Ann Smith"))));
    QVERIFY(QDir().rename(folder + QStringLiteral(" away"), folder));
    // With the folder back, the same table saves and its delivery is recorded.
    f.click(QStringLiteral("Command1_0"));

    const std::vector<DeliveryRecord> records = readDeliveryRecords(history, QStringLiteral("Ann Smith")).value;
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(records[0].medication, QStringLiteral("Zinc"));
    QCOMPARE(records[0].strength, QStringLiteral("10mg"));
    QCOMPARE(records[0].added, 28.0);
    QCOMPARE(records[0].date, QDate(2024, 3, 1));
    // The record names the save it belongs to by the key of the manifest bytes that were saved.
    QCOMPARE(records[0].save, saveKey(f.read(QStringLiteral("Ann Smith/medics.qdx"))));
    const CountNotes notes = lastSaveCountNotes(history, QStringLiteral("Ann Smith"),
                                                folder + QStringLiteral("/medics.qdx"), DatePattern::DayFirst);
    // 28 counted, plus 28 added, less ten days at 2 a day, gives the 36 expected; the 56 counted
    // is 20 more.
    QCOMPARE(countDifferenceText(notes.at({QStringLiteral("Zinc"), QStringLiteral("10mg")}), DatePattern::DayFirst),
             QStringLiteral("Counted 56 on 01/03/2024; expected 36 from the count of 28 on 20/02/2024 and 28 added "
                            "since at 2 a day: 20 more than the doses account for"));

    // Saved: nothing of it waits for the next save.
    f.cell(0, Column::Comment)->setText(QStringLiteral("x"));
    // A later save with only a comment edit adds no record, because the delivery was kept with the
    // earlier save.
    f.click(QStringLiteral("Command1_0"));
    QCOMPARE(readDeliveryRecords(history, QStringLiteral("Ann Smith")).value.size(), std::size_t(1));

    // Records that cannot be written stop no save, and are said.
    const QString recordsFile = deliveryRecordsPath(history, QStringLiteral("Ann Smith"));
    // A directory where the records file was makes writing the records fail.
    QVERIFY(QFile::remove(recordsFile) && QDir().mkdir(recordsFile));
    // Another opening of the dialog adds 28 again, making 84.
    QTest::mouseDClick(f.cell(2, Column::qty), Qt::LeftButton);
    f.desktop.takeLog();
    f.click(QStringLiteral("Command1_0"));
    const QString said = f.desktop.takeLog().join(u'\n');
    // The save still reports success, together with the part of DialogChangesNotKept that comes
    // before its %1.
    QVERIFY2(said.contains(MainTexts::DataSaved) &&
                 said.contains(MainTexts::DialogChangesNotKept.section(QStringLiteral("%1"), 0, 0)),
             qPrintable(said));
    QCOMPARE(f.savedManifest().text(2, Column::qty), QStringLiteral("84"));
}

void TestTableCommands::auditDateDialog_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("ok");
    // Each character stands for one row from row 0. An x means the row's Audit Date becomes the
    // dialog's date, and any other character, or no character, means the row keeps its own.
    QTest::addColumn<QString>("written"); // x: the row's Audit Date is the dialog's date

    // Person -1 selects no one, and person 0 is the Add Name entry; neither opens the dialog.
    QTest::addRow("no person chosen: no dialog") << -1 << ""
                                                 << "" << true << "";
    QTest::addRow("Add Name chosen: no dialog") << 0 << ""
                                                << "" << true << "";
    QTest::addRow("all rows") << 1 << "1"
                              << "20" << true << "xxxxxxxxxxxxxxxxxxxx";
    // The dialog counts rows from 1, so rows 3 to 5 are indices 2 to 4.
    QTest::addRow("rows 3 to 5") << 1 << "3"
                                 << "5" << true << "..xxx";
    // A range of 25 to 0 writes no row.
    QTest::addRow("25 and 0") << 1 << "25"
                              << "0" << true << "";
    QTest::addRow("cancel") << 1 << "1"
                            << "20" << false << "";
}

void TestTableCommands::auditDateDialog()
{
    QFETCH(int, person);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, ok);
    QFETCH(QString, written);
    Fixture f;
    f.window->setSettingsOpener([] {});
    if (person >= 0)
        f.window->selectEntry(person);
    const QStringList before = f.cellTexts();
    // The dialog fills in this day as its date.
    f.desktop.setToday(QDate(2024, 3, 11));
    // Checks the dialog's defaults of today and rows 1 to 20, sets the range, then closes it with
    // Return for OK or Escape.
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("frmdate"));
        auto* date = childOf<QLineEdit>(dialog, "Text1");
        QCOMPARE(date->text(), QStringLiteral("11/03/2024"));
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(childOf<QLineEdit>(dialog, "Text2_0")->text(), QStringLiteral("1"));
        QCOMPARE(childOf<QLineEdit>(dialog, "Text2_1")->text(), QStringLiteral("20"));
        childOf<QLineEdit>(dialog, "Text2_0")->setText(from);
        childOf<QLineEdit>(dialog, "Text2_1")->setText(to);
        if (ok)
            QTest::keyClick(date, Qt::Key_Return); // OK is the default button
        else
            QTest::keyClick(date, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    // A double-click on header 1 opens the dialog.
    f.doubleClickHeader(1);

    QCOMPARE(driver.opened(), person > 0 ? 1 : 0);
    // before is flat, with EditableColumnCount cells per row, so row r's Audit Date is at r times
    // that count plus Date1.
    for (int r = 0; r <= MaxRowIndex; ++r) {
        const bool x = r < written.size() && written.at(r) == u'x';
        QCOMPARE(f.text(r, Column::Date1),
                 x ? QStringLiteral("11/03/2024") : before.at(r * EditableColumnCount + int(Column::Date1)));
    }
    QVERIFY(!f.window->isWindowModified());
    // Rows with a quantity were recalculated with their new audit date: Aspirin's 60 is whole again.
    if (written.startsWith(u'x'))
        QCOMPARE(f.text(0, Column::Text1), QStringLiteral("10/04/2024"));
}

DOSEWICK_TEST_MAIN(TestTableCommands)
#include "test_table_commands.moc"
