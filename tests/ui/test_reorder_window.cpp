/*
 * Qt tests for the re-order list window. Each test copies the reorder fixture folder into a fresh
 * data folder and opens the window over it with a scripted desktop. That desktop logs print,
 * file-choice and question requests instead of showing anything. The tests then check the table,
 * heading, status line, clipboard, accessibility text and that log. Fixture opens the window on
 * its own and finds its children by object name, while MainWindowOverList builds the whole main
 * window over the same data to test the button that opens the list. Tests that need real message
 * boxes pass a MixedDesktop in place of the scripted one.
 */
#include "core/reorder_list_text.h"
#include "main_window_fixture.h"
#include "mixed_desktop.h"
#include "modal_driver.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "test_main.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/reorder/reorder_list_button.h"
#include "ui/reorder/reorder_table.h"
#include "ui/reorder/reorder_window.h"
#include "ui/widgets/filtered_line_edit.h"
#include "ui/widgets/page_printing.h"
#include "widget_lookup.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

using namespace dosewick;

namespace {

// The data every test starts from; each Fixture copies it afresh, so files one test writes or
// changes never reach another.
const QString fixtureFolder = QStringLiteral(DOSEWICK_FIXTURES "/reorder");

// The log with the file choices' folders left out, which depend on the machine.
QStringList withoutFolders(QStringList log)
{
    // Splits at the first colon and keeps only the last path component, so "choose file [Save as
    // PDF]: /some/dir/reorder-list-2024-03-01.pdf" becomes "choose file [Save as PDF]:
    // reorder-list-2024-03-01.pdf". Lines not starting with "choose file" pass through unchanged.
    for (QString& line : log)
        if (line.startsWith(QStringLiteral("choose file")))
            line = line.section(u':', 0, 0) + QStringLiteral(": ") + QFileInfo(line.section(u':', 1)).fileName();
    return log;
}

// Members are destroyed in reverse order, so the window, declared last, goes before the desktop
// and data folder it was given.
struct Fixture
{
    TestDataFolder data;
    ScriptedDesktop desktop;
    // What the window's context callback hands back when it asks for the main window's unsaved
    // table; the lambda reads it at each call, and it stays empty unless a test sets it.
    std::optional<ShownManifest> unsaved;
    std::unique_ptr<ReorderWindow> window;

