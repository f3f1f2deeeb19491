/*
 * Tests of the main window, each building a fresh Fixture and opening its window. Each test acts
 * on the window by choosing selector entries with selectEntry, typing or clicking into cells and
 * boxes, and clicking buttons by object name. It then checks cell texts, the window's modified
 * flag, the files in the temporary data folder, and the scripted desktop's log of beeps, messages
 * and questions. A question has to be registered with expectQuestion before the action that asks
 * it. takeLog empties the log, so each later comparison sees only what came after it, while log
 * leaves it in place.
 */
#include "core/file_stamp.h"
#include "core/folders.h"
#include "core/program_state.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "platform/qt_desktop.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "test_main.h"
#include "ui/main/main_texts.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace dosewick;

namespace {

// A data folder with Ann Smith (manifest and details) and Bob Brown (a folder only).
struct Fixture : MainWindowFixture
{
    // The name list is Ann Smith then Bob Brown, so the selector reads "Add Name", Ann Smith, Bob
    // Brown at indexes 0 to 2, as freshWindow checks. Only Ann gets a manifest and details; Bob
    // has a folder and nothing in it.
    Fixture() : MainWindowFixture(QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown")})
    {
        // Appends a Ramipril row to Ann's manifest: 30 tablets, one morning and one evening, lead
        // time 7. The tests later show it as row 1 with a red reorder cell.
        write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest("Ramipril,5mg,01/03/2024,30,1,1, , ,7, ,\r\n"));
        write(QStringLiteral("Ann Smith/settings.qdx"), annSmithDetails());
    }

    // realDesktop is handed to build; realMessageBoxReturnsFocusOnce passes a QtDesktop so that
    // real message boxes appear instead of scripted entries.
    MainWindow& open(Desktop* realDesktop = nullptr)
    {
        build(realDesktop);
        return MainWindowFixture::open(false);
    }

    // findChild returns nullptr when no child has that object name, and the tests dereference the
    // result unchecked, so a renamed widget crashes the test rather than failing a comparison.
    template <typename T> T* child(const QString& name) const { return window->findChild<T*>(name); }

