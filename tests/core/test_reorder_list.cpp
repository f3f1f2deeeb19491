/*
 * Tests the building of a re-order list from a data folder of per-person manifests and details
 * files: each row's urgency, the amount to order up to an end date, grouping by pharmacy, and a
 * line saying why a person or row could not be listed. Most tests write a small folder through
 * Folder, whose add keeps the name list in step with the people written, then call build and
 * compare a compact summary string. Others read a fixture folder that is part of the build.
 * Further tests check the text, CSV and cell forms of the list. One test checks that RedCounter
 * reads a manifest again only after a change it can see, a new day or a new name list.
 */
#include "core/red_count.h"
#include "core/reorder_list.h"
#include "core/reorder_list_text.h"
#include "core/reorder_texts.h"
#include "fault_tools.h"
#include "fixture_support.h"
#include "test_data_folder.h"
#include "test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>

using namespace dosewick;
using namespace dosewick::testing;

namespace {

// Fixed so no result depends on the clock; the list's default end, 28 days on, is 29/03/2024 as
// the fixture text shows, and 29 February 2024 lies between several audit dates and today.
const QDate today(2024, 3, 1);
const QString fixtureFolder = QStringLiteral(DOSEWICK_FIXTURES "/reorder");

// A data folder written by the test, its dates in the pattern under test.
struct Folder
{
    // The folder the list is built from; write and read take paths relative to it, such as name +
    // "/medics.qdx".
    TestDataFolder data;
    // Used both to write every audit date and by build, so file and reader agree unless a test
    // writes a date some other way.
    DatePattern pattern = DatePattern::DayFirst;
    // Everyone added so far, in order; add rewrites the whole name list from it, so after the last
    // add all of them are listed.
    QStringList names;

    QString date(QDate d) const { return dateText(d, pattern); }
    // Fields in file order from Medication to Other; the audit date is today unless given.
    QString row(const QString& medication, const QString& qty, const QString& am, const QString& pm = {},
                const QString& other = {}, QDate audit = today) const
    {
        // Eleven fields: the second, the strength, is left empty and the 7 is the Lead Days.
        // Example: row("M", "30", "2") gives M,,01/03/2024,30,2,, , ,7,, in day-first order.
        return QStringLiteral("%1,,%2,%3,%4,%5, , ,7,,%6").arg(medication, date(audit), qty, am, pm, other);
    }
    // A person; no details file when `pharmacy` is null.
    void add(const QString& name, const QString& pharmacy, const QStringList& rows)
    {
        names.append(name);
        // The person's own folder, which the manifest and details file go into.
        QDir(data.dir.path()).mkdir(name);
        // A null pharmacy writes no details file at all; otherwise the name goes on the file's
        // second line and the pharmacy's fields, name first, on its fifth.
        if (!pharmacy.isNull())
            data.write(name + QStringLiteral("/settings.qdx"),
                       (QStringLiteral("\r\n%1,,,\r\n0\r\n,,,,,\r\n%2,,,,\r\n").arg(name, pharmacy)).toLatin1());
        // The heading line names the person; each row follows with a CRLF ending, and the whole is
        // stored as Latin-1.
        QString manifest = QStringLiteral(" Medication Manifest for,%1,,\r\n").arg(name);
        for (const QString& line : rows)
            manifest += line + QStringLiteral("\r\n");
        data.write(name + QStringLiteral("/medics.qdx"), manifest.toLatin1());
        // Rewritten on every add, so the name list always holds every person added so far, one per
        // CRLF-ended line.
        data.write(QStringLiteral("userlist.qdx"),
                   (names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // Builds with the fixed today and the folder's own pattern; unsaved is a table on screen that
    // takes the place of that person's saved manifest.
    ReorderList build(bool includeGreen = false, const std::optional<ShownManifest>& unsaved = std::nullopt) const
    {
        return buildReorderList(data.dir.path(), {.today = today, .includeGreen = includeGreen, .pattern = pattern},
                                unsaved);
    }
};

// Every entry as "person/medication/urgency/to order", groups separated by "|" and headed by name.
QString summary(const ReorderList& list)
{
    QStringList groups;
    for (const PharmacyGroup& group : list.groups) {
        // A group without a pharmacy is headed "-"; a problem line shows only the person, so tests
        // check its wording separately.
        QStringList lines = {group.hasPharmacy() ? group.name : QStringLiteral("-")};
        for (const ReorderEntry& e : group.entries)
            lines.append(e.isProblem() ? e.person + QStringLiteral("/problem")
                                       : QStringLiteral("%1/%2/%3/%4")
                                             .arg(e.person, e.medication)
                                             .arg(static_cast<int>(e.urgency))
                                             .arg(e.toOrder));
        groups.append(lines.join(u' '));
    }
    return groups.join(QStringLiteral(" | "));
}

// Paths and contents of every file under a folder.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included and subfolders walked, so a file written or changed anywhere under
    // the folder changes the map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, fileBytes(path));
    }
    return files;
}

} // namespace

// Lets DatePattern be a column type of the data-driven tests below.
Q_DECLARE_METATYPE(dosewick::DatePattern)

class TestReorderList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureListAsText();
    void fixtureWithGreenRows();
    void nothingIsWritten();
    void inclusionByUrgency_data();
    void inclusionByUrgency();
    void quantityToOrder_data();
    void quantityToOrder();
    void groupsByPharmacyMostUrgentFirst();
    void unreadableFilesGiveALineAndTheRestGoesOn();
    void datesFollowThePattern_data();
    void datesFollowThePattern();
    void unsavedTableIsListedAndMarked();
    void missingOrUnreadableNameList();
    void nothingLeftOutUnsaid_data();
    void nothingLeftOutUnsaid();
    void missingDataFolderIsNoAllClear();
    void pharmacistCanAct_data();
    void pharmacistCanAct();
    void totalsFollowThePersonsLines();
    void csvCellsNeverRunAsFormulas();
    void redCountReadsOnlyWhatChanged();
    void csvReadBackByACsvReader();
};

