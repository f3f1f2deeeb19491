/*
 * Tests the checklist window, which lays a person's medication table out as slots in morning,
 * evening and other-times columns. A fixture fills a manifest row by row, then builds the window
 * from a name, a birth date and that manifest against a scripted desktop that stands in for
 * printing, questions and file dialogs and records each step in a log. The tests check the name
 * line and its date order, where each column's entries land, how a long column grows the window,
 * how printing hides the buttons, the PDF offer after a failed print, and how the main window
 * opens it only once a name is chosen.
 */
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "test_main.h"
#include "ui/tools/checklist_window.h"
#include "ui/widgets/page_printing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace dosewick;

namespace {

// Rows have to be set before open(), which hands the manifest to the window as it is built.
struct Fixture
{
    ScriptedDesktop desktop;
    Manifest manifest;

    // An empty string leaves that dose column blank, so the row gets no slot there.
    void row(int r, const QString& name, const QString& strength, const QString& am, const QString& pm,
             const QString& other)
    {
        manifest.setText(r, Column::medname, name);
        manifest.setText(r, Column::strength, strength);
        manifest.setText(r, Column::am, am);
        manifest.setText(r, Column::pm, pm);
        manifest.setText(r, Column::other, other);
    }
    // The window is shown so that geometry, visibility and focus checks reflect a real layout; the
    // returned pointer owns it for the rest of the test.
    std::unique_ptr<ChecklistWindow> open(DatePattern pattern = DatePattern::DayFirst)
    {
        auto window = std::make_unique<ChecklistWindow>(
            ChecklistSource{QStringLiteral("Ann Smith"), QStringLiteral("14/5/41"), manifest}, desktop, pattern);
        window->show();
        return window;
    }
};

QString text(const QWidget& window, const QString& name)
{
    auto* label = window.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Index 0 is Print and index 1 is Close, as nameLine checks.
QPushButton* button(const QWidget& window, int index)
{
    return window.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(index));
}

} // namespace

class TestChecklistWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameLine_data();
    void nameLine();
    void columnsFillTheirSlots();
    void longColumnGrowsWithoutOverlap();
    void printHidesButtonsForThePage();
    void failedPrintOffersPdf_data();
    void failedPrintOffersPdf();
    void mainWindowOpensOnlyWithSelection();
};

void TestChecklistWindow::nameLine_data()
{
    QTest::addColumn<DatePattern>("pattern");
    QTest::addColumn<QString>("today");
    // Both rows expect the same day with day and month swapped, so only the date pattern decides
    // the order shown.
    QTest::addRow("day first") << DatePattern::DayFirst << "01/03/2024";
    QTest::addRow("month first") << DatePattern::MonthFirst << "03/01/2024";
}