    // Leaves `from` for `to` the way a user moving the focus does.
    void leave(QWidget* from, QWidget* to) const
    {
        // Giving `from` the focus first makes the second call a real focus change. That makes
        // `from` lose focus the way a Tab press would, which is what runs its leave checks.
        from->setFocus(Qt::OtherFocusReason);
        to->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshWindow();
    void activationPaintsHeadersAndDatesCaptionOnce();
    void selectingLoadsManifestAndDetails();
    void switchWithChangesAsks_data();
    void switchWithChangesAsks();
    void personWithoutManifestEmptiesTable();
    void missingFolderSaysSoAndEmptiesTable();
    void unreadableManifestIsKeptBeforeSave();
    void addNameOpensSettingsAndEmptiesTable();
    void sameEntryAgainRunsSelection();
    void oneChoiceOpensOneSettingsWindow();
    void settingsButton();
    void saveWritesAndSaysSoEachTime();
    void saveWithoutPersonIsRefused();
    void failedSaveKeepsChangesAndSaysSo();
    void exitAsksOnlyWithChanges_data();
    void exitAsksOnlyWithChanges();
    void closeBoxRunsExit();
    void typingRules();
    void pasteObeysTypingRules();
    void pasteCutAtTheBoxLimitIsTold_data();
    // QtTest matches a _data slot to its test function by name, so placing these between
    // pasteCutAtTheBoxLimitIsTold_data and its test changes nothing; slots run in declaration
    // order.
    void utf8FilesNamedAndNotReEncodedUnasked_data();
    void utf8FilesNamedAndNotReEncodedUnasked();
    void pasteCutAtTheBoxLimitIsTold();
    void headerBoxes();
    void arrowKeysMoveFocus();
    void auditDateLeaveKeepsFocusAndText();
    void lastDateLeaveEmptiesBadText();
    void typedAuditDateRecalculatesEachDigit();
    void doubleClickFillsTodayWithoutMarkingChange();
    void realMessageBoxReturnsFocusOnce();
};

void TestMainWindow::freshWindow()
{
    Fixture f;
    MainWindow& w = f.open();
    QCOMPARE(w.objectName(), QStringLiteral("frmmain"));
    // Three entries: "Add Name" first, then the two listed people. An index of -1 means nobody is
    // chosen at start.
    QCOMPARE(nameSelector(w).count(), 3);
    QCOMPARE(nameSelector(w).itemText(0), QStringLiteral("Add Name"));
    QCOMPARE(nameSelector(w).itemText(2), QStringLiteral("Bob Brown"));
    QCOMPARE(nameSelector(w).currentIndex(), -1);
    QCOMPARE(f.child<QLabel>(QStringLiteral("Title"))->text(), QStringLiteral(" Medication Manifest for"));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("Name1"))->text(), QStringLiteral("Enter Name"));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("dob"))->text(), QStringLiteral(" "));
    // MaxRowIndex is inclusive: every row, last included, starts with a single blank in the
    // last-date and comment cells, and with an empty medication cell.
    for (int r = 0; r <= MaxRowIndex; ++r) {
        QCOMPARE(f.cell(r, Column::Text1)->text(), QStringLiteral(" "));
        QCOMPARE(f.cell(r, Column::Comment)->text(), QStringLiteral(" "));
        QVERIFY(f.cell(r, Column::medname)->text().isEmpty());
        // The remaining-quantity labels take no focus, which is why the tab walk below skips them.
        QCOMPARE(f.child<QLabel>(QStringLiteral("Label4_%1").arg(r))->focusPolicy(), Qt::NoFocus);
    }
    const QStringList shown = {
        QStringLiteral("Command1_0"),  QStringLiteral("Command1_2"), QStringLiteral("Command1_3"),
        QStringLiteral("Command1_4"),  QStringLiteral("Command1_6"), QStringLiteral("Command1_7"),
        QStringLiteral("Command1_8"),  QStringLiteral("Command1_9"), QStringLiteral("Command1_10"),
        QStringLiteral("Command1_11"), QStringLiteral("Command3")};
    // Buttons checked by object name only. A name missing from the window would crash the test
    // through a null pointer rather than fail it.
    for (const QString& name : shown)
        QVERIFY2(f.child<QPushButton>(name)->isVisible(), qPrintable(name));
    for (const QString& name : {QStringLiteral("Command1_1"), QStringLiteral("Command1_5"), QStringLiteral("Command2")})
        QVERIFY2(!f.child<QPushButton>(name)->isVisible(), qPrintable(name));

    // Tab runs row after row through the eleven cells.
    QWidget* expected = f.cell(0, Column::medname);
    // Walks the focus chain from row 0's medication cell. The inner loop skips every widget that
    // takes no Tab focus, then checks that the next stop is the next editable column of the same
    // row, or column 0 of the next row.
    for (int r = 0; r <= MaxRowIndex; ++r)
        for (int c = 0; c < EditableColumnCount; ++c) {
            QCOMPARE(expected, f.cell(r, static_cast<Column>(c)));
            do
                expected = expected->nextInFocusChain();
            while (!(expected->focusPolicy() & Qt::TabFocus));
        }
    // Opening the window must neither beep nor show a message.
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestMainWindow::activationPaintsHeadersAndDatesCaptionOnce()
{
    Fixture f;
    MainWindow& w = f.open();
    // The first activation fixed today, and the caption says which day that is.
    QCOMPARE(w.windowTitle(), QStringLiteral("Medication Manifest 01/03/2024"));
    // Every header before Remaining is painted white on black; the Remaining header keeps a
    // different background.
    for (int i = 0; i < MainTexts::HeaderLabel::Remaining; ++i) {
        QLabel* header = f.header(i);
        QCOMPARE(header->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    QVERIFY(f.header(MainTexts::HeaderLabel::Remaining)->palette().color(QPalette::Window) != QColor(Qt::black));

    // Switching activation to another top-level window and back must leave the caption as the
    // first activation set it. This shows the work done on activation does not run again.
    auto* other = new QWidget;
    other->show();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Medication Manifest 01/03/2024"));
    delete other;
}

void TestMainWindow::selectingLoadsManifestAndDetails()
{
    Fixture f;
    MainWindow& w = f.open();
    // Entry 1 is Ann Smith: her folder becomes the working folder, and her manifest and details
    // fill the table and the boxes above it.
    w.selectEntry(1);
    QCOMPARE(f.folders.workingFolder(), f.folders.personFolder(QStringLiteral("Ann Smith")));
    QCOMPARE(f.text(0, Column::medname), QStringLiteral("Aspirin"));
    QCOMPARE(f.cell(1, Column::medname)->text(), QStringLiteral("Ramipril"));
    // The numbers fit Aspirin's 60 tablets taken one morning and one evening from 01/03/2024. That
    // is thirty days' supply, ending 31/03/2024, and the remaining quantity shows as " 60" with a
    // leading blank.
    QCOMPARE(f.text(0, Column::Text1), QStringLiteral("31/03/2024"));
    QCOMPARE(f.text(0, Column::Label4), QStringLiteral(" 60"));
    QCOMPARE(f.urgency(1), ReorderBackground::Red);
    QCOMPARE(f.cell(1, Column::reorder)->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("Name1"))->text(), QStringLiteral("Ann Smith"));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("dob"))->text(), QStringLiteral("14/05/1941"));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("ref"))->text(), QStringLiteral("R1"));
    // Loading fills cells without marking the window modified and without any beep or message.
    QVERIFY(!w.isWindowModified());
    QCOMPARE(f.desktop.log(), QStringList());
    // The loading is over: a row may be deleted again.
    QTest::keyClicks(f.cell(2, Column::medname), QStringLiteral("Zinc"));
    // The double-click on row 1 asks whether to insert or delete a row. After the No answer, row 1
    // holds the Zinc typed into row 2, so Ramipril's row was removed and the rows below moved up.
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::No);
    QTest::mouseDClick(f.cell(1, Column::medname), Qt::LeftButton);
    QCOMPARE(f.text(1, Column::medname), QStringLiteral("Zinc"));
}

void TestMainWindow::switchWithChangesAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addRow("yes saves into the previous folder") << int(Answer::Yes);
    QTest::addRow("no keeps the previous file") << int(Answer::No);
}