void TestReorderList::fixtureListAsText()
{
    // With no until given the list runs 28 days, to 29/03/2024 as its heading shows. Example:
    // Paracetamol at 3 a day needs 84 over that span, less the 10 left, so 74 to order.
    const ReorderList list = buildReorderList(fixtureFolder, {.today = today});
    // Red are Paracetamol, Ramipril and Inhaler; the five entries are the five medication lines,
    // and Cara's problem line is not among them.
    QCOMPARE(list.redCount, 3);
    QCOMPARE(list.entryCount(), 5);
    QCOMPARE(reorderListText(list, DatePattern::DayFirst),
             QStringLiteral("Re-order List of 01/03/2024, enough to last until 29/03/2024\n"
                            "\n"
                            "Apex Chemist, Tel. 0300 000\n"
                            "- Cara Lee: The manifest could not be read: Row line 1 has more than 11 fields\n"
                            "\n"
                            "Boots, Tel. 01234 567890, boots@example.com\n"
                            "- Ann Smith (born 01/02/1940): Paracetamol 500mg: To Order 74, Re-order By 25/02/2024 "
                            "(Red: order now), Last Date 04/03/2024, Days Left 3, Rem. Qty 10, Daily Dose 3\n"
                            "- Ann Smith (born 01/02/1940): Ramipril 5mg: To Order 26, Re-order By 08/03/2024 "
                            "(Red: order now), Last Date 16/03/2024, Days Left 15, Rem. Qty 30, Daily Dose 2\n"
                            "- Bob Jones (born 01/02/1940): Warfarin 1mg: To Order 25, Re-order By 08/03/2024 "
                            "(Amber: order soon), Last Date 16/03/2024, Days Left 15, Rem. Qty 31, Daily Dose 2\n"
                            "- Ann Smith (born 01/02/1940): Metformin 500mg: To Order 16, Re-order By 13/03/2024 "
                            "(Amber: order soon), Last Date 21/03/2024, Days Left 20, Rem. Qty 40, Daily Dose 2\n"
                            "\n"
                            "No pharmacy given\n"
                            "- Dan Moss: Inhaler: To Order 15, Re-order By 01/03/2024 (Red: order now), "
                            "Last Date 09/03/2024, Days Left 8, Rem. Qty 6, Daily Dose 0.75\n"));
}

void TestReorderList::fixtureWithGreenRows()
{
    // Until 30/04 is 60 days on, so Ramipril at 2 a day needs 120 less its 30, giving 90. Ann's
    // Aspirin and Eve's Vitamin D are green and listed only because includeGreen is set; the red
    // count stays 3 whatever the until date.
    const ReorderList list =
        buildReorderList(fixtureFolder, {.today = today, .until = QDate(2024, 4, 30), .includeGreen = true});
    QCOMPARE(list.redCount, 3);
    QCOMPARE(summary(list), QStringLiteral("Apex Chemist Cara Lee/problem | "
                                           "Boots Ann Smith/Paracetamol/0/170 Ann Smith/Ramipril/0/90 "
                                           "Bob Jones/Warfarin/1/89 Ann Smith/Metformin/1/80 Ann Smith/Aspirin/2/60 | "
                                           "- Dan Moss/Inhaler/0/39 Eve Hart/Vitamin D/2/0"));
}

void TestReorderList::nothingIsWritten()
{
    // Taken before and after a build that includes green rows, so reading the whole fixture must
    // leave every path and byte as it was.
    const QMap<QString, QByteArray> before = snapshot(fixtureFolder);
    buildReorderList(fixtureFolder, {.today = today, .includeGreen = true});
    QCOMPARE(snapshot(fixtureFolder), before);
}

void TestReorderList::inclusionByUrgency_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("am");
    QTest::addColumn<bool>("includeGreen");
    QTest::addColumn<QString>("listed"); // the summary, empty when nothing is listed

    // Each row orders 2 a day over 28 days, a need of 56. Stock of 30 is red with 26 to order and
    // 40 is amber with 16. Stock of 31 lasts 15.5 days, half a day past the red case, so it is
    // amber with 25. Stock of 60 covers the need and is green with 0.
    QTest::addRow("red") << "30"
                         << "2" << false << "- P/M/0/26";
    QTest::addRow("amber") << "40"
                           << "2" << false << "- P/M/1/16";
    QTest::addRow("half a day past red is amber") << "31"
                                                  << "2" << false << "- P/M/1/25";
    QTest::addRow("green left out") << "60"
                                    << "2" << false << "";
    QTest::addRow("green asked for") << "60"
                                     << "2" << true << "- P/M/2/0";
    // Without a daily dose the row is still red, but no amount to order is worked out.
    QTest::addRow("no dose: red, nothing to order") << "30"
                                                    << "" << false << "- P/M/0/0";
}

