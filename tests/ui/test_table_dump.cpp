/*
 * Drives the main window through one scripted session for each date pattern and turns the table's
 * visible and accessible state into text lines after every step. dump reads every header, each
 * editable cell, each row's Label4 label and the window's modified flag into a list whose length
 * is fixed by constants. Recorder keeps the previous list and adds to its record only a step
 * heading and the lines that changed. typeInto feeds a cell one character at a time so each
 * keystroke is its own step. At the end the record is either written to the fixture folder or
 * compared line by line with the stored file, failing at the first difference.
 */
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "table_fixture.h"
#include "test_main.h"
#include "ui/main/main_texts.h"
#include "ui/widgets/filtered_line_edit.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace dosewick;

namespace HeaderLabel = MainTexts::HeaderLabel;

// Everything the table shows a user or a screen reader, cell by cell, after every step of a session
// that runs each table operation; the lines are compared with a record taken from the program as it
// was before its cells were updated once per operation. Only what a step changed is recorded, after
// the first step's whole table. DOSEWICK_WRITE_DUMPS=1 writes the record anew.
class TestTableDump : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameTableAfterEveryStep_data();
    void sameTableAfterEveryStep();
};

namespace {

// Names a colour by the first of five application palette roles it equals, checked in list order,
// so a record reads "base" rather than a hex code; if two roles share a colour, the earlier name
// wins, and any other colour falls back to QColor::name's #rrggbb form.
QString colourName(const QColor& colour)
{
    const QPalette& standard = QApplication::palette();
    for (const auto& [role, name] :
         {std::pair{QPalette::Base, "base"}, std::pair{QPalette::Text, "text"}, std::pair{QPalette::Button, "button"},
          std::pair{QPalette::Window, "window"}, std::pair{QPalette::WindowText, "windowtext"}})
        if (standard.color(role) == colour)
            return QLatin1String(name);
    return colour.name();
}

QString widgetLine(const QWidget& widget, QPalette::ColorRole back, QPalette::ColorRole fore, const QString& text)
{
    // A line reads object name, quoted text, background/foreground names, " bold" only when the
    // font is bold, then the accessible name and description in brackets; a bold header with no
    // accessible texts ends in " bold [] []".
    return QStringLiteral("%1 '%2' %3/%4%5 [%6] [%7]")
        .arg(widget.objectName(), text, colourName(widget.palette().color(back)),
             colourName(widget.palette().color(fore)), widget.font().bold() ? QStringLiteral(" bold") : QString(),
             widget.accessibleName(), widget.accessibleDescription());
}

// One line per header, cell and Rem. Qty label, and the window's changed flag.
QStringList dump(const MainWindowFixture& f)
{
    QStringList lines;
    for (int i = 0; i < HeaderLabel::Count; ++i) {
        const QLabel& header = *f.header(i);
        lines << widgetLine(header, QPalette::Window, QPalette::WindowText, header.text());
    }
    // Rows run from 0 to MaxRowIndex inclusive, and within a row only the editable columns are
    // read as FilteredLineEdit; the Label4 widget is looked up by its cell name as a QLabel, so it
    // is read separately.
    for (int r = 0; r <= MaxRowIndex; ++r) {
        for (int c = 0; c < EditableColumnCount; ++c) {
            const FilteredLineEdit& cell = *f.cell(r, Column(c));
            lines << widgetLine(cell, QPalette::Base, QPalette::Text, cell.text());
        }
        const auto& label = *f.window->findChild<QLabel*>(cellObjectName(r, Column::Label4));
        lines << widgetLine(label, QPalette::Window, QPalette::WindowText, label.text());
    }
    lines << QStringLiteral("changed %1").arg(f.window->isWindowModified());
    return lines;
}

// Holds the fixture by reference, so the fixture must outlive it; record is the growing output and
// last is the previous full dump.
struct Recorder
{
    const MainWindowFixture& f;
    QStringList record;
    QStringList last;

    // On the first call last is empty, so every line is written under the heading. Later calls
    // compare position by position with the previous dump, which is safe because dump always
    // yields the same number of lines, and write only those that differ; a step that changes
    // nothing leaves just its "== name" heading.
    void step(const QString& name)
    {
        const QStringList now = dump(f);
        record << QStringLiteral("== ") + name;
        for (int i = 0; i < now.size(); ++i)
            if (last.isEmpty() || now.at(i) != last.at(i))
                record << now.at(i);
        last = now;
    }
};

// Selecting all first makes the first keystroke replace the cell's text. Each character is then
// sent and recorded on its own, and Tab leaves the cell so that what leaving does is a separate
// step: "45" gives "typed 4 into …", "typed 5 into …", then "left …".
void typeInto(FilteredLineEdit* cell, const QString& text, Recorder& recorder)
{
    cell->setFocus();
    cell->selectAll();
    for (const QChar ch : text) {
        QTest::keyClicks(cell, QString(ch));
        recorder.step(QStringLiteral("typed %1 into %2").arg(ch).arg(cell->objectName()));
    }
    QTest::keyClick(cell, Qt::Key_Tab);
    recorder.step(QStringLiteral("left %1").arg(cell->objectName()));
}

} // namespace

// Each row has its own record file, named from its data tag, and types the same day in that
// pattern's order.
void TestTableDump::sameTableAfterEveryStep_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("date"); // 05/03/2024 as the pattern writes it
    QTest::addRow("day first") << int(DatePattern::DayFirst) << "05/03/2024";
    QTest::addRow("month first") << int(DatePattern::MonthFirst) << "03/05/2024";
}