void TestMainWindow::switchWithChangesAsks()
{
    // The answer arrives as an int because the data column is declared as int, then is cast back
    // to Answer.
    QFETCH(int, answer);
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QTest::keyClicks(f.cell(2, Column::medname), QStringLiteral("Zinc"));
    QVERIFY(w.isWindowModified());
    // The modified flag puts no mark in the native window's caption.
    QCOMPARE(w.windowHandle()->title(), QStringLiteral("Medication Manifest 01/03/2024")); // no mark

    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer(answer));
    w.selectEntry(2);

    // The question is preceded by a beep. Only a Yes answer adds the save message, and the save
    // goes into Ann's file, not Bob's.
    QStringList expected = {QStringLiteral("beep"),
                            QStringLiteral("question [Quit]: You have made changes. Would you like to Save first ?")};
    if (Answer(answer) == Answer::Yes)
        expected << QStringLiteral("message: Data Saved");
    QCOMPARE(f.desktop.log(), expected);
    const QByteArray saved = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    QCOMPARE(saved.contains("Zinc"), Answer(answer) == Answer::Yes);
    QVERIFY(!f.window->isWindowModified());
    // Whatever the answer, the window ends unmodified on Bob's folder, and switching writes no
    // manifest into his folder.
    QCOMPARE(f.folders.workingFolder(), f.folders.personFolder(QStringLiteral("Bob Brown")));
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("Bob Brown/medics.qdx"))));
}

void TestMainWindow::personWithoutManifestEmptiesTable()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    w.selectEntry(2);
    // A person without a manifest empties every row, the remaining quantity included. This differs
    // from the Add Name and settings paths, which leave " 60" in place.
    for (int r = 0; r <= MaxRowIndex; ++r) {
        QVERIFY(f.text(r, Column::medname).isEmpty());
        QVERIFY(f.text(r, Column::Label4).isEmpty());
    }
    // Nothing of the previous person stays in the boxes above, to be saved under this one.
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("Name1"))->text(), QStringLiteral("Bob Brown"));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("dob"))->text(), QString());
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("ref"))->text(), QString());
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestMainWindow::missingFolderSaysSoAndEmptiesTable()
{
    Fixture f;
    // Rewrites the name list so that entry 2 is a name with no folder in the data folder.
    f.write(QStringLiteral("userlist.qdx"), "Ann Smith\r\nCarl Gone\r\n");
    MainWindow& w = f.open();
    w.selectEntry(1);
    w.selectEntry(2);
    // The message names the missing folder with native separators. dataFolder's value is joined
    // straight to the name, so it carries its own trailing separator.
    QCOMPARE(f.desktop.takeLog(),
             QStringList{QStringLiteral("message: Sorry: Cannot find details in ") +
                         QDir::toNativeSeparators(f.folders.dataFolder() + QStringLiteral("Carl Gone"))});
    QVERIFY(f.text(0, Column::medname).isEmpty());
}

void TestMainWindow::unreadableManifestIsKeptBeforeSave()
{
    Fixture f;
    // A data row of twelve fields, which the window refuses to read as a manifest row.
    const QByteArray broken = "Title,Name,,\r\na,b,c,d,e,f,g,h,i,j,k,l\r\n"; // twelve fields
    f.write(QStringLiteral("Bob Brown/medics.qdx"), broken);
    MainWindow& w = f.open();
    w.selectEntry(1);
    w.selectEntry(2);
    // The refusal uses the same message as a missing folder. The table is emptied so Ann's rows
    // cannot be saved under Bob, and the file on disk is left byte for byte as it was.
    QVERIFY(f.desktop.takeLog().first().startsWith(QStringLiteral("message: Sorry: Cannot find details in ")));
    QVERIFY(f.text(0, Column::medname).isEmpty()); // Ann's rows are gone, never saved under Bob
    QCOMPARE(f.read(QStringLiteral("Bob Brown/medics.qdx")), broken);

    QTest::keyClicks(f.cell(0, Column::medname), QStringLiteral("Zinc"));
    // The first save over an unreadable file first copies it to medics.qdx.unreadable. It then
    // says where the copy went, and only after that says the data was saved.
    f.click(QStringLiteral("Command1_0"));
    const QString kept = f.dir.filePath(QStringLiteral("Bob Brown/medics.qdx.unreadable"));
    QCOMPARE(f.read(QStringLiteral("Bob Brown/medics.qdx.unreadable")), broken);
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("message: The manifest file that could not be read was kept as ") +
                              QDir::toNativeSeparators(kept),
                          QStringLiteral("message: Data Saved")}));
    QVERIFY(f.read(QStringLiteral("Bob Brown/medics.qdx")).contains("Zinc"));
}