void TestReorderList::inclusionByUrgency()
{
    QFETCH(QString, qty);
    QFETCH(QString, am);
    QFETCH(bool, includeGreen);
    QFETCH(QString, listed);

    Folder folder;
    // P has no details file, so the row lands in the "-" group.
    folder.add(QStringLiteral("P"), {}, {folder.row(QStringLiteral("M"), qty, am)});
    QCOMPARE(summary(folder.build(includeGreen)), listed);
}

void TestReorderList::quantityToOrder_data()
{
    QTest::addColumn<double>("dose");
    QTest::addColumn<double>("remaining");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("expected");

    // Each row is dose times days, less the stock, never below zero and rounded up: 1.5 × 28 = 42
    // less 10.5 is 31.5, so 32. In floating point, 0.1 + 0.2 times 10 is a hair above 3, and that
    // excess must not round up to 4.
    QTest::addRow("whole doses") << 2.0 << 30.0 << 28 << 26.0;
    QTest::addRow("half a unit is rounded up") << 1.5 << 10.5 << 28 << 32.0;
    QTest::addRow("0.1 + 0.2 a day for ten days is 3, not 4") << (0.1 + 0.2) << 0.0 << 10 << 3.0;
    QTest::addRow("a third a day") << (1.0 / 3) << 0.0 << 30 << 10.0;
    QTest::addRow("zero dose") << 0.0 << 5.0 << 28 << 0.0;
    QTest::addRow("negative dose") << -1.0 << 5.0 << 28 << 0.0;
    QTest::addRow("exactly enough") << 2.0 << 56.0 << 28 << 0.0;
    QTest::addRow("more than enough") << 2.0 << 100.0 << 28 << 0.0;
    // Stock below zero counts as zero: 2 × 28 = 56 to order, not 62.
    QTest::addRow("stock below zero counts as none") << 2.0 << -6.0 << 28 << 56.0;
    QTest::addRow("until in the past") << 2.0 << 0.0 << -3 << 0.0;
}

void TestReorderList::quantityToOrder()
{
    QFETCH(double, dose);
    QFETCH(double, remaining);
    QFETCH(int, days);
    QFETCH(double, expected);
    // The span is given as two dates, so a negative days puts the until date before today.
    QCOMPARE(dosewick::quantityToOrder(dose, remaining, today, today.addDays(days)), expected);
}

void TestReorderList::groupsByPharmacyMostUrgentFirst()
{
    Folder folder;
    // Lead Days 7: 30 units at 2 a day is red (re-order 08/03), 20 red (03/03), 40 amber (13/03).
    folder.add(QStringLiteral("Zoe"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("Z1"), QStringLiteral("40"), QStringLiteral("2")),
                folder.row(QStringLiteral("Z2"), QStringLiteral("30"), QStringLiteral("2"))});
    folder.add(QStringLiteral("Amy"), QString(),
               {folder.row(QStringLiteral("A1"), QStringLiteral("30"), QStringLiteral("2"))});
    // In capitals and padded with spaces, Ben's pharmacy still joins Zoe's group, which keeps her
    // spelling "Boots".
    folder.add(QStringLiteral("Ben"), QStringLiteral("  BOOTS "),
               {folder.row(QStringLiteral("B1"), QStringLiteral("20"), QStringLiteral("2"))});
    folder.add(QStringLiteral("Cy"), QStringLiteral("Apex"),
               {folder.row(QStringLiteral("C1"), QStringLiteral("40"), QStringLiteral("2"))});
    // Di gives no pharmacy name but a post code and telephone: nothing to call for the group.
    folder.add(QStringLiteral("Di"), QStringLiteral(",AB1,0123"),
               {folder.row(QStringLiteral("D1"), QStringLiteral("30"), QStringLiteral("2"))});
    folder.add(QStringLiteral("Ed"), QStringLiteral("Chemist"),
               {folder.row(QStringLiteral("E1"), QStringLiteral("60"), QStringLiteral("2"))});

    // Ed's only row is green: his pharmacy has no group. Amy has no details file, Di no pharmacy.
    const ReorderList list = folder.build();
    // Within Boots, Ben's B1 (re-order by 03/03) comes before Zoe's Z2 (08/03), and both red rows
    // come before the amber Z1; the group without a pharmacy comes last.
    QCOMPARE(summary(list), QStringLiteral("Apex Cy/C1/1/16 | Boots Ben/B1/0/36 Zoe/Z2/0/26 Zoe/Z1/1/16 | "
                                           "- Amy/A1/0/26 Di/D1/0/26"));
    // The group without a pharmacy has no telephone, even though Di's details give one after an
    // empty name.
    QCOMPARE(list.groups.back().telephone, QString());
}

