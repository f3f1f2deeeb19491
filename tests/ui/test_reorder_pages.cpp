// The re-order list on paper, read back from the PDF as a pharmacist's software would read it.
#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "platform/qt_desktop.h"
#include "test_data_folder.h"
#include "test_main.h"
#include "ui/reorder/reorder_pages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace dosewick;

namespace {

// Writes a care home of six persons into a test data folder, builds its re-order list as of the
// fixed date `today`, and renders that list to PDF bytes. The poppler tools then read the PDF
// back: pdfinfo counts the pages and pdftotext gives each page's text in its layout. The test
// checks every page for the heading, page number and column headings, and finds every CSV row on
// paper in order. A second test checks only the page size and orientation chosen for a locale.
// `today` dates the manifest rows and is passed to the list builder, so "days ago" agree between
// the two.
const QDate today(2024, 3, 1);

// Six persons, four pharmacies (one of them nobody's), full tables, a weekly dose, a name far
// longer than its column, an unreadable manifest and an accent.
void writeCareHome(TestDataFolder& data)
{
    // Persons and pharmacies match by index: Dan Moss, the fourth, has an empty pharmacy, and
    // Boots and Apex Chemist each serve two persons.
    const QStringList persons = {QStringLiteral("Ann Smith"), QStringLiteral("Bob Jones"), QStringLiteral("Cara Lee"),
                                 QStringLiteral("Dan Moss"),  QStringLiteral("Eve Hart"),  QStringLiteral("Fay Wong")};
    const QStringList pharmacies = {QStringLiteral("Boots"),
                                    QStringLiteral("Apex Chemist"),
                                    QStringLiteral("Hillside Pharmacy and Dispensary"),
                                    QString(),
                                    QStringLiteral("Boots"),
                                    QStringLiteral("Apex Chemist")};
    QByteArray list;
    for (int p = 0; p < persons.size(); ++p) {
        const QString& person = persons.at(p);
        list += person.toLatin1() + "\r\n";
        QDir(data.dir.path()).mkdir(person);
        // Each person's settings get an NHS field of 100 plus the index, so Cara Lee gets "NHS
        // 102", and the pharmacy name as the first field of the last line.
        data.write(person + QStringLiteral("/settings.qdx"),
                   QStringLiteral("\r\n%1,01/02/1940,NHS %2,AB1\r\n0\r\nDr Hill,Hill Surgery,,,,\r\n%3,,0123,,\r\n")
                       .arg(person)
                       .arg(100 + p)
                       .arg(pharmacies.at(p))
                       .toLatin1());
        QByteArray manifest = " Medication Manifest for," + person.toLatin1() + ",,\r\n";
        // Cara Lee, index 2, gets one line with far more fields than a medication row has; that is
        // the unreadable manifest.
        if (p == 2) {
            manifest += "Broken,1,2,3,4,5,6,7,8,9,10,11,12\r\n";
        } else {
            // Twenty rows per person. Row r is dated r days before `today`, so row 3 reads
            // 27/02/2024, 2024 being a leap year. Its third field is 10 plus r.
            for (int r = 0; r < 20; ++r) {
                QString medication = QStringLiteral("Medicine%1%2").arg(p).arg(r);
                QString dose = QStringLiteral("2");
                if (r == 0)
                    medication = QStringLiteral("Extraordinarilylongmedicationnamethatneverendsatall fine");
                // 0.142857 a day is about one dose in seven days; the last check expects "1 a
                // week" on paper.
                if (r == 1)
                    dose = QStringLiteral("0.142857");
                // The two-argument arg fills %1 and %2 at once; the chained calls then fill %3 and
                // %4. So Bob Jones's row 5 becomes "Medicine15,10mg,25/02/2024,15,2, , , ,7,,".
                manifest += QStringLiteral("%1,10mg,%2,%3,%4, , , ,7,,\r\n")
                                .arg(medication, today.addDays(-r).toString(QStringLiteral("dd/MM/yyyy")))
                                .arg(10 + r)
                                .arg(dose)
                                .toLatin1();
            }
        }
        data.write(person + QStringLiteral("/medics.qdx"), manifest);
    }
    // userlist.qdx lists the persons one per CRLF line, in the same order as their folders.
    data.write(QStringLiteral("userlist.qdx"), list);
}

// The text of each page of a PDF, in its layout.
QStringList pageTexts(const QString& pdf, int pages)
{
    QStringList texts;
    for (int p = 1; p <= pages; ++p) {
        QProcess reader;
        // pdftotext is run once per page, with -f and -l both set to that page, and writes to
        // standard output. -layout keeps a table row's cells on one text line. Pages are counted
        // from 1; a failed run gives an empty text for that page.
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(p),
                                                   QStringLiteral("-l"), QString::number(p), pdf, QStringLiteral("-")});
        reader.waitForFinished();
        texts.append(QString::fromUtf8(reader.readAllStandardOutput()));
    }
    return texts;
}