void TestMainWindow::addNameOpensSettingsAndEmptiesTable()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    int opened = 0;
    // The opener runs while AddingName is set and the working folder is the data folder itself,
    // not a person's folder.
    w.setSettingsOpener([&] {
        ++opened;
        QVERIFY(f.program.AddingName);
        QVERIFY(f.folders.workingIsDataFolder());
    });
    w.selectEntry(0);
    QCOMPARE(opened, 1);
    QVERIFY(f.text(0, Column::medname).isEmpty());
    QVERIFY(!f.window->isWindowModified());
    // Choosing Add Name empties the table without marking a change.
    QCOMPARE(f.text(0, Column::Label4), QStringLiteral(" 60")); // emptying leaves Rem. Qty
    // The calculation is on: a typed row is calculated.
    QTest::keyClicks(f.cell(0, Column::medname), QStringLiteral("Zinc"));
    // A new row with audit date 01/03/2024, 10 tablets and one a morning: Calculate gives ten
    // days' supply, ending 11/03/2024.
    QTest::keyClicks(f.cell(0, Column::Date1), QStringLiteral("01/03/2024"));
    QTest::keyClicks(f.cell(0, Column::qty), QStringLiteral("10"));
    QTest::keyClicks(f.cell(0, Column::am), QStringLiteral("1"));
    f.click(QStringLiteral("Command1_1")); // Calculate
    QCOMPARE(f.text(0, Column::Text1), QStringLiteral("11/03/2024"));
}

void TestMainWindow::sameEntryAgainRunsSelection()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QTest::keyClicks(f.cell(0, Column::medname), QStringLiteral("X"));
    // Choosing the already-selected entry runs the selection again, so unsaved changes still raise
    // the switch question.
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer::No);
    Q_EMIT nameSelector(w).activated(1);
    // QTRY_VERIFY waits for the question, since the reaction to activated may be delivered later
    // through the event loop.
    QTRY_VERIFY(f.desktop.allQuestionsAsked());
    // After No, the manifest is reloaded from the file, and the X typed into row 0 is gone.
    QCOMPARE(f.text(0, Column::medname), QStringLiteral("Aspirin")); // reloaded from the file
}

// "Add Name" reported twice for one choice (the list's own handling going on after the modal
// window closed) opens one settings window; a later choice of it opens the next.
void TestMainWindow::oneChoiceOpensOneSettingsWindow()
{
    Fixture f;
    MainWindow& w = f.open();
    int opened = 0;
    w.setSettingsOpener([&] {
        ++opened;
        // The same choice reported again while the window is open.
        Q_EMIT nameSelector(w).activated(0);
    });
    // Two activations for one choice, plus the one the opener emits, must still open a single
    // settings window.
    nameSelector(w).setCurrentIndex(0);
    Q_EMIT nameSelector(w).activated(0);
    Q_EMIT nameSelector(w).activated(0);
    QTRY_COMPARE(opened, 1);
    // Delivering every queued call checks that none of the repeats opens a second window after the
    // first one.
    QVERIFY(queuedCallsDelivered(w)); // a choice the opener queued again among them
    QCOMPARE(opened, 1);

    // A fresh choice after the first has been handled opens the next window.
    Q_EMIT nameSelector(w).activated(0);
    QTRY_COMPARE(opened, 2);
}

void TestMainWindow::settingsButton()
{
    Fixture f;
    MainWindow& w = f.open();
    int opened = 0;
    w.setSettingsOpener([&] {
        ++opened;
        // The opener reports that the person was removed, as a settings window would after a
        // deletion.
        f.program.NameRemoved = true;
    });
    // Command1_6 with nobody selected beeps, shows a message and never calls the opener.
    f.click(QStringLiteral("Command1_6"));
    QCOMPARE(opened, 0);
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"), QStringLiteral("message: Please select a Name first")}));

    w.selectEntry(1);
    f.click(QStringLiteral("Command1_6"));
    QCOMPARE(opened, 1);
    // A deletion empties the table but leaves Rem. Qty and the boxes above.
    QVERIFY(!f.program.NameRemoved);
    QVERIFY(f.text(0, Column::medname).isEmpty());
    QCOMPARE(f.text(0, Column::Label4), QStringLiteral(" 60"));
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("dob"))->text(), QStringLiteral("14/05/1941"));
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestMainWindow::saveWritesAndSaysSoEachTime()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    f.click(QStringLiteral("Command1_0"));
    const QByteArray first = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    f.click(QStringLiteral("Command1_0"));
    // A second save of unchanged rows writes the same bytes and still reports "Data Saved".
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")), first);
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("message: Data Saved"), QStringLiteral("message: Data Saved")}));
    // Calculated dates are stored as shown.
    QVERIFY(first.startsWith(" Medication Manifest for,Ann Smith,14/05/1941,R1\r\n"
                             "Aspirin,75mg,01/03/2024,60,1,1,31/03/2024,23/03/2024,7,with food,\r\n"));
    // The save-in-progress flag is back to false once the save returns.
    QVERIFY(!f.program.SaveInProgress);
}

void TestMainWindow::saveWithoutPersonIsRefused()
{
    Fixture f;
    f.open();
    f.click(QStringLiteral("Command1_0"));
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"), QStringLiteral("message: Please select a Name first")}));
    // A refused save writes nothing, not even into the data folder itself.
    QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("medics.qdx"))));
}