    // Copies the fixture data in before any window exists, because opening the window reads the
    // folder.
    Fixture() { data.copyFrom(fixtureFolder); }
    // Each call builds a new window and replaces any earlier one. A desktop passed in, such as a
    // MixedDesktop, is used instead of the scripted one.
    ReorderWindow& open(Desktop* realDesktop = nullptr, QWidget* parent = nullptr)
    {
        // DayFirst is why every expected date reads as 01/03/2024 rather than month first.
        window = std::make_unique<ReorderWindow>(ReorderContext{data.dir.path(), realDesktop ? *realDesktop : desktop,
                                                                DatePattern::DayFirst, [this] { return unsaved; }},
                                                 parent);
        window->show();
        window->activateWindow();
        // A window that never becomes active only gives a warning here; the keyboard tests then
        // fail on focus rather than at this point.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
        return *window;
    }
    // Returns null when no child has that name, and the callers dereference it directly, so a
    // renamed widget crashes the test.
    template <typename T> T* child(const char* name) const { return window->findChild<T*>(QLatin1String(name)); }
    QTableWidget& table() const { return *child<QTableWidget>("list"); }
    QString status() const { return child<QLabel>("status")->text(); }
    // A table row's cells joined by "|", empty cells left out.
    QString row(int r) const
    {
        QStringList cells;
        // A row that one cell spans has an item only in its first column, so row() of a pharmacy
        // heading yields just the heading text.
        for (int c = 0; c < table().columnCount(); ++c)
            if (QTableWidgetItem* item = table().item(r, c); item && !item->text().isEmpty())
                cells << item->text();
        return cells.join(u'|');
    }
};

// The same five persons under the main window, built as the program builds it.
struct MainWindowOverList : MainWindowFixture
{
    // Starts from an empty folder, copies the reorder fixture in and only then builds, so the main
    // window reads the same persons the Fixture tests see.
    MainWindowOverList() : MainWindowFixture(EmptyFolder{})
    {
        copyFrom(fixtureFolder);
        build();
    }
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies named rows that QFETCH reads in
// the test of the same name, which runs once per row.
class TestReorderWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheListByPharmacy();
    void optionsRebuildTheList();
    void printAndTheFallbackToPdf_data();
    void printAndTheFallbackToPdf();
    void saveCsv();
    void fileDialogTitledAsTheButton_data();
    void fileDialogTitledAsTheButton();
    void unwritableFileSaysSoInARealMessageBox_data();
    void unwritableFileSaysSoInARealMessageBox();
    void copyTheSelectedPharmacyOrAll();
    void copiesAreCounted_data();
    void copiesAreCounted();
    void keyboardOnly();
    void readersHearTheList();
    void cursorStopsOnSpanningCells();
    void readersHearTheStatusLine();
    void mainWindowButtonCountsRedAndOpensTheList();
    void unsavedTableOfTheMainWindowIsMarked();
    void staysOnTheScreenOverItsParent();
};

void TestReorderWindow::showsTheListByPharmacy()
{
    Fixture f;
    ReorderWindow& w = f.open();
    QCOMPARE(w.objectName(), QStringLiteral("frmreorder"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Re-order List"));
    QCOMPARE(f.child<QLabel>("heading")->text(),
             QStringLiteral("Re-order List of 01/03/2024, enough to last until 29/03/2024"));
    // Nine rows: pharmacy headings, the medication and unread-manifest lines under them, and the
    // group with no pharmacy given.
    QCOMPARE(f.table().rowCount(), 9);
    QCOMPARE(f.row(0), QStringLiteral("Apex Chemist, Tel. 0300 000"));
    // The heading cell spans all ten columns, which is why row(0) holds only one value.
    QCOMPARE(f.table().columnSpan(0, 0), 10);
    QCOMPARE(f.row(1), QStringLiteral("Cara Lee|The manifest could not be read: Row line 1 has more than 11 fields"));
    QCOMPARE(f.row(2), QStringLiteral("Boots, Tel. 01234 567890, boots@example.com"));
    // The person with what identifies them at the pharmacy; To Order right after the strength.
    QCOMPARE(f.row(3), QStringLiteral("Ann Smith\nborn 01/02/1940|Paracetamol|500mg|74|25/02/2024|Red: order now|"
                                      "04/03/2024|3|10|3"));
    QCOMPARE(f.row(5), QStringLiteral("Bob Jones\nborn 01/02/1940|Warfarin|1mg|25|08/03/2024|Amber: order soon|"
                                      "16/03/2024|15|31|2"));
    QCOMPARE(f.row(7), QStringLiteral("No pharmacy given"));
    // The urgency in colour and in words, black on the colour.
    QCOMPARE(f.table().item(3, 4)->background().color(), QColor(255, 0, 0));
    QCOMPARE(f.table().item(5, 5)->background().color(), QColor(255, 128, 0));
    QCOMPARE(f.table().item(5, 5)->foreground().color(), QColor(0, 0, 0));
    // The window must fit the screen width even with every column measured.
    QVERIFY(w.width() <= w.screen()->availableGeometry().width());
    // An empty log shows that opening the list asks nothing of the desktop.
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestReorderWindow::staysOnTheScreenOverItsParent()
{
    // A main window on the right half of the screen: the list, wider than it, was centred over it
    // for the size it had before it measured its columns, and ran past the screen's right edge.
    QWidget parent; // outlives the window the fixture holds
    Fixture f;
    const QRect available = parent.screen()->availableGeometry();
    // The parent starts at the screen's horizontal centre and is half the screen wide, so its
    // right edge lies on the screen's. A wider window centred over it would cross that edge unless
    // it is moved back.
    parent.setGeometry(available.center().x(), available.top(), available.width() / 2, available.height() / 2);
    parent.show();
    const ReorderWindow& w = f.open(nullptr, &parent);
    // frameGeometry includes the title bar and borders; on failure the message prints where the
    // frame actually landed.
    QVERIFY2(available.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(w.frameGeometry().x())
                                                                   .arg(w.frameGeometry().y())
                                                                   .arg(w.frameGeometry().width())
                                                                   .arg(w.frameGeometry().height())));
}

void TestReorderWindow::optionsRebuildTheList()
{
    Fixture f;
    f.open();
    // Ticking it rebuilds the table at once, adding two rows, the last of which is a green one.
    f.child<QCheckBox>("includeGreen")->setChecked(true);
    QCOMPARE(f.table().rowCount(), 11);
    QCOMPARE(f.row(10),
             QStringLiteral("Eve Hart\nborn 01/02/1940|Vitamin D|0|01/06/2024|Green: no hurry|09/06/2024|100|100|1"));

    // Moving the date from 29/03 to 30/04 adds 32 days. At the daily dose of 3 in row 3, that is
    // 96 more, taking To Order from 74 to 170.
    f.child<QDateEdit>("until")->setDate(QDate(2024, 4, 30));
    QCOMPARE(f.child<QLabel>("heading")->text(),
             QStringLiteral("Re-order List of 01/03/2024, enough to last until 30/04/2024"));
    QCOMPARE(f.table().item(3, ReorderColumn::ToOrder)->text(), QStringLiteral("170"));
    QCOMPARE(f.child<QDateEdit>("until")->text(), QStringLiteral("30/04/2024"));
}

void TestReorderWindow::printAndTheFallbackToPdf_data()
{
    // An answer of -1 means the row expects no question. The log is compared line by line, and the
    // status is what the status line shows afterwards.
    QTest::addColumn<PrintResult::Outcome>("outcome");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("status");
    const QString printed = QStringLiteral("print pages: Re-order List of 01/03/2024, enough to last until 29/03/2024");
    const QString question = QStringLiteral("question: ") + PrintTexts::NothingPrinted;
    // Only a real print gives a status text; every outcome that asks or warns leaves the status
    // line empty.
    QTest::addRow("printed") << PrintResult::Outcome::Printed << -1 << QStringList{printed}
                             << "The list went to the printer.";
    // After the beep and the question, a Yes leads to the PDF file choice, named from the list's
    // date, and then to the PDF written at the scripted path.
    QTest::addRow("nothing printed, PDF instead")
        << PrintResult::Outcome::NotPrinted << int(Answer::Yes)
        << QStringList{printed, QStringLiteral("beep"), question,
                       QStringLiteral("choose file [Save as PDF]: reorder-list-2024-03-01.pdf"),
                       QStringLiteral("pdf pages: /chosen/list.pdf")}
        << "";
    QTest::addRow("nothing printed, no PDF") << PrintResult::Outcome::NotPrinted << int(Answer::No)
                                             << QStringList{printed, QStringLiteral("beep"), question} << "";
    // The printer name comes from the scripted desktop.
    QTest::addRow("waits in a stopped queue")
        << PrintResult::Outcome::Waiting << -1
        << QStringList{printed, QStringLiteral("message: ") + PrintTexts::Waiting.arg(QStringLiteral("Scripted"))}
        << "";
    // Not taken within the wait, and the print system gave no reason.
    QTest::addRow("not reached") << PrintResult::Outcome::Delayed << -1
                                 << QStringList{printed,
                                                QStringLiteral("message: The page has not reached the printer "
                                                               "\"Scripted\" yet.\n\nThe page waits in the printer's "
                                                               "queue and will be printed once the printer can take "
                                                               "it: check that the printer is switched on and "
                                                               "connected.")}
                                 << "";
}

void TestReorderWindow::printAndTheFallbackToPdf()
{
    QFETCH(PrintResult::Outcome, outcome);
    QFETCH(int, answer);
    QFETCH(QStringList, log);
    QFETCH(QString, status);

    Fixture f;
    f.desktop.setPrintResult(outcome);
    f.desktop.setSaveFileAnswer(QStringLiteral("/chosen/list.pdf"));
    // The question is scripted only for rows that expect it, and allQuestionsAsked below fails if
    // a scripted question never came.
    if (answer >= 0)
        f.desktop.expectQuestion(PrintTexts::NothingPrinted, static_cast<Answer>(answer));
    f.open();
    f.child<QPushButton>("print")->click();
    // takeLog empties the log, and withoutFolders removes the machine's folder from any file
    // choice before the comparison.
    QCOMPARE(withoutFolders(f.desktop.takeLog()), log);
    QCOMPARE(f.status(), status);
    QVERIFY(f.desktop.allQuestionsAsked());
}

void TestReorderWindow::saveCsv()
{
    Fixture f;
    // The scripted answer points inside the test's data folder, so the CSV lands where it can be
    // read back.
    f.desktop.setSaveFileAnswer(f.data.dir.filePath(QStringLiteral("list.csv")));
    ReorderWindow& w = f.open();
    f.child<QPushButton>("saveCsv")->click();
    // The file must equal the CSV text built from the window's own list, byte for byte.
    QCOMPARE(f.data.read(QStringLiteral("list.csv")), reorderListCsv(w.list()));
    QVERIFY(f.status().startsWith(QStringLiteral("Saved as ")));

    // An empty answer is the cancelled dialog. The log then holds one file choice for each of the
    // two clicks and nothing written after the second.
    f.desktop.setSaveFileAnswer({});
    f.child<QPushButton>("saveCsv")->click(); // cancelled: nothing happens
    QCOMPARE(withoutFolders(f.desktop.takeLog()),
             QStringList(2, QStringLiteral("choose file [Save as CSV]: reorder-list-2024-03-01.csv")));
}

// Each file dialog has a title of its own, so that it is not taken for the list window beneath it.
void TestReorderWindow::fileDialogTitledAsTheButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("choice");
    QTest::addRow("PDF") << "savePdf"
                         << "choose file [Save as PDF]: reorder-list-2024-03-01.pdf";
    QTest::addRow("CSV") << "saveCsv"
                         << "choose file [Save as CSV]: reorder-list-2024-03-01.csv";
}

void TestReorderWindow::fileDialogTitledAsTheButton()
{
    QFETCH(QString, button);
    QFETCH(QString, choice);
    Fixture f;
    f.open();
    // Cancelled, so only the dialog's title and suggested name reach the log.
    f.desktop.setSaveFileAnswer({}); // cancelled
    f.child<QPushButton>(qPrintable(button))->click();
    QCOMPARE(withoutFolders(f.desktop.takeLog()), QStringList{choice});
}

void TestReorderWindow::unwritableFileSaysSoInARealMessageBox_data()
{
    // "FOLDER" in a file stands for the test's data folder and is replaced once that folder
    // exists.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::addRow("csv, no such folder") << "saveCsv"
                                         << "/nonexistent-folder/list.csv"
                                         << "No such file or directory";
    QTest::addRow("pdf over a folder") << "savePdf"
                                       << "FOLDER/list.pdf"
                                       << "it is a folder";
    QTest::addRow("csv over a pipe") << "saveCsv"
                                     << "FOLDER/pipe.csv"
                                     << "not an ordinary file";
}

void TestReorderWindow::unwritableFileSaysSoInARealMessageBox()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    Fixture f;
    // Message boxes are real here while the file choice still comes from the scripted desktop, so
    // the error text can be read from an actual QMessageBox.
    MixedDesktop desktop({.messageBoxes = true}, &f.desktop); // no file dialog opens
    file.replace(QStringLiteral("FOLDER"), f.data.dir.path());
    // A folder named list.pdf, so saving the PDF over it must fail.
    QDir().mkpath(f.data.dir.filePath(QStringLiteral("list.pdf")));
    // A named pipe is made for the pipe row; the check accepts one left by an earlier row of this
    // test.
    QVERIFY(QFileInfo::exists(f.data.dir.filePath(QStringLiteral("pipe.csv"))) ||
            mkfifo(QFile::encodeName(f.data.dir.filePath(QStringLiteral("pipe.csv"))).constData(), 0644) == 0);
    f.desktop.setSaveFileAnswer(file);
    f.open(&desktop);
    QStringList boxTexts; // every message box, closed as OK would
    // Each box is recorded and accepted as soon as it opens; without this the modal box would
    // block the click below forever.
    ModalDriver<QMessageBox> closer([&](QMessageBox& box) {
        boxTexts << box.text();
        box.accept();
    });
    f.child<QPushButton>(qPrintable(button))->click();
    // Exactly one box: the failure is reported once, with the file and the reason.
    QCOMPARE(boxTexts.size(), 1);
    const QString expected = QStringLiteral("The file could not be saved:\n%1 could not be written: ").arg(file);
    QVERIFY2(boxTexts.first().startsWith(expected), qPrintable(boxTexts.first()));
    QVERIFY2(boxTexts.first().contains(reason), qPrintable(boxTexts.first()));
    // A failed save leaves the status line empty, and the folder in the way is left as it was.
    QVERIFY(f.status().isEmpty());
    QVERIFY(QFileInfo(f.data.dir.filePath(QStringLiteral("list.pdf"))).isDir());
}

void TestReorderWindow::copyTheSelectedPharmacyOrAll()
{
    Fixture f;
    ReorderWindow& w = f.open();
    // Row 5 is a medication under the second pharmacy, so copyGroup takes that pharmacy.
    f.table().setCurrentCell(5, 0); // Bob Jones at Boots
    f.child<QPushButton>("copyAll")->click();
    // The clipboard must equal the text built from the same list, with dates day first.
    QCOMPARE(QApplication::clipboard()->text(), reorderListText(w.list(), DatePattern::DayFirst));
    QCOMPARE(f.status(), QStringLiteral("Copied the whole list: 2 pharmacies, 5 medications, 1 line that could "
                                        "not be read"));

    // The group copy starts with the list's heading and a blank line, then that pharmacy's
    // heading.
    f.child<QPushButton>("copyGroup")->click();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("Re-order List of 01/03/2024, enough to last until 29/03/2024\n\n"
                                             "Boots, Tel. 01234 567890, boots@example.com\n")));
    QCOMPARE(copied.count(u'\n'), 7);
    QCOMPARE(f.status(), QStringLiteral("Copied Boots: 4 medications"));
}

