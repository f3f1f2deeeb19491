/*
 * Checks that the program's line edits give screen readers Qt's own account of a QLineEdit, except
 * in the points they change. Those points are: no caret move when Tab brings focus, one attribute
 * run over the whole value, and set answers for text around an offset at or past the end of the
 * text. Each `_data` slot adds rows that its test reads back with QFETCH. `TabFixture` builds the
 * focused window, `textOf` fetches a box's text interface, and `bits` turns an accessible state
 * into one comparable number.
 */
#include "test_main.h"
#include "ui/widgets/field_accessible.h"
#include "ui/widgets/filtered_line_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>
#include <functional>

using namespace dosewick;

namespace {

// Returns null when Qt gives the widget no accessible interface or the interface has no text part;
// callers QVERIFY the result before use.
QAccessibleTextInterface* textOf(QWidget& box)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    return face ? face->textInterface() : nullptr;
}

// Copies the raw bytes of the State bit-field into a 64-bit number, so two states compare in one
// QCOMPARE and a mismatch prints both as numbers; the static_assert stops the build if State
// outgrows 64 bits.
quint64 bits(const QAccessible::State& state)
{
    // Starts at zero so that, when State is smaller than 64 bits, the bytes it does not fill are
    // equal in both values.
    quint64 value = 0;
    static_assert(sizeof(state) <= sizeof(value));
    std::memcpy(&value, &state, sizeof(state));
    return value;
}

// A window whose first box, the start, has the focus, with the boxes under test after it on the Tab path.
struct TabFixture
{
    // Owns every box: the constructor reparents each one here, so boxes a test made with `new` are
    // deleted with the fixture.
    QWidget window;
    QWidget* start = nullptr;

    explicit TabFixture(const QList<QLineEdit*>& boxes)
    {
        auto* layout = new QVBoxLayout(&window);
        start = new QLineEdit(QStringLiteral("start"), &window);
        layout->addWidget(start);
        for (QLineEdit* box : boxes) {
            // Boxes join the window after `start`, so on the default Tab path they follow it in
            // the order given.
            box->setParent(&window);
            layout->addWidget(box);
        }
        // Focus goes to `start` before the window is shown, so the test's first Tab lands on the
        // first box under test.
        start->setFocus(Qt::OtherFocusReason);
        window.show();
        window.activateWindow();
    }
};

using Setup = std::function<void(QLineEdit&)>;

} // namespace

// Lets a `std::function` travel through a QTest data column, as the `setup` column of
// `saysWhatQtSays_data` needs.
Q_DECLARE_METATYPE(Setup)

class TestFieldAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstFocusMovesNoCaret_data();
    void firstFocusMovesNoCaret();
    void saysWhatQtSays_data();
    void saysWhatQtSays();
    void valueHeardWhole_data();
    void valueHeardWhole();
    void textAroundAnOffset_data();
    void textAroundAnOffset();
};

void TestFieldAccessible::firstFocusMovesNoCaret_data()
{
    QTest::addColumn<bool>("readerBox");
    QTest::addColumn<bool>("caretMoves");
    // The fault itself, so that this test notices when Qt changes: a screen reader hears the
    // caret move first and then takes the box's focus as nothing new.
    QTest::addRow("Qt's line edit") << false << true;
    QTest::addRow("the program's box") << true << false;
}