void TestTableDump::sameTableAfterEveryStep()
{
    QFETCH(int, pattern);
    QFETCH(QString, date);
    MainWindowFixture f(
        QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Bob Brown"), QStringLiteral("Carl Green")});
    f.write(QStringLiteral("Ann Smith/medics.qdx"), annSmithManifest(annMoreRows));
    f.write(QStringLiteral("Bob Brown/medics.qdx"), bobManifest);
    f.build(nullptr, DatePattern(pattern));
    f.window->setSettingsOpener([] {});
    f.open(false);
    Recorder recorder{f, {}, {}};
    recorder.step(QStringLiteral("opened"));

    f.select(1);
    recorder.step(QStringLiteral("Ann chosen"));
    typeInto(f.cell(2, Column::Date1), date, recorder);
    typeInto(f.cell(1, Column::qty), QStringLiteral("45"), recorder);
    typeInto(f.cell(4, Column::medname), QStringLiteral("Folic"), recorder);
    typeInto(f.cell(4, Column::Date1), date, recorder);

    // The answer is scripted before the double-click that raises the question; the step names
    // record Yes as an insert and No as a delete.
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::Yes);
    QTest::mouseDClick(f.cell(1, Column::medname), Qt::LeftButton);
    recorder.step(QStringLiteral("row inserted at 2"));
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::No);
    QTest::mouseDClick(f.cell(3, Column::medname), Qt::LeftButton);
    recorder.step(QStringLiteral("row 4 deleted"));

    {
        // The callback runs inside the dialog the double-click opens, types 56 into whatever has
        // focus and presses Command1_0; opened() equal to 1 shows exactly one dialog appeared, and
        // the block closes the driver before the step is recorded.
        ModalDriver<QDialog> driver([](QDialog& dialog) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("56"));
            childOf<QPushButton>(dialog, "Command1_0")->click();
        });
        QTest::mouseDClick(f.cell(0, Column::qty), Qt::LeftButton);
        QCOMPARE(driver.opened(), 1);
    }
    recorder.step(QStringLiteral("quantity dialog"));

    // A fixed today makes the filled audit dates the same on every run, so the record does not
    // drift.
    f.desktop.setToday(QDate(2024, 3, 11));
    {
        ModalDriver<QDialog> driver([](QDialog& dialog) {
            childOf<QLineEdit>(dialog, "Text2_0")->setText(QStringLiteral("2"));
            childOf<QLineEdit>(dialog, "Text2_1")->setText(QStringLiteral("3"));
            QTest::keyClick(childOf<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
        });
        QTest::mouseDClick(f.header(HeaderLabel::AuditDate), Qt::LeftButton);
        QCOMPARE(driver.opened(), 1);
    }
    recorder.step(QStringLiteral("audit dates filled"));

    QTest::mouseDClick(f.header(HeaderLabel::Quantity), Qt::LeftButton);
    recorder.step(QStringLiteral("view on"));
    f.desktop.expectQuestion(MainTexts::InsertOrDeleteRow, Answer::Yes);
    QTest::mouseDClick(f.cell(0, Column::medname), Qt::LeftButton);
    recorder.step(QStringLiteral("row inserted at 1 with the view on"));
    QTest::mouseDClick(f.header(HeaderLabel::Quantity), Qt::LeftButton);
    recorder.step(QStringLiteral("view off"));

    // Answering No gives up Ann's edits, so the later "Ann chosen again" step shows her as stored
    // rather than as edited.
    f.desktop.expectQuestion(MainTexts::SwitchQuestion, Answer::No);
    f.select(2);
    recorder.step(QStringLiteral("Bob chosen, Ann's changes given up"));
    f.desktop.expectQuestion(MainTexts::ClearAllQuestion, Answer::Yes);
    f.click(QStringLiteral("Command1_4"));
    recorder.step(QStringLiteral("cleared")); // a change of nothing that could be saved
    f.select(3);
    recorder.step(QStringLiteral("Carl chosen, who has no manifest"));
    f.select(1);
    recorder.step(QStringLiteral("Ann chosen again"));
    // Fails if any scripted question was never asked, so a step that silently skipped its question
    // is caught.
    QVERIFY(f.desktop.allQuestionsAsked());

    // The data tag with spaces turned to underscores names the file, e.g.
    // "table_dump/day_first.txt".
    const QString name =
        QStringLiteral("table_dump/%1.txt").arg(QLatin1String(QTest::currentDataTag())).replace(u' ', u'_');
    const QByteArray got = recorder.record.join(u'\n').toUtf8() + '\n';
    // Writing mode stores the record and returns without comparing.
    if (qEnvironmentVariableIsSet("DOSEWICK_WRITE_DUMPS")) {
        QVERIFY(testing::putFile(QStringLiteral(DOSEWICK_FIXTURES "/") + name, got));
        return;
    }
    const QStringList want = QString::fromUtf8(testing::fixture(name)).split(u'\n');
    const QStringList have = QString::fromUtf8(got).split(u'\n');
    // The first line that differs, with the step it belongs to, says more than two whole records.
    QString step;
    // Runs to the longer list; QStringList::value gives an empty string past the end, so a missing
    // or extra line shows as a difference against an empty one. step follows the last heading seen
    // in the new record, and i + 1 turns the index into a one-based line number.
    for (qsizetype i = 0; i < std::max(want.size(), have.size()); ++i) {
        const QString w = want.value(i), h = have.value(i);
        if (h.startsWith(QStringLiteral("== ")))
            step = h;
        if (w != h)
            QFAIL(qPrintable(QStringLiteral("%1, line %2:\n want %3\n have %4").arg(step).arg(i + 1).arg(w, h)));
    }
}

DOSEWICK_TEST_MAIN(TestTableDump)
#include "test_table_dump.moc"
