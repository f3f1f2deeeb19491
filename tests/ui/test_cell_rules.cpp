/*
 * Table-driven tests of the cell rules: which typed characters each column takes, where an arrow
 * key moves the focus, and what leaving a cell does. Each _data slot builds rows of inputs and
 * expected verdict fields, and its paired slot fetches one row, calls judgeCellChar, arrowTarget
 * or judgeLeave, and compares every field of the returned verdict. The rules are called as plain
 * functions, with no window built, so a result depends only on the column, the character or row
 * contents, the date pattern and the year passed in. The name box's rule is checked directly
 * through judgeNameChar.
 */
#include "test_main.h"
#include "ui/main/cell_rules.h"
#include "ui/main/main_texts.h"

#include <QTest>

using namespace dosewick;

// Column and ArrowKey must be declared metatypes so that QTest::addColumn and QFETCH can carry
// their values in data rows.
Q_DECLARE_METATYPE(dosewick::Column)
Q_DECLARE_METATYPE(dosewick::ArrowKey)

class TestCellRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void characters_data();
    void characters();
    void nameBox();
    void arrows_data();
    void arrows();
    void leaving_data();
    void leaving();
};

void TestCellRules::characters_data()
{
    QTest::addColumn<Column>("column");
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<bool>("personSelected");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("marksChange");
    QTest::addColumn<QString>("message");

    // The same five characters are tried in every free-text column: a comma is refused, a letter
    // and a carriage return are taken and mark a change, the euro sign is taken and the snowman is
    // refused.
    const QChar comma(u','), letter(u'a'), backspace(u'\b'), blank(u' '), minus(u'-'), point(u'.'), slash(u'/'),
        digit(u'7'), carriageReturn(u'\r'), euro(u'\u20AC'), snowman(u'\u2603');
    const QString none;
    using C = Column;
    // addRow takes a printf-style format, so each row name carries the column's number, which
    // keeps the names unique across the loop.
    for (const Column column : {C::medname, C::strength, C::qty, C::pm, C::Comment, C::other, C::leadtime}) {
        const QByteArray name = QByteArray::number(static_cast<int>(column));
        QTest::addRow("column %s comma refused", name.constData()) << column << comma << true << false << false << none;
        QTest::addRow("column %s letter taken", name.constData()) << column << letter << true << true << true << none;
        QTest::addRow("column %s control character taken", name.constData())
            << column << carriageReturn << true << true << true << none;
        QTest::addRow("column %s euro sign fits the code page", name.constData())
            << column << euro << true << true << true << none;
        QTest::addRow("column %s snowman does not", name.constData())
            << column << snowman << true << false << false << none;
    }
    // With nobody selected, the medication column refuses even a letter and gives the
    // select-or-add message, while strength still takes it; these rows are where the person check
    // is seen to apply.
    QTest::addRow("medication without a person")
        << C::medname << letter << false << false << false << MainTexts::SelectOrAddName;
    QTest::addRow("medication comma without a person")
        << C::medname << comma << false << false << false << MainTexts::SelectOrAddName;
    QTest::addRow("strength without a person") << C::strength << letter << false << true << true << none;

    // char(ch.unicode()) works as a %c argument here because every character in these lists is
    // ASCII.
    for (const QChar ch : {point, slash, digit})
        QTest::addRow("am takes %c", char(ch.unicode())) << C::am << ch << true << true << true << none;
    for (const QChar ch : {letter, minus, blank, comma})
        QTest::addRow("am refuses %c", char(ch.unicode())) << C::am << ch << true << false << false << none;
    // Backspace is taken in AM and in the date columns but marks no change, whereas the name box's
    // backspace does mark one.
    QTest::addRow("am backspace unmarked") << C::am << backspace << true << true << false << none;

    // The three date columns take only digits and slashes; a point, a letter or a blank is
    // refused.
    for (const Column column : {C::Date1, C::Text1, C::reorder}) {
        const QByteArray name = QByteArray::number(static_cast<int>(column));
        QTest::addRow("date column %s digit", name.constData()) << column << digit << true << true << true << none;
        QTest::addRow("date column %s slash", name.constData()) << column << slash << true << true << true << none;
        QTest::addRow("date column %s point refused", name.constData())
            << column << point << true << false << false << none;
        QTest::addRow("date column %s letter refused", name.constData())
            << column << letter << true << false << false << none;
        QTest::addRow("date column %s blank refused", name.constData())
            << column << blank << true << false << false << none;
        QTest::addRow("date column %s backspace unmarked", name.constData())
            << column << backspace << true << true << false << none;
    }
}