void TestReorderList::unreadableFilesGiveALineAndTheRestGoesOn()
{
    Folder folder;
    // Twelve fields, one more than a row may have, so Ann's whole manifest becomes a problem line.
    folder.add(QStringLiteral("Ann"), QStringLiteral("Boots"), {QStringLiteral("A,,,,,,,,,,,twelfth")});
    folder.add(QStringLiteral("Bob"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("B"), QStringLiteral("30"), QStringLiteral("2"))});
    // A details "file" that is a folder cannot be read: Bob's rows still count, without a pharmacy.
    folder.add(QStringLiteral("Cy"), QString(),
               {folder.row(QStringLiteral("C"), QStringLiteral("30"), QStringLiteral("2"))});
    // Cy was added without a details file; a folder now takes that name, so reading it fails, yet
    // Cy's row is still listed in the group without a pharmacy.
    QVERIFY(QDir(folder.data.dir.path()).mkpath(QStringLiteral("Cy/settings.qdx")));
    // A person in the list without a folder: the list says so rather than leave them out.
    folder.add(QStringLiteral("Dee"), QString(), {});
    // Dee stays on the name list written by add after her folder is removed.
    QVERIFY(QDir(folder.data.dir.filePath(QStringLiteral("Dee"))).removeRecursively());

    const ReorderList list = folder.build();
    // Problem lines come first in their group, so Ann's comes before Bob's row, and Cy's and Dee's
    // come before Cy's own row.
    QCOMPARE(summary(list), QStringLiteral("Boots Ann/problem Bob/B/0/26 | - Cy/problem Dee/problem Cy/C/0/26"));
    QVERIFY(list.groups[0].entries[0].problem.startsWith(ReorderTexts::ManifestUnreadable));
    QVERIFY(list.groups[1].entries[0].problem.startsWith(ReorderTexts::DetailsUnreadable));
    QVERIFY(list.groups[1].entries[1].problem.startsWith(ReorderTexts::FolderUnreadable));
    // All three problems here count as unreadable.
    QCOMPARE(list.unreadableLines().size(), 3);
}

void TestReorderList::datesFollowThePattern_data()
{
    QTest::addColumn<DatePattern>("pattern");
    QTest::addColumn<QString>("reorderBy");
    QTest::addColumn<QString>("lastDate");
    // The re-order-by and last dates of a row audited 20/02 with 50 units at 2 a day, written in
    // each pattern.
    QTest::addRow("day first") << DatePattern::DayFirst << "08/03/2024"
                               << "16/03/2024";
    QTest::addRow("month first") << DatePattern::MonthFirst << "03/08/2024"
                                 << "03/16/2024";
}

void TestReorderList::datesFollowThePattern()
{
    QFETCH(DatePattern, pattern);
    QFETCH(QString, reorderBy);
    QFETCH(QString, lastDate);

    Folder folder;
    folder.pattern = pattern;
    // Audited on 20/02: a day-first file read month-first would be no date at all, and vice versa.
    folder.add(
        QStringLiteral("Ann"), QStringLiteral("Boots"),
        {folder.row(QStringLiteral("M"), QStringLiteral("50"), QStringLiteral("2"), {}, {}, QDate(2024, 2, 20))});
    const ReorderList list = folder.build();
    // From 20/02 to 01/03 2024 is 10 days, so 20 of the 50 are used and 30 remain: 56 - 30 = 26 to
    // order, and 30 at 2 a day lasts the 15 days checked below.
    QCOMPARE(summary(list), QStringLiteral("Boots Ann/M/0/26"));
    const ReorderEntry& entry = list.groups[0].entries[0];
    QCOMPARE(entry.reorderBy, reorderBy);
    QCOMPARE(entry.lastDate, lastDate);
    QCOMPARE(entry.daysLeft, std::optional<int>(15));
    // The heading's until date, 29/03/2024, follows the same pattern.
    QVERIFY(reorderListText(list, pattern).contains(dateText(QDate(2024, 3, 29), pattern)));
}

void TestReorderList::unsavedTableIsListedAndMarked()
{
    Folder folder;
    folder.add(QStringLiteral("Ann"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("Saved"), QStringLiteral("30"), QStringLiteral("2"))});
    folder.add(QStringLiteral("Bob"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("Other"), QStringLiteral("30"), QStringLiteral("2"))});
    // Kept to show the build writes nothing back to Ann's saved manifest.
    const QByteArray saved = folder.data.read(QStringLiteral("Ann/medics.qdx"));

    // The table on screen, as typed: not calculated yet, with a Lead Days left empty.
    Manifest shown;
    // The table on screen stands in for Ann's saved manifest: its Typed row is listed and her
    // Saved row is not.
    shown.setText(3, Column::medname, QStringLiteral("Typed"));
    shown.setText(3, Column::Date1, folder.date(today));
    shown.setText(3, Column::qty, QStringLiteral("8"));
    shown.setText(3, Column::am, QStringLiteral("1"));
    // 8 left at 1 a day gives 28 - 8 = 20 to order, worked out even though the table itself was
    // never calculated.
    const ReorderList list = folder.build(false, ShownManifest{QStringLiteral("Ann"), &shown});

    QCOMPARE(summary(list), QStringLiteral("Boots Ann/Typed/0/20 Bob/Other/0/26"));
    QVERIFY(list.groups[0].entries[0].unsaved);
    QVERIFY(!list.groups[0].entries[1].unsaved);
    QVERIFY(reorderListText(list, folder.pattern).contains(QStringLiteral("Daily Dose 1, not yet saved\n")));
    QCOMPARE(shown.text(3, Column::reorder), QString()); // the window's own table is left alone
    QCOMPARE(folder.data.read(QStringLiteral("Ann/medics.qdx")), saved);
}

void TestReorderList::missingOrUnreadableNameList()
{
    TestDataFolder empty;
    const ReorderList none = buildReorderList(empty.dir.path(), {.today = today});
    // The error gives the folder in native separators, and the text must not claim there is
    // nothing to order when no name list was read.
    QCOMPARE(none.error, ReorderTexts::NoNameList.arg(QDir::toNativeSeparators(empty.dir.path())));
    QVERIFY(!reorderListText(none, DatePattern::DayFirst).contains(ReorderTexts::NothingToOrder));

    // A folder under the name list's file name exists but cannot be read as a file, so the error
    // differs from the missing case.
    QVERIFY(QDir(empty.dir.path()).mkdir(QStringLiteral("userlist.qdx")));
    const ReorderList unreadable = buildReorderList(empty.dir.path(), {.today = today});
    QVERIFY(unreadable.error.startsWith(ReorderTexts::NameListUnreadable));
}