void TestMainWindow::failedSaveKeepsChangesAndSaysSo()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QTest::keyClicks(f.cell(2, Column::medname), QStringLiteral("Zinc"));
    // A folder where the file should be: no save can replace it, not even as root.
    QVERIFY(QFile::remove(f.dir.filePath(QStringLiteral("Ann Smith/medics.qdx"))));
    // A folder under the manifest's name makes any replacement fail, whatever the file
    // permissions.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Ann Smith/medics.qdx")));
    f.click(QStringLiteral("Command1_0"));
    // A failed save leaves the window modified, beeps, and reports the failure.
    QVERIFY(f.window->isWindowModified());
    const QStringList log = f.desktop.takeLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), QStringLiteral("beep"));
    QVERIFY(log.at(1).startsWith(QStringLiteral("message: Sorry: the manifest could not be saved")));

    // Exit asks again rather than losing the rows, and a failed save keeps the program open.
    f.desktop.expectQuestion(MainTexts::ExitQuestion, Answer::Yes);
    f.click(QStringLiteral("Command1_3"));
    QVERIFY(!f.ended);
}

void TestMainWindow::exitAsksOnlyWithChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    // -1 marks the case where no question is expected.
    QTest::addRow("no changes") << false << -1;
    QTest::addRow("changes, yes") << true << int(Answer::Yes);
    QTest::addRow("changes, no") << true << int(Answer::No);
}

void TestMainWindow::exitAsksOnlyWithChanges()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    if (changed) {
        // Typing "e" at the end of the Name1 box turns it into "Ann Smithe", which shows up in the
        // file only after a Yes answer.
        QTest::keyClicks(f.child<QLineEdit>(QStringLiteral("Name1")), QStringLiteral("e"));
        f.desktop.expectQuestion(MainTexts::ExitQuestion, Answer(answer));
    }
    f.click(QStringLiteral("Command1_3"));
    // Exit ends the program whichever answer is given; only Yes saves first.
    QVERIFY(f.ended);
    QVERIFY(f.desktop.allQuestionsAsked());
    QStringList expected;
    if (changed)
        expected << QStringLiteral("beep")
                 << QStringLiteral("question [Quit]: You have made changes. Would you like to Save first before Exit?");
    if (answer == int(Answer::Yes))
        expected << QStringLiteral("message: Data Saved");
    QCOMPARE(f.desktop.log(), expected);
    QCOMPARE(f.read(QStringLiteral("Ann Smith/medics.qdx")).contains("Ann Smithe"), answer == int(Answer::Yes));
}

void TestMainWindow::closeBoxRunsExit()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QTest::keyClicks(f.cell(0, Column::Comment), QStringLiteral("x"));
    f.desktop.expectQuestion(MainTexts::ExitQuestion, Answer::No);
    // Closing the window goes through the exit path: the question is asked, and after No the
    // program ends and the window is hidden.
    w.close();
    QVERIFY(f.ended);
    QVERIFY(!w.isVisible());
}

void TestMainWindow::typingRules()
{
    Fixture f;
    MainWindow& w = f.open();
    // No person yet: Medication refuses with its message, Strength takes the letter.
    QTest::keyClick(f.cell(0, Column::medname), Qt::Key_A);
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"), QStringLiteral("message: Please Select a Name of Add Name first")}));
    QVERIFY(!f.window->isWindowModified());
    QTest::keyClick(f.cell(0, Column::strength), Qt::Key_A);
    QCOMPARE(f.text(0, Column::strength), QStringLiteral("a"));
    QVERIFY(f.window->isWindowModified());

    // That change raises the switch question when Ann is chosen. After No, her file is loaded and
    // the window is unmodified again.
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer::No);
    w.selectEntry(1);
    f.desktop.takeLog();
    QVERIFY(!f.window->isWindowModified());
    // Commas: refused everywhere with a beep, Other and Lead Days included.
    for (const Column column : {Column::medname, Column::strength, Column::qty, Column::pm, Column::Comment,
                                Column::other, Column::leadtime}) {
        const QString before = f.text(0, column);
        QTest::keyClick(f.cell(0, column), Qt::Key_Comma);
        QCOMPARE(f.text(0, column), before);
        QCOMPARE(f.desktop.takeLog(), QStringList{QStringLiteral("beep")});
    }
    QVERIFY(!f.window->isWindowModified());
    // A digit in Other is accepted and marks a change.
    QTest::keyClicks(f.cell(3, Column::other), QStringLiteral("1"));
    QVERIFY(f.window->isWindowModified());

    // Backspace in a date cell deletes without marking a change.
    f.click(QStringLiteral("Command1_0"));
    QCOMPARE(f.desktop.takeLog(), QStringList{QStringLiteral("message: Data Saved")});
    QVERIFY(!w.isWindowModified());
    QTest::keyClick(f.cell(0, Column::Date1), Qt::Key_End);
    // Backspace in a date cell removes the last character without marking a change. A space is
    // refused there with a beep.
    QTest::keyClick(f.cell(0, Column::Date1), Qt::Key_Backspace);
    QCOMPARE(f.text(0, Column::Date1), QStringLiteral("01/03/202"));
    QVERIFY(!f.window->isWindowModified());
    QTest::keyClick(f.cell(0, Column::Date1), Qt::Key_Space);
    QCOMPARE(f.desktop.takeLog(), QStringList{QStringLiteral("beep")});
    QCOMPARE(f.text(0, Column::Date1), QStringLiteral("01/03/202"));
}