void TestCellRules::characters()
{
    QFETCH(Column, column);
    QFETCH(QChar, ch);
    QFETCH(bool, personSelected);
    QFETCH(bool, taken);
    QFETCH(bool, marksChange);
    QFETCH(QString, message);

    // All three verdict fields are compared, so an unexpected message fails a row even when taken
    // and marksChange match.
    const CharVerdict verdict = judgeCellChar(column, ch, personSelected);
    QCOMPARE(verdict.taken, taken);
    QCOMPARE(verdict.marksChange, marksChange);
    QCOMPARE(verdict.message, message);
}

void TestCellRules::nameBox()
{
    // The name box refuses a comma like the free-text columns do; its backspace marks a change.
    QVERIFY(!judgeNameChar(u',').taken);
    QVERIFY(judgeNameChar(u'A').taken && judgeNameChar(u'A').marksChange);
    QVERIFY(judgeNameChar(u'\b').marksChange);
}

void TestCellRules::arrows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Column>("column");
    QTest::addColumn<ArrowKey>("key");
    QTest::addColumn<int>("toRow"); // -1: the focus stays
    QTest::addColumn<Column>("toColumn");

    using C = Column;
    // From row 5's Quantity, Right reaches AM and Left reaches the Audit Date, which fixes the
    // arrow order of those columns.
    QTest::addRow("up") << 5 << C::qty << ArrowKey::Up << 4 << C::qty;
    QTest::addRow("down") << 5 << C::qty << ArrowKey::Down << 6 << C::qty;
    QTest::addRow("right") << 5 << C::qty << ArrowKey::Right << 5 << C::am;
    QTest::addRow("left") << 5 << C::qty << ArrowKey::Left << 5 << C::Date1;
    // Right from Comment wraps to Medication in the same row, but Left from Medication does not
    // wrap back and gives no target.
    QTest::addRow("right from comment wraps in the row") << 7 << C::Comment << ArrowKey::Right << 7 << C::medname;
    QTest::addRow("left from strength") << 7 << C::strength << ArrowKey::Left << 7 << C::medname;
    QTest::addRow("left from re-order by") << 7 << C::reorder << ArrowKey::Left << 7 << C::Text1;
    QTest::addRow("left from medication stays") << 7 << C::medname << ArrowKey::Left << -1 << C::medname;
    // In every editable column, Up from row 0 and Down from row 19 give no target, so arrow
    // movement stays within rows 0 to 19; the row-18 case below shows that row 19 itself can be
    // reached.
    for (int c = 0; c < EditableColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        QTest::addRow("up in row 0, column %d, stays", c) << 0 << column << ArrowKey::Up << -1 << column;
        QTest::addRow("down in row 19, column %d, stays", c) << 19 << column << ArrowKey::Down << -1 << column;
    }
    QTest::addRow("down in row 18") << 18 << C::other << ArrowKey::Down << 19 << C::other;
}

void TestCellRules::arrows()
{
    QFETCH(int, row);
    QFETCH(Column, column);
    QFETCH(ArrowKey, key);
    QFETCH(int, toRow);
    QFETCH(Column, toColumn);

    // arrowTarget returns an empty optional when the focus should stay, which the data encodes as
    // toRow -1.
    const std::optional<CellPosition> target = arrowTarget({row, column}, key);
    if (toRow < 0) {
        QVERIFY(!target);
    } else {
        QVERIFY(target);
        QCOMPARE(target->row, toRow);
        QCOMPARE(target->column, toColumn);
    }
}