void TestReorderList::nothingLeftOutUnsaid_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("line"); // what the problem line says; empty: no line
    QTest::addColumn<bool>("unreadable");

    using namespace ReorderTexts;
    // Each row holds the fault to make, the expected summary, the problem line's words, and
    // whether the line counts as unreadable. Folder faults give FolderUnreadable followed by the
    // reason.
    QTest::addRow("no folder") << "no folder"
                               << "Boots Ann/A/0/26 | - Bob/problem" << FolderUnreadable + NoSuchFolder << true;
    QTest::addRow("a file for a folder") << "file"
                                         << "Boots Ann/A/0/26 | - Bob/problem" << FolderUnreadable + NotAFolder << true;
    QTest::addRow("folder that cannot be opened")
        << "closed"
        << "Boots Ann/A/0/26 | - Bob/problem" << FolderUnreadable + CannotEnter << true;
    // A person twice on the name list gives one problem line and their rows once, and does not
    // count as unreadable.
    QTest::addRow("listed twice") << "twice"
                                  << "Boots Bob/problem Bob/B/0/26 Ann/A/0/26" << ListedTwice << false;
    // Audit-date and quantity faults name the row, B, and the reason; the bad date also brings the
    // expected pattern, dd/mm/yyyy.
    QTest::addRow("audit date no date") << "45/45/2015"
                                        << "Boots Bob/problem Ann/A/0/26"
                                        << RowNotCalculated.arg(QStringLiteral("B"),
                                                                AuditDateNotADate.arg(QStringLiteral("45/45/2015"),
                                                                                      QStringLiteral("dd/mm/yyyy")))
                                        << true;
    QTest::addRow("no audit date") << ""
                                   << "Boots Bob/problem Ann/A/0/26"
                                   << RowNotCalculated.arg(QStringLiteral("B"), NoAuditDate) << true;
    QTest::addRow("quantity no number") << "lots"
                                        << "Boots Bob/problem Ann/A/0/26"
                                        << RowNotCalculated.arg(
                                               QStringLiteral("B"),
                                               NotANumber.arg(QStringLiteral("Quantity"), QStringLiteral("lots")))
                                        << true;
}

// Every person of the name list and every row in use is there, or a line says why not.
void TestReorderList::nothingLeftOutUnsaid()
{
    QFETCH(QString, fault);
    QFETCH(QString, summary);
    QFETCH(QString, line);
    QFETCH(bool, unreadable);
    Folder folder;
    folder.add(QStringLiteral("Ann"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("A"), QStringLiteral("30"), QStringLiteral("2"))});
    QString bobRow = folder.row(QStringLiteral("B"), QStringLiteral("30"), QStringLiteral("2"));
    // The fault string picks how Bob is spoilt. "lots" replaces his quantity. Any other string
    // without a space that is not a fault word, including the empty one, replaces his audit date.
    // The rest act on his folder or the name list below.
    if (fault == QLatin1String("lots"))
        bobRow.replace(QStringLiteral(",30,"), QStringLiteral(",lots,"));
    else if (!fault.contains(u' ') && fault != QLatin1String("file") && fault != QLatin1String("closed") &&
             fault != QLatin1String("twice"))
        bobRow.replace(folder.date(today), fault);
    folder.add(QStringLiteral("Bob"), QStringLiteral("Boots"), {bobRow});
    const QString bob = folder.data.dir.filePath(QStringLiteral("Bob"));
    // Held across the build only, so just the build runs as the ordinary user.
    std::unique_ptr<Unprivileged> user;
    if (fault == QLatin1String("no folder") || fault == QLatin1String("file")) {
        QVERIFY(QDir(bob).removeRecursively());
        if (fault == QLatin1String("file"))
            folder.data.write(QStringLiteral("Bob"), "x");
    } else if (fault == QLatin1String("closed")) {
        // All permissions are taken from Bob's folder; as the skip message says, root would still
        // be let in, hence the switch to an ordinary user.
        QVERIFY(QFile::setPermissions(bob, QFileDevice::Permissions()));
        user = std::make_unique<Unprivileged>(folder.data.dir.path());
        if (user->failed())
            QSKIP("Running as root and cannot switch to an ordinary user, so permissions are not enforced");
    } else if (fault == QLatin1String("twice")) {
        // Bob appears both first and last, with Ann between.
        folder.data.write(QStringLiteral("userlist.qdx"), "Bob\r\nAnn\r\nBob\r\n");
    }

    const ReorderList list = folder.build();
    // Before any check can fail and end the test, the user is switched back and the owner's
    // permissions are given back to Bob's folder, so it can be read and removed again.
    user.reset();
    QFile::setPermissions(bob, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(::summary(list), summary);
    // Finds the last problem entry; every case expects exactly one.
    const ReorderEntry* problem = nullptr;
    for (const PharmacyGroup& group : list.groups)
        for (const ReorderEntry& entry : group.entries)
            if (entry.isProblem())
                problem = &entry;
    QVERIFY(problem);
    // The folder by its name: a pharmacy has no use for a path of this computer.
    const QString shown = ReorderTexts::PersonsFolder.arg(QStringLiteral("Bob"));
    // Lines with a %1 place get the folder as PersonsFolder words it for Bob, never as a path on
    // this computer.
    QCOMPARE(problem->problem, line.contains(QStringLiteral("%1")) ? line.arg(shown) : line);
    QCOMPARE(problem->unreadable, unreadable);
    QCOMPARE(list.unreadableLines().size(), unreadable ? 1 : 0);
    // Said in every form the list takes: the text and the CSV's Note column (the pages: their own test).
    const QString text = reorderListText(list, DatePattern::DayFirst);
    QVERIFY2(text.contains(QStringLiteral("- Bob: ") + problem->problem), qPrintable(text));
    QVERIFY2(!text.contains(folder.data.dir.path()), qPrintable(text));
    // The problem text must appear in the CSV as csvField renders it.
    QVERIFY(QString::fromUtf8(reorderListCsv(list)).contains(csvField(problem->problem)));
}