void TestMainWindow::pasteObeysTypingRules()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    QApplication::clipboard()->setText(QStringLiteral("1x,2/3"));
    FilteredLineEdit* cell = f.cell(5, Column::Date1);
    // Pasting "1x,2/3" into a date cell keeps only "12/3". The letter and the comma are dropped
    // with a single beep for the whole paste, and the paste marks a change.
    QTest::keySequence(cell, QKeySequence::Paste);
    QCOMPARE(cell->text(), QStringLiteral("12/3"));
    QCOMPARE(f.desktop.takeLog(), QStringList{QStringLiteral("beep")});
    QVERIFY(f.window->isWindowModified());

    QApplication::clipboard()->setText(QStringLiteral("7,5"));
    // A comma inside a pasted lead time is dropped the same way, giving "75".
    QTest::keySequence(f.cell(5, Column::leadtime), QKeySequence::Paste);
    QCOMPARE(f.text(5, Column::leadtime), QStringLiteral("75"));
}

// A box holds 32,767 characters: what a paste could not bring in is said, with how much went in.
void TestMainWindow::pasteCutAtTheBoxLimitIsTold_data()
{
    QTest::addColumn<QString>("before"); // the cell's text, the cursor at its end
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("taken"); // -1: all of it, nothing said
    // 32767 characters into an empty box fit exactly, and nothing is said.
    QTest::addRow("fits exactly") << QString() << 32767 << -1;
    QTest::addRow("one too many") << QString() << 32768 << 32767;
    // After "Aspirin", seven characters are already used, so 32767 − 7 = 32760 of the pasted
    // characters go in.
    QTest::addRow("after a name") << QStringLiteral("Aspirin") << 32767 << 32760;
    // A box already at the limit takes none of the five characters, and the message says so.
    QTest::addRow("box already full") << QString(32767, u'b') << 5 << 0;
}

void TestMainWindow::pasteCutAtTheBoxLimitIsTold()
{
    QFETCH(QString, before);
    QFETCH(int, pasted);
    QFETCH(int, taken);
    Fixture f;
    f.open().selectEntry(1);
    FilteredLineEdit* cell = f.cell(2, Column::medname);
    cell->setText(before);
    cell->setFocus();
    // end(false) moves the cursor to the end of the text without selecting it, so the paste is
    // added after `before` rather than replacing it.
    cell->end(false);
    QApplication::clipboard()->setText(QString(pasted, u'a'));
    QTest::keySequence(cell, QKeySequence::Paste);
    // The expected message formats its three numbers with the default QLocale, so it has to match
    // the window's own formatting.
    const QLocale locale;
    const QStringList told =
        taken < 0 ? QStringList{}
                  : QStringList{QStringLiteral("beep"),
                                QStringLiteral("message: ") + FieldTexts::PasteCut.arg(locale.toString(taken),
                                                                                       locale.toString(pasted),
                                                                                       locale.toString(32767))};
    QCOMPARE(f.desktop.takeLog(), told);
    // The box ends up `taken` characters longer, or `pasted` characters longer when it was all
    // taken.
    QCOMPARE(cell->text().size(), before.size() + (taken < 0 ? pasted : taken));
}

// Files another program saved as UTF-8 are read as always, through the code page, and named in a
// warning once; a save that would write Windows-1252 letters into one asks first.
void TestMainWindow::utf8FilesNamedAndNotReEncodedUnasked_data()
{
    QTest::addColumn<QString>("typed"); // into row 1's Comment
    QTest::addColumn<int>("answer");    // to the question; -1: none asked
    QTest::addColumn<bool>("saved");
    QTest::addRow("plain letters keep it UTF-8: nothing asked") << "after food" << -1 << true;
    QTest::addRow("a Windows-1252 letter, No: the file as it was") << "caf\u00e9" << int(Answer::No) << false;
    QTest::addRow("a Windows-1252 letter, Yes: saved") << "caf\u00e9" << int(Answer::Yes) << true;
}