// What a copy took, counted from the row the cursor is on, in the singular where there is one.
void TestReorderWindow::copiesAreCounted_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("said");
    // Row 0 is a pharmacy heading with no medications but one unread manifest, which the count
    // names.
    QTest::addRow("a pharmacy's heading") << 0 << "copyGroup"
                                          << "Copied Apex Chemist: 0 medications, 1 line that could not be read";
    QTest::addRow("a medication of a pharmacy") << 5 << "copyGroup"
                                                << "Copied Boots: 4 medications";
    // Row 8 sits under the no-pharmacy heading at row 7; with one medication the count is
    // singular.
    QTest::addRow("no pharmacy given") << 8 << "copyGroup"
                                       << "Copied the lines with no pharmacy given: 1 medication";
    QTest::addRow("all, from anywhere") << 8 << "copyAll"
                                        << "Copied the whole list: 2 pharmacies, 5 medications, 1 line that could "
                                           "not be read";
}

void TestReorderWindow::copiesAreCounted()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QString, said);
    Fixture f;
    f.open();
    f.table().setCurrentCell(row, 0);
    f.child<QPushButton>(qPrintable(button))->click();
    QCOMPARE(f.status(), said);
}

void TestReorderWindow::keyboardOnly()
{
    Fixture f;
    ReorderWindow& w = f.open();
    // The table holds focus as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), &f.table());
    // Tab leaves the table for the buttons in their row's order.
    const QStringList order = {QStringLiteral("print"),     QStringLiteral("savePdf"), QStringLiteral("saveCsv"),
                               QStringLiteral("copyGroup"), QStringLiteral("copyAll"), QStringLiteral("close")};
    for (const QString& name : order) {
        // Each Tab press is sent to whichever widget has focus now, so a wrong stop shows up at
        // the first name out of order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    // QTRY_VERIFY polls until the box is ticked, since the mnemonic's click does not land at once.
    QTRY_VERIFY(f.child<QCheckBox>("includeGreen")->isChecked()); // a mnemonic clicks after a moment
    // Alt+U moves focus to the date without changing it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.child<QDateEdit>("until"));
    // Escape hides the window; the fixture still owns it.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

// The list is named; a row read out says a pharmacy's heading or a line that could not be read once,
// since the columns under its span say nothing, and each value after its column's heading.
void TestReorderWindow::readersHearTheList()
{
    Fixture f;
    f.open();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&f.table());
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Re-order List"));
    QCOMPARE(list->text(QAccessible::Description),
             QStringLiteral("Re-order List of 01/03/2024, enough to last until 29/03/2024"));
    // Collects the accessible name of every cell in a row, empty ones included, so spanned columns
    // show up as empty strings.
    const auto heard = [&](int row) {
        QStringList said;
        for (int c = 0; c < f.table().columnCount(); ++c)
            said << list->tableInterface()->cellAt(row, c)->text(QAccessible::Name);
        return said;
    };
    // Eight empty names: the columns under a span that say nothing.
    const QStringList nothing(8, QString());
    // A pharmacy heading: its text once, then nine empty cells across the ten columns.
    QCOMPARE(heard(2), QStringList{QStringLiteral("Boots, Tel. 01234 567890, boots@example.com")} + nothing +
                           QStringList{QString()});
    // An unread manifest: the person, then the reason in the next column, then eight empty cells.
    QCOMPARE(heard(1), QStringList({QStringLiteral("Person Cara Lee"),
                                    QStringLiteral("The manifest could not be read: Row line 1 has more than 11 "
                                                   "fields")}) +
                           nothing);
    QCOMPARE(heard(3),
             QStringList({QStringLiteral("Person Ann Smith, born 01/02/1940"), QStringLiteral("Medication Paracetamol"),
                          QStringLiteral("Strength 500mg"), QStringLiteral("To Order 74"),
                          QStringLiteral("Re-order By 25/02/2024"), QStringLiteral("Urgency Red: order now"),
                          QStringLiteral("Last Date 04/03/2024"), QStringLiteral("Days Left 3"),
                          QStringLiteral("Rem. Qty 10"), QStringLiteral("Daily Dose 3")}));
    QCOMPARE(f.row(2), QStringLiteral("Boots, Tel. 01234 567890, boots@example.com")); // nothing more shown
    QCOMPARE(f.table().item(3, 0)->text(), QStringLiteral("Ann Smith\nborn 01/02/1940"));

    // A total: "Total" in the persons' column is heard as it is, its values after their headings.
    Fixture totals;
    // A second fixture in which one person's manifest holds a single medication line, written
    // before the window opens.
    totals.data.write(QStringLiteral("Bob Jones/medics.qdx"), " Medication Manifest for,Bob Jones,,\r\n"
                                                              "Ramipril,5mg,01/03/2024,30,1,1, , ,7,,\r\n");
    totals.open();
    QAccessibleInterface* totalsList = QAccessible::queryAccessibleInterface(&totals.table());
    int total = 0;
    // Finds the first row whose first cell reads "Total"; the QVERIFY after it stops the test
    // before cellAt is called on a row past the end.
    while (total < totals.table().rowCount() && totals.table().item(total, 0)->text() != QStringLiteral("Total"))
        ++total;
    QVERIFY(total < totals.table().rowCount());
    QStringList said;
    // Only the columns up to To Order are checked, and the expected To Order value is read back
    // from the table rather than fixed here.
    for (int c = 0; c <= ReorderColumn::ToOrder; ++c)
        said << totalsList->tableInterface()->cellAt(total, c)->text(QAccessible::Name);
    QCOMPARE(said, QStringList(
                       {QStringLiteral("Total"), QStringLiteral("Medication Ramipril"), QStringLiteral("Strength 5mg"),
                        QStringLiteral("To Order ") + totals.table().item(total, ReorderColumn::ToOrder)->text()}));
}

// The cursor goes down a column; in a row that one cell spans it stops on that cell, which a reader
// hears, and goes on down the same column after it.
void TestReorderWindow::cursorStopsOnSpanningCells()
{
    Fixture f;
    f.open();
    // The "list" child is taken to be a ReorderTable; the key handling under test belongs to it.
    ReorderTable& table = static_cast<ReorderTable&>(f.table());
    QCOMPARE(table.currentRow(), 0); // the first row from the start
    table.setCurrentCell(3, ReorderColumn::Urgency);
    // Each point is (column, row), as QPoint takes x before y, so {0, 2} is the first column of
    // the spanning row 2.
    const QList<std::pair<Qt::Key, QPoint>> steps = {
        {Qt::Key_Up, {0, 2}},                         // Boots, spanning the row
        {Qt::Key_Up, {ReorderColumn::Medication, 1}}, // Cara Lee's unread manifest, beside her name
        {Qt::Key_Down, {0, 2}},
        {Qt::Key_Down, {ReorderColumn::Urgency, 3}},
        {Qt::Key_PageUp, {0, 0}},
    };
    for (const auto& [key, where] : steps) {
        QTest::keyClick(&table, key);
        QCOMPARE(QPoint(table.currentColumn(), table.currentRow()), where);
    }
}

// What was done is on the status line and told to readers as a notification (the events themselves
// go to a reader on the bus only; the walk of the list hears them).
void TestReorderWindow::readersHearTheStatusLine()
{
    Fixture f;
    f.open();
    // Focus goes to the table so the window is the one readers follow when the notification comes.
    f.table().setFocus(Qt::OtherFocusReason);
    f.table().setCurrentCell(5, 0);
    f.child<QPushButton>("copyGroup")->click();
    QCOMPARE(f.child<QLabel>("status")->text(), QStringLiteral("Copied Boots: 4 medications"));
    // QTRY_COMPARE polls, since the notification reaches told() only after the event goes out.
    QTRY_COMPARE(told(*f.window), QStringLiteral("Copied Boots: 4 medications"));
    // Rebuilding the list clears the status line.
    f.child<QCheckBox>("includeGreen")->setChecked(true); // a new list: nothing done with it yet
    QCOMPARE(f.child<QLabel>("status")->text(), QString());
}

void TestReorderWindow::mainWindowButtonCountsRedAndOpensTheList()
{
    MainWindowOverList f;
    MainWindow& main = *f.window;
    auto* button = main.findChild<ReorderListButton*>(QStringLiteral("reorderList"));
    QVERIFY(button);
    // Nothing is counted before the window opens.
    QCOMPARE(button->text(), QStringLiteral("Re-order\nList"));
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // After activation the button counts three red medications, in its caption and in its tooltip.
    QCOMPARE(button->text(), QStringLiteral("Re-order\nList (3)"));
    QVERIFY(button->toolTip().startsWith(QStringLiteral("3 medication(s) are red")));

    // In the button row, covering none of the design's buttons, its caption inside it.
    for (QPushButton* other : main.findChildren<QPushButton*>()) {
        // Hidden buttons are skipped; a visible one that overlaps the new button fails with its
        // own name.
        if (other != button && other->isVisible())
            QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
    QCOMPARE(button->y(), main.findChild<QPushButton*>(QStringLiteral("Command1_9"))->y());
    const QFontMetrics metrics(button->font());
    // "Re-order" must fit with six pixels to spare, and both lines of the caption must fit in the
    // height.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("Re-order")) <= button->width() - 6);
    QVERIFY(2 * metrics.lineSpacing() <= button->height());
    QWidget* next = main.findChild<QPushButton*>(QStringLiteral("Command3"))->nextInFocusChain();
    // Walks the focus chain past widgets that take no Tab focus; the first one that does after
    // Command3 must be the new button.
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    QCOMPARE(next, button);

    // One click opens the list, modally.
    QString opened;
    // whenOpen runs its callback on the next dialog to open. The mouse click blocks while the list
    // is modal, so the callback records the name before the check.
    whenOpen<QDialog>([&](QDialog& modal) { opened = modal.objectName(); });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("frmreorder"));
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestReorderWindow::unsavedTableOfTheMainWindowIsMarked()
{
    MainWindowOverList f;
    MainWindow& main = *f.window;
    main.show();
    // Entry 2 is a person whose one medication is amber.
    main.selectEntry(2); // Bob Jones: Warfarin, amber
    auto* quantity = main.findChild<QLineEdit*>(cellObjectName(0, Column::qty));
    quantity->setFocus();
    // Deleting the last digit turns 31 into 3, which turns the medication red.
    QTest::keyClick(quantity, Qt::Key_Backspace); // 31 -> 3: red
    // Tab leaves the cell, so the edit reaches the table and the window is marked modified.
    QTest::keyClick(quantity, Qt::Key_Tab);
    QVERIFY(main.isWindowModified());

    QStringList bobRows;
    // Reads the open list before the click returns. The first column joined to column 5, the
    // urgency, shows the mark for the unsaved edit and the red it caused.
    whenOpen<ReorderWindow>([&](ReorderWindow& list) {
        auto* table = list.findChild<QTableWidget*>(QStringLiteral("list"));
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text().startsWith(QStringLiteral("Bob")))
                bobRows << table->item(r, 0)->text() + u'|' + table->item(r, 5)->text();
    });
    main.findChild<ReorderListButton*>(QStringLiteral("reorderList"))->click();
    QCOMPARE(bobRows, QStringList{QStringLiteral("Bob Jones (not yet saved)\nborn 01/02/1940|Red: order now")});
    // The count on the button follows the table on screen as well.
    QCOMPARE(main.findChild<ReorderListButton*>(QStringLiteral("reorderList"))->redCount(), 4);
    QVERIFY(main.isWindowModified());
    // The file on disk still holds 31: the list showed the unsaved table without anything being
    // saved.
    QCOMPARE(f.read(QStringLiteral("Bob Jones/medics.qdx")),
             QByteArray(" Medication Manifest for,Bob Jones,,\r\nWarfarin,1mg,01/03/2024,31,1,1, , ,7,,\r\n"));
}

// The test class declares Q_OBJECT inside this .cpp, so its moc output is included at the end of
// the file.
DOSEWICK_TEST_MAIN(TestReorderWindow)
#include "test_reorder_window.moc"