void TestReorderList::missingDataFolderIsNoAllClear()
{
    TestDataFolder data;
    // A folder that does not exist, inside one that does.
    const QString gone = data.dir.filePath(QStringLiteral("gone"));
    const ReorderList list = buildReorderList(gone, {.today = today});
    // An error and no groups, so a missing data folder cannot read as a list with nothing to
    // order.
    QCOMPARE(list.error,
             ReorderTexts::DataFolderUnreadable + ReorderTexts::NoSuchFolder.arg(QDir::toNativeSeparators(gone)));
    QVERIFY(list.groups.empty());
}

void TestReorderList::pharmacistCanAct_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QDate>("audit");
    QTest::addColumn<QString>("urgency");   // the Urgency cell
    QTest::addColumn<QString>("toOrder");   // the To Order cell
    QTest::addColumn<QString>("dailyDose"); // the Daily Dose cell

    // Each row holds quantity, morning dose and audit date, then the Urgency, To Order and Daily
    // Dose cells. 10 left at 2 a day gives 56 - 10 = 46. Audited on 22/02, the same 10 ran out
    // five days later, on 27/02, so the whole 56 is ordered.
    QTest::addRow("order now") << "10"
                               << "2" << today << "Red: order now"
                               << "46"
                               << "2";
    QTest::addRow("out of stock") << "10"
                                  << "2" << today.addDays(-8) << "Red: out of stock since 27/02/2024"
                                  << "56"
                                  << "2";
    // With no dose the row, however old its audit, asks for a stock check, with To Order empty and
    // a Daily Dose of 0.
    QTest::addRow("as needed") << "10"
                               << "" << today.addDays(-400) << "as needed: check stock"
                               << ""
                               << "0";
    // About a seventh a day is shown as a weekly amount: 0.142857 × 28 is just under 4, and less
    // the 1 left it rounds up to 3.
    QTest::addRow("weekly dose") << "1"
                                 << "0.142857" << today << "Red: order now"
                                 << "3"
                                 << "1 a week";
    // About two sevenths a day is 2 a week. Audited on 01/01, the 10 units lasted about 35 days,
    // to 05/02, and 0.2857 × 28, just under 8, is ordered as 8.
    QTest::addRow("twice a week") << "10"
                                  << "0.2857" << today.addDays(-60) << "Red: out of stock since 05/02/2024"
                                  << "8"
                                  << "2 a week";
    // A half is no whole weekly amount and stays 0.5: 10 units last 20 days, which is amber, and
    // 14 - 10 = 4 to order.
    QTest::addRow("half a tablet a day is not weekly") << "10"
                                                       << "0.5" << today << "Amber: order soon"
                                                       << "4"
                                                       << "0.5";
}

// What a pharmacist needs to act on a line: who, how urgent in words, how much, how often.
void TestReorderList::pharmacistCanAct()
{
    QFETCH(QString, qty);
    QFETCH(QString, am);
    QFETCH(QDate, audit);
    QFETCH(QString, urgency);
    QFETCH(QString, toOrder);
    QFETCH(QString, dailyDose);
    Folder folder;
    folder.add(QStringLiteral("Ann"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("M"), qty, am, {}, {}, audit)});
    // Replaces the details file add wrote with one giving a birth date, reference, post code,
    // doctor and surgery; the details text below keeps only birth date, reference and surgery.
    folder.data.write(QStringLiteral("Ann/settings.qdx"),
                      "\r\nAnn,14/05/1941,NHS 123,AB1\r\n0\r\nDr Who,Hill Surgery,,,,\r\nBoots,,,,\r\n");
    const ReorderList list = folder.build();
    QCOMPARE(list.entryCount(), 1);
    const ReorderEntry& entry = list.groups[0].entries[0];
    const QStringList cells = reorderEntryCells(entry);
    QCOMPARE(cells.at(ReorderColumn::Urgency), urgency);
    QCOMPARE(cells.at(ReorderColumn::ToOrder), toOrder);
    QCOMPARE(cells.at(ReorderColumn::DailyDose), dailyDose);
    QCOMPARE(personDetailsText(entry), QStringLiteral("born 14/05/1941, ref. NHS 123, surgery Hill Surgery"));
    const QString text = reorderListText(list, DatePattern::DayFirst);
    QVERIFY2(text.contains(QStringLiteral("- Ann (born 14/05/1941, ref. NHS 123, surgery Hill Surgery): M: ")),
             qPrintable(text));
    QVERIFY2(text.contains(urgency), qPrintable(text));
    // No case's text reads To Order 0; the as-needed row, with no amount worked out, shows none.
    QVERIFY(!text.contains(QStringLiteral("To Order 0")));
}