void TestCellRules::leaving_data()
{
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<bool>("activated");
    QTest::addColumn<bool>("recalculate");
    QTest::addColumn<bool>("keepFocus");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("message");

    using C = Column;
    const QString none;
    const QString dateMessage = QStringLiteral("Please enter a valid date with this format: dd/mm/yyyy");
    const QString lastMessage = QStringLiteral(
        "Last Date is NOT in format dd/mm/yyyy. This Date will be Calculated and Entered by Dosewick anyway");
    const QString reorderMessage = QStringLiteral(
        "Re-Order Date is NOT in format dd/mm/yyyy. This Date will be Calculated and Entered by Dosewick anyway");

    // A dose column asks for a recalculation on leaving only when activated is true; with the same
    // text before activation it asks for nothing.
    for (const Column column : {C::am, C::pm, C::other, C::leadtime}) {
        QTest::addRow("dose column %d recalculates", static_cast<int>(column))
            << column << QStringLiteral("1") << none << none << true << true << false << false << none;
        QTest::addRow("dose column %d before activation", static_cast<int>(column))
            << column << QStringLiteral("1") << none << none << false << false << false << false << none;
    }
    // Leaving Quantity recalculates only when AM or PM holds a value; with both empty (only Other
    // in use) there is none.
    QTest::addRow("quantity with AM") << C::qty << QStringLiteral("30") << QStringLiteral("1") << none << true << true
                                      << false << false << none;
    QTest::addRow("quantity with PM") << C::qty << QStringLiteral("30") << none << QStringLiteral("1") << true << true
                                      << false << false << none;
    QTest::addRow("quantity with only other")
        << C::qty << QStringLiteral("30") << none << none << true << false << false << false << none;
    // 31/02/2015 is no real date, so the focus stays with the date message; an empty Audit Date
    // passes silently, and 29/02/2024 is valid because 2024 is a leap year.
    QTest::addRow("audit date impossible")
        << C::Date1 << QStringLiteral("31/02/2015") << none << none << true << false << true << false << dateMessage;
    QTest::addRow("audit date empty") << C::Date1 << none << none << none << true << false << false << false << none;
    QTest::addRow("audit date good") << C::Date1 << QStringLiteral("29/02/2024") << none << none << true << false
                                     << false << false << none;
    // A Last Date of a single blank is accepted, but 99/99 is cleared with its message; a Re-order
    // By of a single blank is cleared with a message, while 1/3 is accepted.
    QTest::addRow("last date single blank")
        << C::Text1 << QStringLiteral(" ") << none << none << true << false << false << false << none;
    QTest::addRow("last date 99/99") << C::Text1 << QStringLiteral("99/99") << none << none << true << false << false
                                     << true << lastMessage;
    QTest::addRow("re-order single blank")
        << C::reorder << QStringLiteral(" ") << none << none << true << false << false << true << reorderMessage;
    QTest::addRow("re-order good") << C::reorder << QStringLiteral("1/3") << none << none << true << false << false
                                   << false << none;
    QTest::addRow("medication") << C::medname << QStringLiteral("x") << none << none << true << false << false << false
                                << none;
}

void TestCellRules::leaving()
{
    QFETCH(Column, column);
    QFETCH(QString, text);
    QFETCH(QString, am);
    QFETCH(QString, pm);
    QFETCH(bool, activated);
    QFETCH(bool, recalculate);
    QFETCH(bool, keepFocus);
    QFETCH(bool, clear);
    QFETCH(QString, message);

    // Row 0 gets the tested text first; AM and PM are filled only when they are not the tested
    // column, since otherwise the empty am or pm value of a row such as "dose column …
    // recalculates" would overwrite its text "1".
    Manifest manifest;
    manifest.setText(0, column, text);
    if (column != Column::am)
        manifest.setText(0, Column::am, am);
    if (column != Column::pm)
        manifest.setText(0, Column::pm, pm);
    // Every row is judged with the day-first pattern and the year 2024, and all four verdict
    // fields must match.
    const LeaveVerdict verdict = judgeLeave(column, manifest.row(0), DatePattern::DayFirst, 2024, activated);
    QCOMPARE(verdict.recalculate, recalculate);
    QCOMPARE(verdict.keepFocus, keepFocus);
    QCOMPARE(verdict.clearText, clear);
    QCOMPARE(verdict.message, message);
}

DOSEWICK_TEST_APPLESS_MAIN(TestCellRules)
#include "test_cell_rules.moc"