void TestMainWindow::utf8FilesNamedAndNotReEncodedUnasked()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    Fixture f;
    // Bytes that are not valid Windows-1252 text on their own. The file's bytes are read through
    // the code page, and the test later checks that a save writes them back byte for byte.
    const QByteArray zelazo("\xC5\xBB"
                            "elazo");
    const QByteArray manifest = annSmithManifest(zelazo + ",65mg,01/03/2024,28,1, , , ,7, ,\r\n");
    f.write(QStringLiteral("Ann Smith/medics.qdx"), manifest);
    // The details file also holds non-ASCII bytes, so both files get the warning.
    f.write(QStringLiteral("Ann Smith/settings.qdx"), "\r\nAnn Smith,14/05/1941,R1,AB1 2CD\r\n0\r\n,,,,,\r\n"
                                                      "Apteka \xC5\x81\xC3\xB3"
                                                      "d\xC5\xBA,,,,\r\n");
    f.open().selectEntry(1);
    const QString manifestPath = QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("Ann Smith/medics.qdx")));
    const QString detailsPath = QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("Ann Smith/settings.qdx")));
    // One warning per file, the manifest first, each naming the file's native path.
    QCOMPARE(f.desktop.takeLog(), (QStringList{QStringLiteral("message: ") + writtenAsUtf8Warning(manifestPath),
                                               QStringLiteral("message: ") + writtenAsUtf8Warning(detailsPath)}));
    // The two bytes come through as two separate characters, the way the code page reads them.
    QCOMPARE(f.text(1, Column::medname), QStringLiteral("\u00c5\u00bbelazo")); // read as before
    // Said once: the person chosen again is not warned about again.
    f.window->selectEntry(2);
    f.window->selectEntry(1);
    QVERIFY(!f.desktop.takeLog().join(u'|').contains(QStringLiteral("UTF-8")));

    FilteredLineEdit* comment = f.cell(1, Column::Comment);
    comment->setFocus();
    for (const QChar ch : typed) // QTest's keys know ASCII only
        QTest::sendKeyEvent(QTest::Click, comment, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // Only a letter outside ASCII asks before re-encoding. Plain letters save without a question.
    if (answer >= 0)
        f.desktop.expectQuestion(reEncodeQuestion(manifestPath), Answer(answer));
    f.click(QStringLiteral("Command1_0"));
    QCOMPARE(f.window->isWindowModified(), !saved);
    const QByteArray file = f.read(QStringLiteral("Ann Smith/medics.qdx"));
    if (!saved) {
        // After No, the file is left exactly as it was written and the window stays modified.
        QCOMPARE(file, manifest);
        return;
    }
    // encodeText's result is dereferenced to get the typed text's encoded bytes, which must appear
    // in the saved file.
    QVERIFY(file.contains(*encodeText(typed)));
    QVERIFY(file.contains(zelazo)); // what the file held passes through byte for byte
    QCOMPARE(f.desktop.takeLog().last(), QStringLiteral("message: Data Saved"));
}

void TestMainWindow::headerBoxes()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    // A letter typed into the name selector leaves the choice on Ann Smith and tells the user to
    // choose Add Name instead.
    QTest::keyClick(&nameSelector(w), Qt::Key_B);
    QCOMPARE(nameSelector(w).currentText(), QStringLiteral("Ann Smith"));
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"),
                          QStringLiteral("message: To Enter a New Name, Select Add Name from List")}));

    const QStringList reminder = {QStringLiteral("beep"),
                                  QStringLiteral("message: Please use the 'Settings' Button to change this")};
    // The dob and ref boxes refuse both a key and a mouse click with the same reminder, and their
    // text stays as loaded.
    for (const QString& name : {QStringLiteral("dob"), QStringLiteral("ref")}) {
        auto* box = f.child<QLineEdit>(name);
        const QString before = box->text();
        QTest::keyClick(box, Qt::Key_1);
        QCOMPARE(f.desktop.takeLog(), reminder);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(f.desktop.takeLog(), reminder);
        QCOMPARE(box->text(), before);
    }
    QVERIFY(!f.window->isWindowModified());

    // Name1 can be edited but refuses commas like the cells do.
    QTest::keyClick(f.child<QLineEdit>(QStringLiteral("Name1")), Qt::Key_Comma);
    QCOMPARE(f.desktop.takeLog(), QStringList{QStringLiteral("beep")});
    QCOMPARE(f.child<QLineEdit>(QStringLiteral("Name1"))->text(), QStringLiteral("Ann Smith"));
}

void TestMainWindow::arrowKeysMoveFocus()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    struct Move
    {
        int row;
        Column column;
        Qt::Key key;
        int toRow;
        Column toColumn;
    };
    const Move moves[] = {
        {7, Column::Comment, Qt::Key_Right, 7, Column::medname},
        {7, Column::strength, Qt::Key_Left, 7, Column::medname},
        {7, Column::medname, Qt::Key_Left, 7, Column::medname},
        {0, Column::other, Qt::Key_Up, 0, Column::other},
        {19, Column::other, Qt::Key_Down, 19, Column::other},
        {4, Column::am, Qt::Key_Down, 5, Column::am},
    };
    for (const Move& m : moves) {
        f.cell(m.row, m.column)->setFocus();
        QTest::keyClick(f.cell(m.row, m.column), m.key);
        QCOMPARE(w.focusWidget(), f.cell(m.toRow, m.toColumn));
    }
    // Where the focus stays the key keeps its ordinary effect: Left moves the caret.
    FilteredLineEdit* medication = f.cell(0, Column::medname);
    medication->setFocus();
    medication->setCursorPosition(3);
    QTest::keyClick(medication, Qt::Key_Left);
    QCOMPARE(medication->cursorPosition(), 2);
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestMainWindow::auditDateLeaveKeepsFocusAndText()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    FilteredLineEdit* audit = f.cell(0, Column::Date1);
    // 31/02/2015 is not a real date. Leaving the audit cell beeps, shows the format message, and
    // keeps both the focus and the text.
    audit->setText(QStringLiteral("31/02/2015"));
    f.leave(audit, f.cell(0, Column::qty));
    QCOMPARE(w.focusWidget(), audit);
    QCOMPARE(audit->text(), QStringLiteral("31/02/2015"));
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"),
                          QStringLiteral("message: Please enter a valid date with this format: dd/mm/yyyy")}));

    // An empty audit date is allowed: the focus moves on and nothing is said.
    audit->setText(QString());
    f.leave(audit, f.cell(0, Column::qty));
    QCOMPARE(w.focusWidget(), f.cell(0, Column::qty));
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestMainWindow::lastDateLeaveEmptiesBadText()
{
    Fixture f;
    MainWindow& w = f.open();
    // Bob has no manifest, so the row starts empty.
    w.selectEntry(2);
    FilteredLineEdit* last = f.cell(4, Column::Text1);
    // A single blank in the last-date cell counts as empty and is accepted silently.
    last->setText(QStringLiteral(" "));
    f.leave(last, f.cell(4, Column::reorder));
    QCOMPARE(f.desktop.takeLog(), QStringList());

    // A last date in the wrong format is emptied rather than kept. The focus moves on, and the
    // message says the date will be calculated.
    last->setText(QStringLiteral("99/99"));
    f.leave(last, f.cell(4, Column::reorder));
    QCOMPARE(last->text(), QString());
    QCOMPARE(w.focusWidget(), f.cell(4, Column::reorder));
    QCOMPARE(f.desktop.takeLog(),
             (QStringList{QStringLiteral("beep"),
                          QStringLiteral("message: Last Date is NOT in format dd/mm/yyyy. This Date will be "
                                         "Calculated and Entered by Dosewick anyway")}));
}