void TestReorderList::totalsFollowThePersonsLines()
{
    Folder folder;
    folder.add(QStringLiteral("Ann"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("Paracetamol"), QStringLiteral("10"), QStringLiteral("2"))});
    // The same medicine written another way, and one of another strength.
    folder.add(QStringLiteral("Bob"), QStringLiteral("boots"),
               {folder.row(QStringLiteral(" PARACETAMOL "), QStringLiteral("20"), QStringLiteral("2")),
                folder.row(QStringLiteral("Aspirin"), QStringLiteral("10"), QStringLiteral("1"))});
    folder.add(QStringLiteral("Cy"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("Aspirin"), QStringLiteral("5"), QStringLiteral("1"))});
    const ReorderList list = folder.build();
    // Paracetamol at 2 a day: Ann orders 56 - 10 = 46 and Bob 56 - 20 = 36. Aspirin at 1 a day: Cy
    // orders 28 - 5 = 23 and Bob 28 - 10 = 18.
    QCOMPARE(summary(list), QStringLiteral("Boots Ann/Paracetamol/0/46 Cy/Aspirin/0/23 Bob/ PARACETAMOL /0/36 "
                                           "Bob/Aspirin/0/18"));
    // One total per medicine, with Bob's spaced capitals counted with Ann's: 46 + 36 = 82 and 23 +
    // 18 = 41.
    QCOMPARE(list.groups[0].totals.size(), std::size_t(2));
    // A total's cells begin with the word Total, the medicine as first written, an empty cell and
    // the amount.
    QCOMPARE(reorderTotalCells(list.groups[0].totals[0]).mid(0, 4),
             (QStringList{QStringLiteral("Total"), QStringLiteral("Paracetamol"), QString(), QStringLiteral("82")}));
    QCOMPARE(list.groups[0].totals[1].toOrder, 41.0);
    // The totals close the text, each naming the people it adds up in the order of their lines.
    QVERIFY(reorderListText(list, DatePattern::DayFirst)
                .endsWith(QStringLiteral("= Total Paracetamol: To Order 82, total for Ann, Bob\n"
                                         "= Total Aspirin: To Order 41, total for Cy, Bob\n")));
    QCOMPARE(QString::fromUtf8(reorderListCsv(list)).count(QStringLiteral(",Total,")), 2);
}

void TestReorderList::csvCellsNeverRunAsFormulas()
{
    Folder folder;
    // Pharmacy, medication and strength each begin with a sign a spreadsheet would take as the
    // start of a formula.
    folder.add(QStringLiteral("Ann"), QStringLiteral("@Boots"),
               {QStringLiteral("=HYPERLINK(\"x\"),+1mg,%1,1,2, , ,7,,-x").arg(folder.date(today.addDays(-30)))});
    const QString csv = QString::fromUtf8(reorderListCsv(folder.build()));
    const QStringList line = csv.split(QStringLiteral("\r\n")).at(1).split(u',');
    // A leading apostrophe keeps the cell as text.
    QCOMPARE(line.at(0), QStringLiteral("'@Boots"));
    // The cell is CSV-quoted because of its quotes, each inner quote doubled, around the
    // apostrophe-led text.
    QCOMPARE(line.at(7), QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\""));
    QCOMPARE(line.at(8), QStringLiteral("'+1mg"));
    // Column 14 is Rem. Qty: 1 unit less 30 days at 2 a day is -59, written without an apostrophe.
    QCOMPARE(line.at(14), QStringLiteral("-59")); // a number stays a number
}

namespace {

// Writes `bytes` over a file of as many bytes, in place, and sets its modification time back: a
// reader that goes by size, time and file sees no change; one that reads the file sees it.
bool changeUnseen(const QString& path, const QByteArray& bytes)
{
    // stat needs the path in the local 8-bit file name encoding.
    const QByteArray name = QFile::encodeName(path);
    struct stat before
    {
    };
    QFile file(path);
    // Gives false unless the file's times can be read, it is exactly as long as bytes, and it can
    // be opened, written whole and flushed; the size check keeps the size unchanged.
    if (::stat(name.constData(), &before) != 0 || before.st_size != bytes.size() || !file.open(QIODevice::ReadWrite) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // Closed before the times are set, so nothing written at close can move the modification time
    // forward again.
    file.close();
    // utimensat takes access then modification time; both go back to their values before the
    // write.
    const std::array<timespec, 2> times{before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, name.constData(), times.data(), 0) == 0;
}

} // namespace

// The main window's count on each return: right after a save, another program's change, a new
// day and a change of the name list, while an unchanged manifest is not read again. A manifest
// garbled unseen counts no red row once read, so the counts show which manifests were read.
void TestReorderList::redCountReadsOnlyWhatChanged()
{
    Folder folder;
    folder.add(QStringLiteral("Ann"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("A1"), QStringLiteral("10"), QStringLiteral("2")),
                folder.row(QStringLiteral("A2"), QStringLiteral("100"), QStringLiteral("1"))});
    folder.add(QStringLiteral("Bob"), QStringLiteral("Boots"),
               {folder.row(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("2"))});
    const QString data = folder.data.dir.path();
    // The red count of a full build, which reads every manifest, to compare the counter against.
    const auto listed = [&](QDate day) { return buildReorderList(data, {.today = day}).redCount; };
    const auto path = [&](const char* person) {
        return data + u'/' + QLatin1String(person) + QStringLiteral("/medics.qdx");
    };
    const QByteArray bob = folder.data.read(QStringLiteral("Bob/medics.qdx"));
    // Overwrites a manifest with as many x bytes, leaving size and times as they were.
    const auto garble = [&](const char* person) {
        const QByteArray bytes = folder.data.read(QLatin1String(person) + QStringLiteral("/medics.qdx"));
        return changeUnseen(path(person), QByteArray(bytes.size(), 'x'));
    };
    RedCounter counter;

