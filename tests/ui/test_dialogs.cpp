/*
 * Drives QuantityDialog and AuditDateDialog with keys and clicks, checking their sums, focus and
 * tab order, placement, accessible texts, the clamping of the row range and both ways of
 * cancelling. Controls are found by object name through childOf, so renaming a control in either
 * dialog breaks these tests. showActive shows a dialog and waits for it to be active, so that
 * focus and tab checks mean something. tabWalk records where focus lands after each Tab, and
 * checkTextsFit measures every label, button and line edit against its size. The audit date dialog
 * gets a ScriptedDesktop whose log shows beeps. textsFit builds both dialogs under a large
 * application font.
 */
#include "scripted_desktop.h"
#include "test_main.h"
#include "ui/dialogs/audit_date_dialog.h"
#include "ui/dialogs/quantity_dialog.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <memory>

using namespace dosewick;

namespace {

// Focus only moves inside an active window; the caller wraps this in QVERIFY so a window that
// never activates fails the test instead of passing empty checks.
bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The object names met by pressing Tab from the focus, once round.
QStringList tabWalk(int steps)
{
    // Each step presses Tab on whatever holds focus now; asking for one step more than the number
    // of stops shows whether the cycle returns to where it began.
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

// Every caption shows whole in its control: one line wide enough, or wrapped lines high enough.
void checkTextsFit(QWidget& dialog)
{
    // A wrapped label is checked by the height it needs at its current width; a single-line label
    // by its text's advance against the width inside its margins.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
        else
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->objectName()));
    }
    // A button may be up to two pixels shorter than its size hint but never narrower.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        QVERIFY2(button->sizeHint().width() <= button->width() && button->sizeHint().height() <= button->height() + 2,
                 qPrintable(button->objectName()));
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        QVERIFY2(box->minimumSizeHint().height() <= box->height(), qPrintable(box->objectName()));
    // Strict comparisons: no child may reach the dialog's right or bottom edge.
    QVERIFY(dialog.childrenRect().right() < dialog.width());
    QVERIFY(dialog.childrenRect().bottom() < dialog.height());
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quantityTotal_data();
    void quantityTotal();
    void quantityTypingIntoTotalIsReplaced();
    void quantityOkNeedsBothBoxes_data();
    void quantityOkNeedsBothBoxes();
    void quantityFocusAndTabOrder();
    void quantityPlacement();
    void auditDateOpening();
    void auditDateOkClampsTheRows();
    void auditDateCancel_data();
    void auditDateCancel();
    void textsFit_data();
    void textsFit();
};

void TestDialogs::quantityTotal_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("afterSubtract"); // the total once Subtract is clicked

    // Total is existing plus typed, and Subtract gives existing minus typed: 28 + 56 = 84 and 28 -
    // 56 = -28.
    QTest::addRow("28 + 56") << "28"
                             << "56"
                             << "84"
                             << "-28";
    QTest::addRow("28 - 7 after the option click") << "28"
                                                   << "7"
                                                   << "35"
                                                   << "21";
    // Decimals are kept: 10 + 2.5 = 12.5 and 10 - 2.5 = 7.5.
    QTest::addRow("2.5 + 10") << "10"
                              << "2.5"
                              << "12.5"
                              << "7.5";
    // An empty or non-numeric existing quantity counts as 0, so Subtract gives 0 - 30 = -30.
    QTest::addRow("empty existing") << ""
                                    << "30"
                                    << "30"
                                    << "-30";
    QTest::addRow("existing not a number") << "some"
                                           << "30"
                                           << "30"
                                           << "-30";
    // Typed letters add 0, so both options leave the existing 28.
    QTest::addRow("letters count as 0") << "28"
                                        << "x"
                                        << "28"
                                        << "28";
    // The leading space of a rolled-forward value is ignored: 8 + 20 = 28 and 8 - 20 = -12.
    QTest::addRow("rolled-forward existing") << " 8"
                                             << "20"
                                             << "28"
                                             << "-12";
}