void TestChecklistWindow::nameLine()
{
    QFETCH(DatePattern, pattern);
    QFETCH(QString, today);
    Fixture f;
    const auto w = f.open(pattern);
    QCOMPARE(w->objectName(), QStringLiteral("frmchecklist"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Checklist"));
    QCOMPARE(text(*w, QStringLiteral("namex_0")), QStringLiteral("Ann Smith"));
    QCOMPARE(text(*w, QStringLiteral("namex_1")), QStringLiteral("14/5/41"));
    QCOMPARE(text(*w, QStringLiteral("namex_2")), today);
    QCOMPARE(text(*w, QStringLiteral("Label2_0")), QStringLiteral("DOB"));
    QCOMPARE(text(*w, QStringLiteral("Label1_2")), QStringLiteral("Other Times"));
    QCOMPARE(button(*w, 0)->text(), QStringLiteral("Print"));
    QCOMPARE(button(*w, 1)->text(), QStringLiteral("Close"));
    // An empty table leaves all 48 slots blank.
    for (int slot = 0; slot < 48; ++slot)
        QVERIFY(w->entryLabel(slot)->text().isEmpty() && w->doseLabel(slot)->text().isEmpty());
    // A null pointer one past the last slot shows there are exactly 48 slots.
    QVERIFY(!w->entryLabel(48));
}

void TestChecklistWindow::columnsFillTheirSlots()
{
    Fixture f;
    f.row(0, QStringLiteral("Aspirin"), QStringLiteral("75mg"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("2"));
    // Rows 1 and 2 are empty, yet this evening entry lands in slot 16, the first evening slot:
    // filled rows are packed without gaps. The first row's "other" dose goes to slot 47, the top
    // of the Other Times column.
    f.row(3, QStringLiteral("Ramipril"), QStringLiteral("5mg"), {}, QStringLiteral("1 tab"), {});
    const auto w = f.open();
    QCOMPARE(text(*w, QStringLiteral("ammeds_0")), QStringLiteral("Aspirin - 75mg"));
    QCOMPARE(text(*w, QStringLiteral("qty_0")), QStringLiteral("1"));
    QCOMPARE(text(*w, QStringLiteral("ammeds_16")), QStringLiteral("Ramipril - 5mg"));
    QCOMPARE(text(*w, QStringLiteral("qty_16")), QStringLiteral("1 tab"));
    QCOMPARE(text(*w, QStringLiteral("ammeds_47")), QStringLiteral("Aspirin - 75mg"));
    QCOMPARE(text(*w, QStringLiteral("qty_47")), QStringLiteral("2"));
    // Only the first row has a morning dose, so the second morning slot stays empty.
    QCOMPARE(text(*w, QStringLiteral("ammeds_1")), QString());
    // The Other Times column reads from the top down like the others.
    QVERIFY(w->entryLabel(47)->y() < w->entryLabel(46)->y());
}

void TestChecklistWindow::longColumnGrowsWithoutOverlap()
{
    Fixture f;
    // Every row gets a morning and an other-times dose but only the first 18 get an evening one:
    // 20 + 18 + 20 entries, more than the 48 fixed slots hold, so the window must grow.
    for (int r = 0; r <= MaxRowIndex; ++r)
        f.row(r, QStringLiteral("Med%1").arg(r), {}, QStringLiteral("1"), r < 18 ? QStringLiteral("1") : QString(),
              QStringLiteral("1"));
    // A checklist of an empty table gives the height the full one is compared with.
    const auto plain = Fixture().open();
    const auto w = f.open();
    QVERIFY(w->height() > plain->height());

    QList<QLabel*> filled;
    for (QLabel* label : w->findChildren<QLabel*>())
        if (!label->text().isEmpty() && (label->objectName().startsWith(QStringLiteral("ammeds_")) ||
                                         label->objectName().startsWith(QStringLiteral("qty_"))))
            filled << label;
    // Each filled slot has a name label and a quantity label, hence twice the 58 entries.
    QCOMPARE(filled.size(), 2 * (20 + 18 + 20));
    for (QLabel* a : filled) {
        QVERIFY2(w->rect().contains(a->geometry()), qPrintable(a->objectName()));
        QVERIFY(a->geometry().bottom() < button(*w, 0)->y());
        // Overlap is checked only between name labels, those whose object name starts with 'a', by
        // testing whether one label's rectangle contains the centre of another's.
        for (QLabel* b : filled)
            if (a != b && a->objectName().startsWith(u'a') && b->objectName().startsWith(u'a'))
                QVERIFY2(!a->geometry().contains(b->geometry().center()),
                         qPrintable(a->objectName() + b->objectName()));
    }
    // The twentieth Other Times entry still gets a slot; its strength is empty, so its text ends
    // in "- ".
    QCOMPARE(text(*w, QStringLiteral("ammeds_%1").arg(checklistSlot(DoseTime::Other, 19))), QStringLiteral("Med19 - "));
}

void TestChecklistWindow::printHidesButtonsForThePage()
{
    Fixture f;
    const auto w = f.open();
    // The window must be active for the later check that focus comes back to Print to mean
    // anything.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    bool hiddenOnPage = false;
    // The hook runs while the page is being made, so it sees the buttons hidden and the page sized
    // like the window.
    f.desktop.setPageHook([&](const Page& page) {
        hiddenOnPage = button(*w, 0)->isHidden() && button(*w, 1)->isHidden();
        QCOMPARE(page.size, w->size());
    });
    QTest::mouseClick(button(*w, 0), Qt::LeftButton);
    QVERIFY(hiddenOnPage);
    QCOMPARE(f.desktop.takeLog(),
             QStringList{QStringLiteral("print page %1x%2 portrait").arg(w->width()).arg(w->height())});
    QVERIFY(button(*w, 0)->isVisible() && button(*w, 1)->isVisible());
    QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), button(*w, 0)); // back on Print, which hiding sent away

    QTest::mouseClick(button(*w, 1), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

void TestChecklistWindow::failedPrintOffersPdf_data()
{
    QTest::addColumn<bool>("savePdf");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("logLines");
    QTest::addColumn<QString>("pdfError");
    // Each further step adds one log line: 3 when the PDF is declined, 4 with the file dialog
    // cancelled, 5 once it is written, 6 when writing fails and a warning follows.
    QTest::addRow("declined") << false << "" << 3 << "";
    QTest::addRow("file dialog cancelled") << true << "" << 4 << "";
    QTest::addRow("saved") << true << "/tmp/list.pdf" << 5 << "";
    QTest::addRow("not saved, and why") << true << "/tmp/list.pdf" << 6
                                        << "/tmp/list.pdf could not be written: No space left on device";
}

void TestChecklistWindow::failedPrintOffersPdf()
{
    QFETCH(bool, savePdf);
    QFETCH(QString, file);
    QFETCH(int, logLines);
    QFETCH(QString, pdfError);
    Fixture f;
    const auto w = f.open();
    // With no printer the print fails, which leads to the beep and the question whether to save a
    // PDF instead.
    f.desktop.setPrinterPresent(false);
    f.desktop.setPdfError(pdfError);
    f.desktop.expectQuestion(PrintTexts::NothingPrinted, savePdf ? Answer::Yes : Answer::No);
    f.desktop.setSaveFileAnswer(file);
    w->print();
    const QStringList log = f.desktop.takeLog();
    QCOMPARE(log.size(), logLines);
    QCOMPARE(log[1], QStringLiteral("beep"));
    if (savePdf)
        QVERIFY2(log[3].endsWith(QStringLiteral("Ann Smith checklist 2024-03-01.pdf")), qPrintable(log[3]));
    if (!file.isEmpty())
        QCOMPARE(log[4], QStringLiteral("pdf %1x%2 portrait: %3").arg(w->width()).arg(w->height()).arg(file));
    if (!pdfError.isEmpty()) {
        QCOMPARE(log[5], QStringLiteral("message: The PDF file was not saved:\n") + pdfError);
        QCOMPARE(f.desktop.lastMessage().icon, MessageIcon::Warning);
    }
    // The buttons are hidden only for the page and come back whichever way the PDF offer ends.
    QVERIFY(button(*w, 0)->isVisible() && button(*w, 1)->isVisible());
}

void TestChecklistWindow::mainWindowOpensOnlyWithSelection()
{
    MainWindowFixture f;
    MainWindow& main = f.open();
    ScriptedDesktop& desktop = f.desktop;
    auto* checklistButton = main.findChild<QPushButton*>(QStringLiteral("Command1_7"));
    checklistButton->click();
    QCOMPARE(desktop.takeLog(),
             (QStringList{QStringLiteral("beep"), QStringLiteral("message: Please select a Name first")}));

    nameSelector(main).setCurrentIndex(1);
    // The edits are typed and not saved; the checklist must still show them, and row 2, the only
    // evening entry, lands in evening slot 16.
    QTest::keyClicks(f.cell(2, Column::medname), QStringLiteral("Unsaved"));
    QTest::keyClicks(f.cell(2, Column::pm), QStringLiteral("1"));
    QString shown;
    // The handler is registered before the click that opens the checklist, and it closes the
    // window so that the click can return.
    whenOpen<ChecklistWindow>([&](ChecklistWindow& checklist) {
        shown = text(checklist, QStringLiteral("namex_0")) + u'|' + text(checklist, QStringLiteral("ammeds_16"));
        button(checklist, 1)->click();
    });
    checklistButton->click();
    QCOMPARE(shown, QStringLiteral("Ann Smith|Unsaved - "));
    // With a name selected there is no beep or message this time.
    QVERIFY(desktop.takeLog().isEmpty());
}

DOSEWICK_TEST_MAIN(TestChecklistWindow)
#include "test_checklist_window.moc"