    // Ann's A1 (10 at 2 a day) and Bob's B1 are red; A2 (100 at 1 a day) is not.
    QCOMPARE(counter.count(data, today, DatePattern::DayFirst), 2);
    QVERIFY(garble("Ann") && garble("Bob"));
    QCOMPARE(counter.count(data, today, DatePattern::DayFirst), 2); // neither read again

    // Saved, or written by another program: that manifest alone is read again.
    folder.data.write(
        QStringLiteral("Ann/medics.qdx"),
        (QStringLiteral(" Medication Manifest for,Ann,,\r\n") +
         folder.row(QStringLiteral("A1"), QStringLiteral("10"), QStringLiteral("2")) + QStringLiteral("\r\n") +
         folder.row(QStringLiteral("A2"), QStringLiteral("5"), QStringLiteral("1")) + QStringLiteral("\r\n"))
            .toLatin1());
    QCOMPARE(counter.count(data, today, DatePattern::DayFirst), 3); // Bob's garbled file not read
    // With Bob's bytes put back unseen, the counter's remembered count for him matches his file
    // again, so it agrees with a full build.
    QVERIFY(changeUnseen(path("Bob"), bob));
    QCOMPARE(counter.count(data, today, DatePattern::DayFirst), listed(today));

    // A new day counts everything afresh.
    QVERIFY(garble("Bob"));
    // Forty days on, the counter reads even Bob's garbled file, which looks unchanged, and agrees
    // with a full build that reads it too.
    QCOMPARE(counter.count(data, today.addDays(40), DatePattern::DayFirst), listed(today.addDays(40)));
    QVERIFY(changeUnseen(path("Bob"), bob));

    // A person taken off the name list no longer counts; the table on screen counts as shown.
    folder.data.write(QStringLiteral("userlist.qdx"), "Ann\r\n");
    QCOMPARE(counter.count(data, today, DatePattern::DayFirst), 2);
    Manifest shown;
    // An empty table on screen takes the place of Ann's manifest, leaving no red row.
    QCOMPARE(counter.count(data, today, DatePattern::DayFirst, ShownManifest{QStringLiteral("Ann"), &shown}), 0);
}

void TestReorderList::csvReadBackByACsvReader()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    Folder folder;
    // Quotes and a non-ASCII letter come from files; a comma and a line break only from a table on
    // screen, whose cells the file format never sees.
    folder.data.write(QStringLiteral("userlist.qdx"), "Ann\r\n");
    QDir(folder.data.dir.path()).mkdir(QStringLiteral("Ann"));
    folder.data.write(QStringLiteral("Ann/settings.qdx"),
                      "\r\nAnn,,,\r\n0\r\n,,,,,\r\n\"Best\" Caf\xE9,,01 2,a@b.c,\r\n");
    Manifest shown;
    shown.setText(0, Column::medname, QStringLiteral("Vitamin \"D\", 5,000 IU"));
    shown.setText(0, Column::strength, QStringLiteral("two\nlines"));
    shown.setText(0, Column::Date1, folder.date(today));
    shown.setText(0, Column::qty, QStringLiteral("30"));
    shown.setText(0, Column::am, QStringLiteral("2"));
    const QByteArray csv = reorderListCsv(folder.build(false, ShownManifest{QStringLiteral("Ann"), &shown}));
    // The CSV begins with the UTF-8 byte order mark, which the reader drops by opening the file as
    // utf-8-sig.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    folder.data.write(QStringLiteral("list.csv"), csv);

    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Python's output is set to UTF-8 so the é survives fromUtf8.
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    reader.setProcessEnvironment(environment);
    // strict=True turns a badly quoted cell into an error and a nonzero exit; line breaks inside a
    // cell are printed as ~ so each row stays one output line.
    reader.start(python,
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    for row in csv.reader(f, strict=True): print('|'.join(row).replace('\\n', '~'))"),
                  folder.data.dir.filePath(QStringLiteral("list.csv"))});
    QVERIFY(reader.waitForFinished());
    QCOMPARE(reader.exitCode(), 0);
    // A heading row and one row for Ann: quotes, commas and the line break come back as typed, and
    // the cells for birth date, reference and surgery are empty because the details file gives
    // none.
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Pharmacy|Telephone|Email|Person|Date of Birth|Reference|Surgery|Medication|"
                                         "Strength|To Order|Re-order By|Urgency|Last Date|Days Left|Rem. Qty|"
                                         "Daily Dose|Note|List Date|Until"),
                          QString::fromUtf8("\"Best\" Café|01 2|a@b.c|Ann||||Vitamin \"D\", 5,000 IU|two~lines|26|"
                                            "08/03/2024|Red: order now|16/03/2024|15|30|2|not yet saved|01/03/2024|"
                                            "29/03/2024")}));
}

DOSEWICK_TEST_GUILESS_MAIN(TestReorderList)
#include "test_reorder_list.moc"
