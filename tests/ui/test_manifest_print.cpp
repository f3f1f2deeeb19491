/*
 * Checks that printing the main window's page hides the buttons and the help line while the page
 * is drawn, then restores them and the keyboard focus. The test runs once with a printer and once
 * without one. Without a printer, the nothing-printed question is answered Yes and a PDF file is
 * offered. shownControls lists the visible controls before printing, inside the page hook while
 * the page is drawn, and again afterwards.
 */
#include "main_window_fixture.h"
#include "test_main.h"
#include "ui/widgets/page_printing.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace dosewick;

namespace {

// Reports visible controls in a fixed order: first the named controls, then the twelve numbered
// Command1_ buttons by index. Every control looked up here must exist in the window.
QStringList shownControls(const QWidget& window)
{
    QStringList names;
    for (const char* name : {"Label3", "Command3", "reorderList", "checktip", "Nameheader"})
        if (window.findChild<QWidget*>(QLatin1String(name))->isVisible())
            names << QLatin1String(name);
    // A numbered button is listed only by its index, so the expected list without 1 and 5 means
    // Command1_1 and Command1_5 are hidden.
    for (int i = 0; i < 12; ++i)
        if (window.findChild<QWidget*>(QStringLiteral("Command1_%1").arg(i))->isVisible())
            names << QString::number(i);
    return names;
}

} // namespace

class TestManifestPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageLeavesOutButtonsAndHelpLine_data();
    void pageLeavesOutButtonsAndHelpLine();
};

void TestManifestPrint::pageLeavesOutButtonsAndHelpLine_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addRow("printed") << true;
    QTest::addRow("nothing printed") << false;
}

void TestManifestPrint::pageLeavesOutButtonsAndHelpLine()
{
    QFETCH(bool, printer);
    MainWindowFixture f;
    MainWindow& window = f.open();
    ScriptedDesktop& desktop = f.desktop;
    nameSelector(window).setCurrentIndex(1);
    const QStringList before = shownControls(window);
    QCOMPARE(before.join(u' '),
             QStringLiteral("Label3 Command3 reorderList checktip Nameheader 0 2 3 4 6 7 8 9 10 11"));

    QStringList onPage;
    desktop.setPrinterPresent(printer);
    if (!printer) {
        desktop.expectQuestion(PrintTexts::NothingPrinted, Answer::Yes);
        desktop.setSaveFileAnswer({});
    }
    auto* print = window.findChild<QPushButton*>(QStringLiteral("Command1_2"));
    QWidget* focusOnPage = nullptr;
    // The hook runs while the page is being drawn, so it records what the printout shows and where
    // focus sits at that moment.
    desktop.setPageHook([&](const Page&) {
        onPage = shownControls(window);
        focusOnPage = QApplication::focusWidget();
    });
    // Focus goes to the print button first, so the test can see it leave while the button is
    // hidden and return afterwards.
    print->setFocus(Qt::MouseFocusReason);
    print->click();

    QCOMPARE(onPage.join(u' '), QStringLiteral("checktip Nameheader"));
    QVERIFY(focusOnPage != print);                // hidden, it cannot keep the focus
    QCOMPARE(QApplication::focusWidget(), print); // back, as a reader should hear
    QCOMPARE(shownControls(window), before);
    const QStringList log = desktop.takeLog();
    QCOMPARE(log.first(), QStringLiteral("print page %1x%2 landscape").arg(window.width()).arg(window.height()));
    if (!printer)
        QVERIFY2(log.last().endsWith(QStringLiteral("Ann Smith manifest 2024-03-01.pdf")), qPrintable(log.last()));
    // Printing must not mark the window as modified.
    QVERIFY(!window.isWindowModified());
}

DOSEWICK_TEST_MAIN(TestManifestPrint)
#include "test_manifest_print.moc"