void TestDialogs::quantityTotal()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(QString, total);
    QFETCH(QString, afterSubtract);
    QWidget main;
    QuantityDialog dialog(QStringLiteral("Aspirin"), existing, main);
    auto* amount = childOf<QLineEdit>(dialog, "Text1_0");
    auto* newTotal = childOf<QLineEdit>(dialog, "Text1_1");
    QVERIFY(childOf<QRadioButton>(dialog, "Option1_0")->isChecked());
    // New Total stays empty until something is typed into the amount box.
    QCOMPARE(newTotal->text(), QString());
    QTest::keyClicks(amount, typed);
    QCOMPARE(newTotal->text(), total);
    childOf<QRadioButton>(dialog, "Option1_1")->click();
    QCOMPARE(newTotal->text(), afterSubtract);
    // Going back to Add restores the first total, so switching options recomputes from the two
    // boxes and never piles one result on another.
    childOf<QRadioButton>(dialog, "Option1_0")->click();
    QCOMPARE(newTotal->text(), total);
}

void TestDialogs::quantityTypingIntoTotalIsReplaced()
{
    QWidget main;
    QuantityDialog dialog(QStringLiteral("Aspirin"), QStringLiteral("28"), main);
    QTest::keyClicks(childOf<QLineEdit>(dialog, "Text1_0"), QStringLiteral("56"));
    auto* newTotal = childOf<QLineEdit>(dialog, "Text1_1");
    QTest::keyClicks(newTotal, QStringLiteral("9"));
    // New Total is always recomputed from the amount, so the typed 9 and the Backspace both leave
    // 28 + 56 = 84.
    QCOMPARE(newTotal->text(), QStringLiteral("84"));
    QTest::keyClick(newTotal, Qt::Key_Backspace);
    QCOMPARE(newTotal->text(), QStringLiteral("84"));
}

void TestDialogs::quantityOkNeedsBothBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("eraseAgain");
    QTest::addColumn<QString>("written"); // empty: nothing

    // OK accepts the dialog in every row; value_or turns a missing total into an empty string, so
    // the single column covers both cases. Examples: 28 + 5 = 33, letters add 0 and give 28.
    QTest::addRow("a number") << "5" << false << "33";
    QTest::addRow("nothing typed") << "" << false << "";
    QTest::addRow("typed and erased: New Total alone") << "5" << true << "";
    QTest::addRow("letters") << "ab" << false << "28";
}

void TestDialogs::quantityOkNeedsBothBoxes()
{
    QFETCH(QString, typed);
    QFETCH(bool, eraseAgain);
    QFETCH(QString, written);
    QWidget main;
    QuantityDialog dialog(QStringLiteral("Aspirin"), QStringLiteral("28"), main);
    auto* amount = childOf<QLineEdit>(dialog, "Text1_0");
    QTest::keyClicks(amount, typed);
    if (eraseAgain)
        amount->clear();
    childOf<QPushButton>(dialog, "Command1_0")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.newTotal().value_or(QString()), written);
}