// The records of a CSV text: fields split at commas outside quotes, "" inside quotes as one quote.
QList<QStringList> csvRecords(const QString& csv)
{
    // Parsing starts with one empty record. A newline outside quotes closes both the field and the
    // record, and a CR outside quotes is dropped. So `a,"b""c"` followed by CRLF gives the record
    // [a, b"c]. The empty record left after the final newline is removed.
    QList<QStringList> records{{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (quoted && c == u'"' && i + 1 < csv.size() && csv.at(i + 1) == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u',') {
            records.last().append(std::exchange(field, {}));
        } else if (!quoted && c == u'\n') {
            records.last().append(std::exchange(field, {}));
            records.append(QStringList());
        } else if (quoted || c != u'\r') {
            field += c;
        }
    }
    if (records.last().isEmpty())
        records.removeLast();
    return records;
}

int pageCount(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    // 0 when pdfinfo prints no "Pages:" line, for example when the tool could not be run.
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

} // namespace

class TestReorderPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageHoldsTheWholeTable();
    void paperFollowsTheLocale_data();
    void paperFollowsTheLocale();
};

void TestReorderPages::everyPageHoldsTheWholeTable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    TestDataFolder data;
    writeCareHome(data);
    const ReorderList list =
        buildReorderList(data.dir.path(), {.today = today, .includeGreen = true, .pattern = DatePattern::DayFirst});
    const QByteArray pdf = pdfFileBytes(reorderListPrintout(list));
    QVERIFY(pdf.startsWith("%PDF"));
    data.write(QStringLiteral("list.pdf"), pdf);
    const QString path = data.dir.filePath(QStringLiteral("list.pdf"));
    const int pages = pageCount(path);
    // More pages than pharmacy groups means at least one group's table runs onto a second page, so
    // the repeat of the heading is tested.
    QVERIFY2(pages > static_cast<int>(list.groups.size()), "each pharmacy's table runs over more than one page");
    const QStringList texts = pageTexts(path, pages);

    const QString heading = reorderListHeading(list, DatePattern::DayFirst);
    int continued = 0;
    for (int p = 0; p < pages; ++p) {
        const QString& text = texts.at(p);
        QVERIFY2(text.contains(heading), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("page %1 of %2").arg(p + 1).arg(pages)), qPrintable(text));
        // Headings are checked word by word, since a multi-word heading can wrap inside its
        // column.
        for (const QString& title : reorderColumnHeadings())
            for (const QString& word : title.split(u' '))
                QVERIFY2(text.contains(word), qPrintable(QStringLiteral("page %1 lacks %2").arg(p + 1).arg(title)));
        continued += text.contains(QStringLiteral("(continued)")) ? 1 : 0;
        // Searchable as typed: no "fi" drawn as one ligature glyph.
        QVERIFY(!text.contains(QChar(0xFB01)));
    }
    // Only a group's later pages say "(continued)", so with 3 groups on 7 pages, 4 pages must say
    // it.
    QCOMPARE(continued, pages - static_cast<int>(list.groups.size()));

    for (const PharmacyGroup& group : list.groups)
        for (const ReorderEntry& entry : group.entries)
            if (entry.isProblem())
                QVERIFY2(texts.join(u'\n').contains(entry.problem.left(30)), qPrintable(entry.problem));

    // Every row of the CSV, in its order, is on paper with the same To Order, on the row's first
    // line and beside its Re-order By.
    const QString all = texts.join(u'\n');
    const QList<QStringList> records = csvRecords(QString::fromUtf8(reorderListCsv(list)).mid(1));
    const QStringList header = records.first();
    const qsizetype medication = header.indexOf(QStringLiteral("Medication"));
    const qsizetype toOrder = header.indexOf(QStringLiteral("To Order"));
    const qsizetype reorderBy = header.indexOf(QStringLiteral("Re-order By"));
    qsizetype from = 0;
    int compared = 0;
    // The first record is the CSV header; it gives the column positions looked up above.
    for (const QStringList& record : records.mid(1)) {
        if (record.at(toOrder).isEmpty())
            continue; // a line that could not be read, checked above
        // Only the medication's first 12 characters are matched, because a long name wraps in its
        // column. The To Order value must follow after whitespace, then either the Re-order By
        // date or the line's end; MultilineOption lets $ match at every line end.
        const QRegularExpression line(QStringLiteral("%1.*\\s%2(\\s+%3|\\s*$)")
                                          .arg(QRegularExpression::escape(record.at(medication).left(12)),
                                               QRegularExpression::escape(record.at(toOrder)),
                                               QRegularExpression::escape(record.at(reorderBy))),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch found = line.match(all, from);
        QVERIFY2(found.hasMatch(), qPrintable(record.join(u',')));
        // Each search starts where the previous match ended, so the rows must appear on paper in
        // CSV order.
        from = found.capturedEnd();
        ++compared;
    }
    // Total rows carry a To Order too, so more records are compared than there are entries.
    QVERIFY(compared > list.entryCount()); // the totals as well
    QVERIFY(all.contains(QStringLiteral("1 a week")));
    QVERIFY(all.contains(QStringLiteral("fine")));
}

void TestReorderPages::paperFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("size");
    // The page size id is stored as an int, and the page layout's id is cast to int for the
    // comparison. Only the United States gets Letter; the two European locales get A4.
    QTest::addRow("United States") << "en_US" << int(QPageSize::Letter);
    QTest::addRow("United Kingdom") << "en_GB" << int(QPageSize::A4);
    QTest::addRow("Germany") << "de_DE" << int(QPageSize::A4);
}

void TestReorderPages::paperFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(int, size);
    const QPageLayout layout = reorderPageLayout(QLocale(locale));
    QCOMPARE(int(layout.pageSize().id()), size);
    // Whatever the paper, the re-order pages are landscape.
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
}

DOSEWICK_TEST_MAIN(TestReorderPages)
#include "test_reorder_pages.moc"