void TestMainWindow::typedAuditDateRecalculatesEachDigit()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    FilteredLineEdit* audit = f.cell(0, Column::Date1);
    audit->clear();
    QStringList remaining;
    // One key at a time, recording the remaining quantity after each key.
    for (const QChar ch : QStringLiteral("20/2/24")) {
        QTest::keyClick(audit, ch.toLatin1());
        remaining << f.text(0, Column::Label4);
    }
    // Each step recalculates: "20/2" already reads as 20/02 of the current year.
    QCOMPARE(remaining.last(), QStringLiteral(" 40"));
    // Index 3 is the reading after "20/2". It already reads as 20/02/2024: 60 tablets at two a day
    // over the ten days to 01/03/2024 use 20 and leave 40.
    QCOMPARE(remaining.at(3), QStringLiteral(" 40"));
    // Thirty days' supply from 20/02/2024 runs out on 21/03/2024.
    QCOMPARE(f.text(0, Column::Text1), QStringLiteral("21/03/2024"));
    QVERIFY(f.window->isWindowModified());
}

void TestMainWindow::doubleClickFillsTodayWithoutMarkingChange()
{
    Fixture f;
    MainWindow& w = f.open();
    w.selectEntry(1);
    // A double-click fills in the desktop's today, which is set here to 11/03/2024.
    f.desktop.setToday(QDate(2024, 3, 11));
    QTest::mouseDClick(f.cell(0, Column::Date1), Qt::LeftButton);
    QCOMPARE(f.text(0, Column::Date1), QStringLiteral("11/03/2024"));
    // From 11/03/2024, Aspirin's 60 tablets still show as 60 remaining. Thirty days' supply runs
    // out on 10/04/2024.
    QCOMPARE(f.text(0, Column::Label4), QStringLiteral(" 60"));
    QCOMPARE(f.text(0, Column::Text1), QStringLiteral("10/04/2024"));
    // Filling today's date is not counted as a change, so exit ends at once without asking.
    QVERIFY(!f.window->isWindowModified());
    f.click(QStringLiteral("Command1_3"));
    QVERIFY(f.ended);
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestMainWindow::realMessageBoxReturnsFocusOnce()
{
    Fixture f;
    QtDesktop real;
    MainWindow& w = f.open(&real);
    FilteredLineEdit* audit = f.cell(2, Column::Date1);
    FilteredLineEdit* quantity = f.cell(2, Column::qty);
    audit->setFocus();
    // No person is chosen here. Typing into a date cell is still allowed, as it was for strength
    // in typingRules.
    QTest::keyClicks(audit, QStringLiteral("31/02/2015"));

    QStringList shown;
    {
        QStringList boxTexts; // every message box, closed as OK would
        // Every real message box that opens is recorded and then accepted, as if OK were pressed.
        ModalDriver<QMessageBox> closer([&](QMessageBox& box) {
            boxTexts << box.text();
            box.accept();
        });
        // Moving the focus to the quantity cell fires the audit cell's leave check, which opens
        // the real box.
        quantity->setFocus(Qt::TabFocusReason);
        // Waits until at least one box has appeared and no modal window is left open.
        QTRY_VERIFY(!boxTexts.isEmpty() && !QApplication::activeModalWidget());
        QVERIFY(queuedCallsDelivered(w)); // what the box's closing set off among them
        shown = boxTexts;
    }
    // One box only, even though its closing moves the focus again. The focus goes back to the
    // audit cell, and the invalid text stays in it.
    QCOMPARE(shown, QStringList{QStringLiteral("Please enter a valid date with this format: dd/mm/yyyy")});
    QCOMPARE(audit->text(), QStringLiteral("31/02/2015"));
    QCOMPARE(w.focusWidget(), audit);
}

// The class declares Q_OBJECT inside this .cpp file, so the moc output for it is included after
// the test's main.
DOSEWICK_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
