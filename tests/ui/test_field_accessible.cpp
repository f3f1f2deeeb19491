#include "ui/widgets/filtered_line_edit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace dosewick;

namespace {

// A window whose first box, the start, has the focus, with the boxes under test after it on the Tab path.
struct TabFixture
{
    QWidget window;
    QWidget* start = nullptr;

    explicit TabFixture(const QList<QLineEdit*>& boxes)
    {
        auto* layout = new QVBoxLayout(&window);
        start = new QLineEdit(QStringLiteral("start"), &window);
        layout->addWidget(start);
        for (QLineEdit* box : boxes) {
            box->setParent(&window);
            layout->addWidget(box);
        }
        start->setFocus(Qt::OtherFocusReason);
        window.show();
        window.activateWindow();
    }
};

} // namespace

class TestFieldAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstFocusMovesNoCaret_data();
    void firstFocusMovesNoCaret();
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
    QLineEdit* box = readerBox ? new FilteredLineEdit : new QLineEdit;
    TabFixture f({box});
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QSignalSpy caret(box, &QLineEdit::cursorPositionChanged);
    QSignalSpy edited(box, &QLineEdit::textChanged);
    QTest::keyClick(f.start, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    QCOMPARE(!caret.isEmpty(), caretMoves);
    // Nothing a window counts as a change.
    QVERIFY(edited.isEmpty());
    QVERIFY(!box->isModified());
}

QTEST_MAIN(TestFieldAccessible)
#include "test_field_accessible.moc"
