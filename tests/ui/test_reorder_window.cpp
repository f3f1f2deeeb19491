#include "core/reorder_list_text.h"
#include "message_box_closer.h"
#include "platform/document_printer.h"
#include "platform/qt_desktop.h"
#include "scripted_desktop.h"
#include "test_data_folder.h"
#include "ui/main/main_window.h"
#include "ui/main/manifest_grid.h"
#include "ui/reorder/reorder_list_button.h"
#include "ui/reorder/reorder_window.h"
#include "ui/widgets/filtered_line_edit.h"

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

using namespace dosewick;

namespace {

const QString fixtureFolder = QStringLiteral(DOSEWICK_FIXTURES "/reorder");

// Records what would have been printed or saved as PDF.
struct RecordingPrinter final : DocumentPrinter
{
    bool printerPresent = true;
    QStringList log;

    bool print(const QString& html, const QString& jobName) override
    {
        log << QStringLiteral("print %1: %2 pages").arg(jobName).arg(html.count(QStringLiteral("page-break")) + 1);
        return printerPresent;
    }
    Status savePdf(const QString&, const QString& path) override
    {
        log << QStringLiteral("pdf ") + QFileInfo(path).fileName();
        return {};
    }
};

struct Fixture
{
    TestDataFolder data;
    ScriptedDesktop desktop;
    RecordingPrinter printer;
    std::optional<ShownManifest> unsaved;
    std::unique_ptr<ReorderWindow> window;
    QStringList chosen; // answers of the file chooser, in order

    Fixture()
    {
        QDirIterator it(fixtureFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = data.dir.path() + from.mid(fixtureFolder.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(from, to);
        }
    }
    ReorderWindow& open(Desktop* realDesktop = nullptr)
    {
        window =
            std::make_unique<ReorderWindow>(ReorderContext{data.dir.path(), realDesktop ? *realDesktop : desktop,
                                                           printer, DatePattern::DayFirst, [this] { return unsaved; }});
        window->setFileChooser([this](const QString&, const QString& suggested, const QString&) {
            return chosen.isEmpty() ? QString() : chosen.takeFirst().replace(QStringLiteral("SUGGESTED"), suggested);
        });
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
        return *window;
    }
    template <typename T> T* child(const char* name) const { return window->findChild<T*>(QLatin1String(name)); }
    QTableWidget& table() const { return *child<QTableWidget>("list"); }
    QString status() const { return child<QLabel>("status")->text(); }
    // A table row's cells joined by "|", empty cells left out.
    QString row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < table().columnCount(); ++c)
            if (QTableWidgetItem* item = table().item(r, c); item && !item->text().isEmpty())
                cells << item->text();
        return cells.join(u'|');
    }
};

} // namespace

class TestReorderWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheListByPharmacy();
    void optionsRebuildTheList();
    void printAndTheFallbackToPdf_data();
    void printAndTheFallbackToPdf();
    void saveCsv();
    void unwritableFileSaysSoInARealMessageBox();
    void copyTheSelectedPharmacyOrAll();
    void keyboardOnly();
    void mainWindowButtonCountsRedAndOpensTheList();
    void unsavedTableOfTheMainWindowIsMarked();
};

