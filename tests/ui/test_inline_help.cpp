/*
 * Checks the help line shown in Label3 and the tooltips as the pointer moves over the main
 * window's controls. Each test builds a Fixture, which opens the window, moves the pointer with
 * hover and reads the line back. tick switches the checktip box, which decides whether controls
 * carry tooltips. pointerOverControl is data-driven: each row names a control, the line it should
 * show and the tooltip it should carry, and the test also checks that the same help reaches the
 * keyboard through F1 or the accessible description. The other tests cover how ampersands are
 * shown, controls that leave the line alone, bare background, and when a change of the box takes
 * effect.
 */
#include "main_window_fixture.h"
#include "test_main.h"
#include "ui/main/help_texts.h"
#include "widget_lookup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace dosewick;

namespace {

// Main window fixture with short helpers for reading the help line, moving the pointer and
// switching tooltips on or off.
struct Fixture : MainWindowFixture
{
    // Every test starts from a freshly opened window, so no hover or box state carries over
    // between tests or data rows.
    Fixture() { open(); }

    // The help line is read through the generic text property of the widget named Label3, so the
    // fixture needs no cast to its concrete type.
    QString line() const { return widget(QStringLiteral("Label3"))->property("text").toString(); }
    // Moves to the centre of the control, well inside its rectangle, so the move lands on the
    // control itself and not on its edge or a neighbour.
    void hover(QWidget* control) const { QTest::mouseMove(control, control->rect().center()); }
    void hover(const QString& name) const { hover(widget(name)); }
    // Sets the tooltip box directly; tickTakesEffectOnNextMovement shows that controls keep their
    // old tooltip until the pointer moves again.
    void tick(bool on) const { window->findChild<QCheckBox*>(QStringLiteral("checktip"))->setChecked(on); }
};

// Some expected tooltips end in a double quote character, so it is appended to those strings to
// make the comparison exact.
const QString quote = QStringLiteral("\"");

} // namespace

class TestInlineHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshWindow();
    void pointerOverControl_data();
    void pointerOverControl();
    void ampersandsAsShown();
    void remQtyHeadingAndOtherControlsChangeNothing();
    void backgroundEmptiesLine();
    void tickTakesEffectOnNextMovement();
};

void TestInlineHelp::freshWindow()
{
    Fixture f;
    QCOMPARE(f.line(), QString());
    auto* tick = f.window->findChild<QCheckBox*>(QStringLiteral("checktip"));
    QVERIFY(tick->isChecked());
    QCOMPARE(tick->text(), QStringLiteral("Show Inline help"));
    QCOMPARE(tick->toolTip(), QStringLiteral("Check to receive help when mouse is over a field"));
}