void TestFieldAccessible::firstFocusMovesNoCaret()
{
    QFETCH(bool, readerBox);
    QFETCH(bool, caretMoves);
    // Either kind of box is reached through its QLineEdit base; the fixture's window takes
    // ownership of it.
    QLineEdit* box = readerBox ? new FilteredLineEdit : new QLineEdit;
    TabFixture f({box});
    // Key clicks only move focus in an active window, so without this wait `hasFocus` could fail
    // for reasons unrelated to the box.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // The spies start after the fixture is built, so only signals caused by the Tab are counted.
    QSignalSpy caret(box, &QLineEdit::cursorPositionChanged);
    QSignalSpy edited(box, &QLineEdit::textChanged);
    QTest::keyClick(f.start, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    QCOMPARE(!caret.isEmpty(), caretMoves);
    // Nothing a window counts as a change.
    QVERIFY(edited.isEmpty());
    QVERIFY(!box->isModified());
}

void TestFieldAccessible::saysWhatQtSays_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addRow("empty") << Setup([](QLineEdit&) {});
    QTest::addRow("a value") << Setup([](QLineEdit& box) { box.setText(QStringLiteral("Metformin 500mg")); });
    QTest::addRow("named and described") << Setup([](QLineEdit& box) {
        box.setText(QStringLiteral("24/12/2026"));
        box.setAccessibleName(QStringLiteral("Audit Date, row 1"));
        box.setAccessibleDescription(QStringLiteral("Date: the day the stock was counted"));
    });
    QTest::addRow("read-only") << Setup([](QLineEdit& box) {
        box.setText(QStringLiteral("01/04/2024"));
        box.setReadOnly(true);
    });
    QTest::addRow("placeholder") << Setup([](QLineEdit& box) { box.setPlaceholderText(QStringLiteral("dd/mm/yyyy")); });
    QTest::addRow("password") << Setup([](QLineEdit& box) {
        box.setText(QStringLiteral("secret"));
        box.setEchoMode(QLineEdit::Password);
    });
    QTest::addRow("selection") << Setup([](QLineEdit& box) {
        box.setText(QStringLiteral("Take 1. Then 2."));
        // Selects 4 characters from index 5, "1. T", so both boxes should report a selection of
        // (5, 9).
        box.setSelection(5, 4);
    });
}

// Everything but the two mended faults is Qt's own account of a line edit.
void TestFieldAccessible::saysWhatQtSays()
{
    QFETCH(Setup, setup);
    // Both boxes sit in one window and get the same setup, so any difference comes from the
    // accessible interface alone.
    QLineEdit* plain = new QLineEdit;
    ReaderLineEdit* ours = new ReaderLineEdit;
    TabFixture f({plain, ours});
    setup(*plain);
    setup(*ours);
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(plain);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ours);
    // Without this check both interfaces could be Qt's own, and every comparison below would pass
    // trivially.
    QVERIFY(dynamic_cast<FieldAccessible*>(face));
    QCOMPARE(face->role(), qt->role());
    QCOMPARE(bits(face->state()), bits(qt->state()));
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        QCOMPARE(face->text(t), qt->text(t));
    QVERIFY(face->editableTextInterface());
    QAccessibleTextInterface* text = face->textInterface();
    QAccessibleTextInterface* qtText = qt->textInterface();
    // Qt's count is the reference; in password mode it counts the shown characters.
    const int count = qtText->characterCount();
    QCOMPARE(text->characterCount(), count);
    QCOMPARE(text->text(0, count), qtText->text(0, count));
    QCOMPARE(text->cursorPosition(), qtText->cursorPosition());
    QCOMPARE(text->selectionCount(), qtText->selectionCount());
    int start = 0, end = 0, qtStart = 0, qtEnd = 0;
    text->selection(0, &start, &end);
    qtText->selection(0, &qtStart, &qtEnd);
    QCOMPARE(std::pair(start, end), std::pair(qtStart, qtEnd));
    // Inside the text Qt's boundaries are sound: ours agree with them.
    for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                          QAccessible::LineBoundary}) {
        // Only offsets inside the text are compared here; offsets at the end, where Qt's answers
        // differ, are checked in `textAroundAnOffset`.
        for (int offset = 0; offset < count; ++offset) {
            const QString at = text->textAtOffset(offset, boundary, &start, &end);
            QCOMPARE(at, qtText->textAtOffset(offset, boundary, &qtStart, &qtEnd));
            QCOMPARE(std::pair(start, end), std::pair(qtStart, qtEnd));
            // The shifted offset runs from 1 to `count`, so "before" is asked at every position up
            // to and including the end.
            const QString before = text->textBeforeOffset(offset + 1, boundary, &start, &end);
            QCOMPARE(before, qtText->textBeforeOffset(offset + 1, boundary, &qtStart, &qtEnd));
            // Before the first word Qt answers an empty text starting at -1; ours starts at 0.
            if (qtStart >= 0 || !before.isEmpty())
                QCOMPARE(std::pair(start, end), std::pair(qtStart, qtEnd));
        }
    }
}

void TestFieldAccessible::valueHeardWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addRow("a word") << "Metformin";
    QTest::addRow("a date") << "24/12/2026";
    QTest::addRow("words") << "Take with food. Not at night";
    QTest::addRow("one character") << "7";
}