void TestDialogs::quantityFocusAndTabOrder()
{
    QWidget main;
    QuantityDialog dialog(QStringLiteral("Aspirin"), QStringLiteral("28"), main);
    QVERIFY(showActive(dialog));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1_0"));
    // Option1_1 is not a stop: of a group of exclusive radio buttons, Qt lets Tab reach only the
    // checked one, here Option1_0.
    QCOMPARE(tabWalk(5), latin1List({"Text1_1", "Command1_0", "Command1_1", "Option1_0", "Text1_0"}));
    QCOMPARE(childOf<QLabel>(dialog, "Label1_0")->font().bold(), true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add/Subtract from Quantity"));
    // What the labels show, which are never focused, is heard with the dialog and its first box.
    QCOMPARE(dialog.accessibleDescription(), QStringLiteral("Aspirin. Existing Quantity 28"));
    QCOMPARE(QApplication::focusWidget()->accessibleDescription(), QStringLiteral("Aspirin. Existing Quantity 28"));
    // A row without a medication or a quantity yet says no more than it has.
    QuantityDialog empty(QString(), QStringLiteral(" "), main);
    QCOMPARE(empty.accessibleDescription(), QStringLiteral("Existing Quantity"));
    // Escape cancels, as in any dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDialogs::quantityPlacement()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(available.left() + 40, available.top() + 30, 300, 240);
    {
        QuantityDialog dialog(QStringLiteral("Aspirin"), QStringLiteral("28"), main);
        const QRect frame = main.frameGeometry();
        // The dialog's top-left sits halfway across the main frame and one third of the way down,
        // using integer division.
        QCOMPARE(dialog.pos(), QPoint(frame.left() + frame.width() / 2, frame.top() + frame.height() / 3));
    }
    // Beside a main window at the screen's corner the dialog still shows whole.
    main.setGeometry(available.right() - 200, available.bottom() - 150, 200, 150);
    QuantityDialog dialog(QStringLiteral("Aspirin"), QStringLiteral("28"), main);
    QVERIFY(available.contains(QRect(dialog.pos(), dialog.size())));
}

void TestDialogs::auditDateOpening()
{
    ScriptedDesktop desktop;
    AuditDateDialog dialog(QStringLiteral("15/06/2015"), desktop);
    QVERIFY(showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Audit Date"));
    QCOMPARE(childOf<QLabel>(dialog, "Label1")->text(),
             QStringLiteral("Enter the below Date in ALL Rows of Audit Date Column"));
    QCOMPARE(childOf<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("15/06/2015"));
    // The row range opens as 1 to 20 and is right-aligned.
    QCOMPARE(childOf<QLineEdit>(dialog, "Text2_0")->text(), QStringLiteral("1"));
    QCOMPARE(childOf<QLineEdit>(dialog, "Text2_1")->text(), QStringLiteral("20"));
    QVERIFY(childOf<QLineEdit>(dialog, "Text2_0")->alignment() & Qt::AlignRight);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
    QCOMPARE(tabWalk(5), latin1List({"Command1_0", "Command1_1", "Text2_0", "Text2_1", "Text1"}));

    // The date is written into cells that are saved: a comma is refused with a beep.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(",x"));
    // The comma is refused with a single beep; the x is accepted, so the field holds only what was
    // typed without the comma.
    QCOMPARE(childOf<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("15/06/2015x"));
    QCOMPARE(desktop.log(), QStringList{QStringLiteral("beep")});
}

void TestDialogs::auditDateOkClampsTheRows()
{
    ScriptedDesktop desktop;
    AuditDateDialog dialog(QStringLiteral("15/06/2015"), desktop);
    // The date is not checked on OK: an impossible one such as 45/45/2015 comes back unchanged in
    // fill.
    childOf<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("45/45/2015"));
    childOf<QLineEdit>(dialog, "Text2_0")->setText(QStringLiteral("25"));
    childOf<QLineEdit>(dialog, "Text2_1")->setText(QStringLiteral("x"));
    childOf<QPushButton>(dialog, "Command1_0")->click();
    // 25 is cut back to 20 and the non-numeric x becomes 1; fill then holds zero-based rows, 20 -
    // 1 = 19 and 1 - 1 = 0.
    QCOMPARE(childOf<QLineEdit>(dialog, "Text2_0")->text(), QStringLiteral("20"));
    QCOMPARE(childOf<QLineEdit>(dialog, "Text2_1")->text(), QStringLiteral("1"));
    QVERIFY(dialog.fill());
    QCOMPARE(dialog.fill()->date, QStringLiteral("45/45/2015"));
    QCOMPARE(dialog.fill()->first, 19);
    QCOMPARE(dialog.fill()->last, 0);
}

void TestDialogs::auditDateCancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addRow("cancel button") << false;
    QTest::addRow("escape") << true;
}

void TestDialogs::auditDateCancel()
{
    QFETCH(bool, escape);
    ScriptedDesktop desktop;
    AuditDateDialog dialog(QStringLiteral("15/06/2015"), desktop);
    QVERIFY(showActive(dialog));
    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        childOf<QPushButton>(dialog, "Command1_1")->click();
    QVERIFY(!dialog.isVisible());
    // Both ways of cancelling leave fill empty, so the caller writes no dates.
    QVERIFY(!dialog.fill());
}

void TestDialogs::textsFit_data()
{
    QTest::addColumn<double>("points");
    QTest::addRow("system font") << 0.0;
    QTest::addRow("large font") << 16.0;
}

void TestDialogs::textsFit()
{
    QFETCH(double, points);
    // The system font is saved and set back once both dialogs are built under the large one, so
    // the tests that run after this one get the normal font again.
    const QFont systemFont = QApplication::font();
    if (points > 0) {
        QFont large = systemFont;
        large.setPointSizeF(points);
        QApplication::setFont(large);
    }
    QWidget main;
    ScriptedDesktop desktop;
    // A long medication name and a long negative decimal quantity give the widest texts these
    // controls must hold.
    QuantityDialog quantity(QStringLiteral("Co-codamol 30/500 effervescent"), QStringLiteral("-1234.5"), main);
    AuditDateDialog audit(QStringLiteral("15/06/2015"), desktop);
    QApplication::setFont(systemFont);
    checkTextsFit(quantity);
    checkTextsFit(audit);
}

DOSEWICK_TEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