void TestInlineHelp::pointerOverControl_data()
{
    // Name of the widget to hover, looked up through the fixture.
    QTest::addColumn<QString>("control");
    // Exact text the help line must show while the pointer is over the control.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tip"); // with the box ticked; unticked the control has none

    // The cell's line and its tooltip differ in wording, so each row gives both strings in full.
    const QString medCell =
        QStringLiteral("Name: Enter the name of the Medication. Double Click to Insert or Delete a Row and Confirm.");
    QTest::addRow("Medication cell") << "medname_3" << medCell
                                     << QStringLiteral("Enter the Name of the medication. eg Aspirin. Double Click to "
                                                       "Insert or Delete a Row and Confirm.") +
                                            quote;
    const QString dateLine = QStringLiteral(
        "Date: Enter the date at which the next column's quantity is relevant. i.e. on this date you had the quantity "
        "specified. Double-click for todays date.");
    const QString dateTip = QStringLiteral(
        "Enter the Date on which the quantity of Medicationn was counted. The quantity will be in the next column. "
        "Double-click to enter Today's date.");
    // A cell and its column heading share one line and one tooltip, which is why the strings are
    // held once and used by both rows.
    QTest::addRow("Audit Date cell") << "Date1_0" << dateLine << dateTip;
    QTest::addRow("Audit Date heading") << "Label1_1" << dateLine << dateTip;
    QTest::addRow("Quantity cell") << "qty_19"
                                   << QStringLiteral("Quantity: Enter the number of tablets or doses you have on the "
                                                     "Audit Date. Double-click to Add/Subtract to Existing qty.")
                                   << QStringLiteral(
                                          "Enter the Quantity of the medication available on The Audit Date "
                                          "(previous Column). Double-click to Add/Subtract to Existing qty.");
    // The heading's texts end before the double-click hint that the quantity cells add, since the
    // double-click belongs to the cells.
    QTest::addRow("Quantity heading")
        << "Label1_2" << QStringLiteral("Quantity: Enter the number of tablets or doses you have on the Audit Date")
        << QStringLiteral("Enter the Quantity of the medication available on The Audit Date (previous Column)");
    const QString strengthLine = QStringLiteral("Strength: Enter the strength of the Medication. e.g. 5mg");
    const QString strengthTip = QStringLiteral("Enter the Strength of the medication. egs. 5mg, 10mcg, 5ml") + quote;
    QTest::addRow("Strength cell") << "strength_7" << strengthLine << strengthTip;
    QTest::addRow("Strength heading") << "Label1_3" << strengthLine << strengthTip;
    QTest::addRow("AM cell") << "am_1" << QStringLiteral("AM: Enter the number of tablets to take in the morning")
                             << QStringLiteral("Enter the amount of medication taken in the morning");
    QTest::addRow("PM heading") << "Label1_5"
                                << QStringLiteral("PM: Enter the number of tablets to take in the evening")
                                << QStringLiteral("Enter the amount of medication taken in the evening.");
    QTest::addRow("Last Date cell")
        << "Text1_2"
        << QStringLiteral("Last Date: The program calculates this date. i.e. this is the last date you will have this "
                          "medication unless re-ordered.")
        << QStringLiteral("This Date is calculated by Dosewick. It is the last date that you will have the medication "
                          "for based on the original quantity and usage.");
    QTest::addRow("Re-order By cell") << "reorder_4"
                                      << QStringLiteral("Re-Order: This is the date by which you should re-order. Red "
                                                        "= Urgent; Amber  = Getting Urgent; Green = Not Imminent")
                                      << QStringLiteral("Re-Order Date: The program calculates this date. i.e. this is "
                                                        "the date by which you should re-order. Red = Urgent; Amber = "
                                                        "getting Urgent; Green is not imminent");
    const QString lead = QStringLiteral(
        "Lead Time: Enter the number of days you need to allow from ordering to receiving the medication");
    // For these controls the tooltip repeats the help line word for word.
    QTest::addRow("Lead Days cell") << "leadtime_5" << lead << lead;
    const QString comment = QStringLiteral("Comment: Enter any relevant comment. e.g. make sure drinks lots of water");
    QTest::addRow("Comment heading") << "Label1_9" << comment << comment;
    const QString remaining = QStringLiteral(
        "Quantity Remaining (Calculated): This is the quantity that should be available at Today's date.");
    QTest::addRow("Rem. Qty cell") << "Label4_6" << remaining << remaining;
    // The medication heading's line has no "Name:" prefix, unlike the medication cells' line.
    QTest::addRow("Medication heading")
        << "Label1_0"
        << QStringLiteral("Enter the name of the Medication. To Delete Row, Delete Medication Name and Confirm.")
        << QStringLiteral("Enter the Name of the medication. eg Aspirin. To Delete a Row, Delete Medication Name and "
                          "confirm Delete") +
               quote;
    QTest::addRow("Other heading") << "Label1_10"
                                   << QStringLiteral("Other: Enter Additional medication taken. i.e. At times in "
                                                     "addition to AM & PM. e.g. 1 in AM -  1 in PM & 3 in Other if 5 a "
                                                     "day taken")
                                   << QStringLiteral("Other: Enter Additional medication taken. i.e. At other times in "
                                                     "addition to AM & PM");

    // Buttons explain themselves on the help line only.
    const char* buttons[][2] = {
        {"Command1_0", "SAVE: Click to Save all displayed fields for future use"},
        {"Command1_2", "PRINT: Click to Print the displayed form"},
        {"Command1_3", "EXIT: Click to Terminate the program."},
        {"Command1_4", "CLEAR ALL: Click to Clear all rows and columns for a fresh start"},
        {"Command1_6", "SETTINGS: Click to Set Personal details plus details of Doctor/GP/Chemist/Pharmacy etc."},
        {"Command1_7", "CHECKLIST: Click to display List of AM - PM and Other medication"},
        {"Command1_8",
         "GP Site: Click to go directly to the GP/Surgery Web Site (address must be in Settings & must be "
         "connected to Internet)"},
        {"Command1_9", "PHARMACY: Click to go directly to the Pharmacy Web Site (address must be in Settings & must be "
                       "connected to Internet)"},
        {"Command1_10", "CONTACT: Click to go directly to the Dosewick Web Site (must be connected to Internet)"},
        {"Command1_11", "NOTEPAD: Click to use Notepad to keep notes/diary/log."},
        {"Command3", "NHS: Click to go to Web Site Page to access helpful sites"},
    };
    // Each button row expects an empty tooltip even with the box ticked.
    for (const auto& [name, line] : buttons)
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromLatin1(line) << QString();
}