// A reader builds the spoken line from the attribute runs: a run that stops short drops the rest.
void TestFieldAccessible::valueHeardWhole()
{
    QFETCH(QString, value);
    FilteredLineEdit box;
    box.setText(value);
    QAccessibleTextInterface* text = textOf(box);
    QVERIFY(text);
    // Includes `value.size()`, the offset where the caret stands after typing.
    for (int offset = 0; offset <= value.size(); ++offset) {
        // Starting at -1 makes a call that leaves the range unset fail the comparison below.
        int start = -1, end = -1;
        QVERIFY(text->attributes(offset, &start, &end).isEmpty());
        // Every offset must report one run over the whole value; for "24/12/2026" that is (0, 10)
        // at each offset from 0 to 10.
        QCOMPARE(std::pair(start, end), std::pair(0, int(value.size())));
    }
}

void TestFieldAccessible::textAroundAnOffset_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    // Selects which of the three text queries is asked.
    QTest::addColumn<char>("side"); // b(efore), a(t), f (after)
    QTest::addColumn<QString>("heard");
    QTest::addColumn<int>("start");
    const QString sentences = QStringLiteral("Take 1. Then 2.");
    const QString word = QStringLiteral("Metformin");
    // At the end of the text, where the caret stands after typing: Qt's own search loops there.
    QTest::addRow("sentence at the end") << sentences << 15 << int(QAccessible::SentenceBoundary) << 'a' << "Then 2."
                                         << 8;
    QTest::addRow("word at the end") << word << 9 << int(QAccessible::WordBoundary) << 'a' << "Metformin" << 0;
    // At the very end there is no character, so the answer is an empty text whose range is (9, 9).
    QTest::addRow("character at the end") << word << 9 << int(QAccessible::CharBoundary) << 'a' << "" << 9;
    QTest::addRow("line at the end") << word << 9 << int(QAccessible::LineBoundary) << 'a' << "Metformin" << 0;
    QTest::addRow("sentence before the end")
        << sentences << 15 << int(QAccessible::SentenceBoundary) << 'b' << "Then 2." << 8;
    // Offset 10 lies in the last sentence, so nothing follows it: an empty text at the end, range
    // (15, 15).
    QTest::addRow("sentence after the last")
        << sentences << 10 << int(QAccessible::SentenceBoundary) << 'f' << "" << 15;
    QTest::addRow("word after the last") << word << 3 << int(QAccessible::WordBoundary) << 'f' << "" << 9;
    // Offset 1 lies in "Take"; the next word unit is the blank, at (4, 5).
    QTest::addRow("word after a word") << QStringLiteral("Take 1") << 1 << int(QAccessible::WordBoundary) << 'f' << " "
                                       << 4;
    QTest::addRow("sentence after the first")
        << sentences << 2 << int(QAccessible::SentenceBoundary) << 'f' << "Then 2." << 8;
    QTest::addRow("word with a blank after")
        << QStringLiteral("Aspirin ") << 8 << int(QAccessible::WordBoundary) << 'a' << " " << 7;
    // Offset -2 asks for the unit at the caret; setText leaves the caret after the last character,
    // so the whole word (0, 9) is heard.
    QTest::addRow("the caret's word") << word << -2 << int(QAccessible::WordBoundary) << 'a' << "Metformin" << 0;
}

void TestFieldAccessible::textAroundAnOffset()
{
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(char, side);
    QFETCH(QString, heard);
    QFETCH(int, start);
    FilteredLineEdit box;
    box.setText(value);
    QAccessibleTextInterface* text = textOf(box);
    QVERIFY(text);
    // The data column holds a plain int, which is turned back into the boundary enum here.
    const auto type = QAccessible::TextBoundaryType(boundary);
    int from = -1, to = -1;
    const QString said = side == 'a'   ? text->textAtOffset(offset, type, &from, &to)
                         : side == 'b' ? text->textBeforeOffset(offset, type, &from, &to)
                                       : text->textAfterOffset(offset, type, &from, &to);
    QCOMPARE(said, heard);
    // The expected range is built from the start and the length of the heard text; for "Then 2."
    // at 8 it is (8, 15).
    QCOMPARE(std::pair(from, to), std::pair(start, start + int(heard.size())));
}

DOSEWICK_TEST_MAIN(TestFieldAccessible)
#include "test_field_accessible.moc"