void TestReorderWindow::showsTheListByPharmacy()
{
    Fixture f;
    ReorderWindow& w = f.open();
    QCOMPARE(w.objectName(), QStringLiteral("frmreorder"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Re-order List"));
    QCOMPARE(f.child<QLabel>("heading")->text(),
             QStringLiteral("Re-order List of 01/03/2024, enough to last until 29/03/2024"));
    QCOMPARE(f.table().rowCount(), 9);
    QCOMPARE(f.row(0), QStringLiteral("Apex Chemist, Tel. 0300 000"));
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
    QVERIFY(w.width() <= w.screen()->availableGeometry().width());
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestReorderWindow::optionsRebuildTheList()
{
    Fixture f;
    f.open();
    f.child<QCheckBox>("includeGreen")->setChecked(true);
    QCOMPARE(f.table().rowCount(), 11);
    QCOMPARE(f.row(10), QStringLiteral("Eve Hart\nborn 01/02/1940|Vitamin D|0|01/06/2024|Green: no hurry|09/06/2024|100|100|1"));

    f.child<QDateEdit>("until")->setDate(QDate(2024, 4, 30));
    QCOMPARE(f.child<QLabel>("heading")->text(),
             QStringLiteral("Re-order List of 01/03/2024, enough to last until 30/04/2024"));
    QCOMPARE(f.table().item(3, ReorderColumn::ToOrder)->text(), QStringLiteral("170"));
    QCOMPARE(f.child<QDateEdit>("until")->text(), QStringLiteral("30/04/2024"));
}

void TestReorderWindow::printAndTheFallbackToPdf_data()
{
    QTest::addColumn<bool>("printerPresent");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("printed");
    QTest::addRow("printed") << true << -1 << QStringList{QStringLiteral("print Re-order List: 3 pages")};
    QTest::addRow("no printer, PDF instead") << false << int(Answer::Yes)
                                             << QStringList{QStringLiteral("print Re-order List: 3 pages"),
                                                            QStringLiteral("pdf reorder-list-2024-03-01.pdf")};
    QTest::addRow("no printer, no PDF") << false << int(Answer::No)
                                        << QStringList{QStringLiteral("print Re-order List: 3 pages")};
}

void TestReorderWindow::printAndTheFallbackToPdf()
{
    QFETCH(bool, printerPresent);
    QFETCH(int, answer);
    QFETCH(QStringList, printed);

    Fixture f;
    f.printer.printerPresent = printerPresent;
    f.chosen << QStringLiteral("SUGGESTED");
    if (answer >= 0)
        f.desktop.expectQuestion(
            QStringLiteral("Nothing was printed: no printer is ready. Save the list as a PDF file instead?"),
            static_cast<Answer>(answer));
    f.open();
    f.child<QPushButton>("print")->click();
    QCOMPARE(f.printer.log, printed);
    QVERIFY(f.desktop.allQuestionsAsked());
}

void TestReorderWindow::saveCsv()
{
    Fixture f;
    f.chosen << f.data.dir.filePath(QStringLiteral("list")); // the extension is added
    ReorderWindow& w = f.open();
    f.child<QPushButton>("saveCsv")->click();
    QCOMPARE(f.data.read(QStringLiteral("list.csv")), reorderListCsv(w.list()));
    QVERIFY(f.status().startsWith(QStringLiteral("Saved as ")));

    f.child<QPushButton>("saveCsv")->click(); // cancelled: nothing happens
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestReorderWindow::unwritableFileSaysSoInARealMessageBox()
{
    Fixture f;
    QtDesktop real;
    f.chosen << QStringLiteral("/nonexistent-folder/list.csv");
    f.open(&real);
    MessageBoxCloser closer;
    f.child<QPushButton>("saveCsv")->click();
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY(closer.texts().first().startsWith(QStringLiteral("The file could not be saved:\n")));
    QVERIFY(f.status().isEmpty());
}

void TestReorderWindow::copyTheSelectedPharmacyOrAll()
{
    Fixture f;
    ReorderWindow& w = f.open();
    f.table().setCurrentCell(5, 0); // Bob Jones at Boots
    f.child<QPushButton>("copyAll")->click();
    QCOMPARE(QApplication::clipboard()->text(), reorderListText(w.list(), DatePattern::DayFirst));
    QCOMPARE(f.status(), QStringLiteral("The whole list was copied."));

    f.child<QPushButton>("copyGroup")->click();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("Re-order List of 01/03/2024, enough to last until 29/03/2024\n\n"
                                             "Boots, Tel. 01234 567890, boots@example.com\n")));
    QCOMPARE(copied.count(u'\n'), 7);
    QCOMPARE(f.status(), QStringLiteral("Copied for Boots, Tel. 01234 567890, boots@example.com"));
}

void TestReorderWindow::keyboardOnly()
{
    Fixture f;
    ReorderWindow& w = f.open();
    QCOMPARE(QApplication::focusWidget(), &f.table());
    // Tab leaves the table for the buttons in their row's order.
    const QStringList order = {QStringLiteral("print"),     QStringLiteral("savePdf"), QStringLiteral("saveCsv"),
                               QStringLiteral("copyGroup"), QStringLiteral("copyAll"), QStringLiteral("close")};
    for (const QString& name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(f.child<QCheckBox>("includeGreen")->isChecked()); // a mnemonic clicks after a moment
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.child<QDateEdit>("until"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestReorderWindow::mainWindowButtonCountsRedAndOpensTheList()
{
    Fixture f;
    Folders folders(f.data.dir.path());
    ProgramState program;
    MainWindow main(folders, program, f.desktop, DatePattern::DayFirst);
    auto* button = main.findChild<ReorderListButton*>(QStringLiteral("reorderList"));
    QVERIFY(button);
    // Nothing is counted before the window opens.
    QCOMPARE(button->text(), QStringLiteral("Re-order\nList"));
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(button->text(), QStringLiteral("Re-order\nList (3)"));
    QVERIFY(button->toolTip().startsWith(QStringLiteral("3 medication(s) are red")));

    // In the button row, covering none of the design's buttons, its caption inside it.
    for (QPushButton* other : main.findChildren<QPushButton*>()) {
        if (other != button && other->isVisible())
            QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
    QCOMPARE(button->y(), main.findChild<QPushButton*>(QStringLiteral("Command1_9"))->y());
    const QFontMetrics metrics(button->font());
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("Re-order")) <= button->width() - 6);
    QVERIFY(2 * metrics.lineSpacing() <= button->height());
    QWidget* next = main.findChild<QPushButton*>(QStringLiteral("Command3"))->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    QCOMPARE(next, button);

    // One click opens the list, modally.
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("frmreorder"));
    QCOMPARE(f.desktop.log(), QStringList());
}

void TestReorderWindow::unsavedTableOfTheMainWindowIsMarked()
{
    Fixture f;
    Folders folders(f.data.dir.path());
    ProgramState program;
    MainWindow main(folders, program, f.desktop, DatePattern::DayFirst);
    main.show();
    main.selectEntry(2); // Bob Jones: Warfarin, amber
    main.grid().cell({0, Column::qty})->setFocus();
    QTest::keyClick(main.grid().cell({0, Column::qty}), Qt::Key_Backspace); // 31 -> 3: red
    QTest::keyClick(main.grid().cell({0, Column::qty}), Qt::Key_Tab);
    QVERIFY(main.controller().state().ChangesMade);

    QStringList bobRows;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<ReorderWindow*>(QApplication::activeModalWidget());
        if (!list)
            return;
        auto* table = list->findChild<QTableWidget*>(QStringLiteral("list"));
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text().startsWith(QStringLiteral("Bob")))
                bobRows << table->item(r, 0)->text() + u'|' + table->item(r, 5)->text();
        list->close();
    });
    main.findChild<ReorderListButton*>(QStringLiteral("reorderList"))->click();
    QCOMPARE(bobRows, QStringList{QStringLiteral("Bob Jones (not yet saved)\nborn 01/02/1940|Red: order now")});
    // The count on the button follows the table on screen as well.
    QCOMPARE(main.findChild<ReorderListButton*>(QStringLiteral("reorderList"))->redCount(), 4);
    QVERIFY(main.controller().state().ChangesMade);
    QCOMPARE(f.data.read(QStringLiteral("Bob Jones/medics.qdx")),
             QByteArray(" Medication Manifest for,Bob Jones,,\r\nWarfarin,1mg,01/03/2024,31,1,1, , ,7,,\r\n"));
}

QTEST_MAIN(TestReorderWindow)
#include "test_reorder_window.moc"