void TestInlineHelp::pointerOverControl()
{
    // Each data row runs in a new Fixture, so the box starts ticked and the line starts empty as
    // freshWindow checks.
    QFETCH(QString, control);
    QFETCH(QString, line);
    QFETCH(QString, tip);
    Fixture f;
    QWidget* widget = f.widget(control);
    // Stops the row at once if the object name from the table matches no widget.
    QVERIFY(widget);

    // With the box ticked, the hover must set both the help line and the control's tooltip.
    f.hover(widget);
    QCOMPARE(f.line(), line);
    QCOMPARE(widget->toolTip(), tip);
    // Heard too: as the help last in the description, or, for a table cell whose description is only
    // its keys, on F1 with the focus in it.
    if (qobject_cast<QLineEdit*>(widget)) {
        // The window must be active before the focus and the F1 key reach the cell; otherwise the
        // key event would go nowhere and the check would fail.
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        // Empties the line first, so the comparison below proves that F1 wrote the line and not
        // the earlier hover.
        qobject_cast<QLabel*>(f.widget(QStringLiteral("Label3")))->clear();
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_F1);
        QCOMPARE(f.line(), line);
        // QTRY_VERIFY2 polls until the condition holds or a timeout runs out, so the text reported
        // by told may arrive after the key press returns; on failure it prints the whole text.
        QTRY_VERIFY2(told(*f.window).startsWith(line), qPrintable(told(*f.window)));
    } else {
        QVERIFY(widget->accessibleDescription().endsWith(line)); // the help comes last
    }

    // Unticking changes nothing until the pointer moves, so the pointer leaves for Label1_11,
    // which changes no help, and returns.
    f.tick(false);
    f.hover(QStringLiteral("Label1_11")); // elsewhere, then back: the tooltip follows the box
    f.hover(widget);
    // The help line still shows with the box unticked; only the tooltip is dropped.
    QCOMPARE(f.line(), line);
    QCOMPARE(widget->toolTip(), QString());
}

void TestInlineHelp::ampersandsAsShown()
{
    // A lone ampersand is kept, a doubled one becomes one and a tripled one becomes two: "&&"
    // gives "&" and "&&&" gives "&&".
    QCOMPARE(HelpTexts::displayedHelp(QStringLiteral("AM & PM &&  3 &&&")), QStringLiteral("AM & PM &  3 &&"));
    Fixture f;
    f.hover(QStringLiteral("other_0"));
    QVERIFY(f.line().contains(QStringLiteral("in addition to AM & PM. e.g.")));
    QVERIFY(f.line().contains(QStringLiteral("1 in PM & 3 in Other")));
    // The Other cell's line shows exactly two ampersands, so neither was doubled or dropped when
    // it was displayed.
    QCOMPARE(f.line().count(u'&'), 2);
}

void TestInlineHelp::remQtyHeadingAndOtherControlsChangeNothing()
{
    Fixture f;
    // A quantity cell gives a line that is not empty, so an unwanted clearing would show up as a
    // difference.
    f.hover(QStringLiteral("qty_0"));
    const QString before = f.line();
    // Includes the checktip box and header items; hovering each in turn must leave the earlier
    // line untouched, and the failure message names the control that changed it.
    for (const char* name : {"Label1_11", "Nameheader", "Name1", "dob", "ref", "Label2_0", "Title", "checktip"}) {
        f.hover(QString::fromLatin1(name));
        QVERIFY2(f.line() == before, name);
    }
    // The heading keeps no tooltip even with the box ticked.
    QCOMPARE(f.widget(QStringLiteral("Label1_11"))->toolTip(), QString());
}

void TestInlineHelp::backgroundEmptiesLine()
{
    Fixture f;
    f.hover(QStringLiteral("Comment_0"));
    // The line must be filled first, or the empty comparison at the end would prove nothing.
    QVERIFY(!f.line().isEmpty());
    // Between the reference box and the check box there is only background.
    const QRect ref = f.widget(QStringLiteral("ref"))->geometry();
    const QRect tick = f.widget(QStringLiteral("checktip"))->geometry();
    // The gap must be more than two pixels, so that the midpoint lands clearly on neither control;
    // for example, with ref ending at 300 and checktip starting at 310, the move goes to x = 305.
    QVERIFY(tick.left() - ref.right() > 2);
    // The point is sent to the window itself, at the height of the reference box's centre, so the
    // event reaches the background between the two controls.
    QTest::mouseMove(f.window.get(), QPoint((ref.right() + tick.left()) / 2, ref.center().y()));
    QCOMPARE(f.line(), QString());
}

void TestInlineHelp::tickTakesEffectOnNextMovement()
{
    Fixture f;
    f.tick(false);
    QWidget* qty = f.widget(QStringLiteral("qty_2"));
    // The first hover with the box unticked leaves the cell without a tooltip.
    f.hover(qty);
    QCOMPARE(qty->toolTip(), QString());
    f.tick(true);
    // Ticking alone does not refresh the tooltip of the control already under the pointer.
    QCOMPARE(qty->toolTip(), QString());
    // Moving one pixel off the previous point gives a position that differs from the last one, so
    // a new movement is seen and the tooltip is set from it.
    QTest::mouseMove(qty, qty->rect().center() + QPoint(1, 0));
    QVERIFY(qty->toolTip().startsWith(QStringLiteral("Enter the Quantity")));
}

// Expands to the test program's entry point for this class; the moc include that follows supplies
// the Q_OBJECT code generated for this file.
DOSEWICK_TEST_MAIN(TestInlineHelp)
#include "test_inline_help.moc"
