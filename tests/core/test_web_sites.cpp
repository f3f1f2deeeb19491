/*
 * Checks the web-site list: its defaults, reading the saved list from fixture files, writing pairs
 * back, and reading the contact address. Each test works in a fresh temporary folder through
 * Folders, putting bytes at the working file's path with putFile. Lists are compared position by
 * position as "caption|address" strings, padded with empty pairs to WebSiteCount. Reads start from
 * the default list, so the tests show that reading replaces it, and that a missing file leaves it
 * untouched.
 */
#include "core/web_sites.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QTemporaryDir>
#include <QTest>
#include <vector>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

// The list as "caption|address" per position, so a failing comparison shows where it differs.
QStringList shown(const WebSiteList& list)
{
    QStringList entries;
    for (const WebSite& site : list)
        entries.append(site.caption + u'|' + site.address);
    return entries;
}

// Numbered sites from `from` to `to` inclusive, in the form the ten- and twelve-entry fixtures are
// expected to read back as.
QStringList sites(int from, int to)
{
    QStringList entries;
    for (int i = from; i <= to; ++i)
        entries.append(u"Site %1|http://s%1.example/"_s.arg(i));
    return entries;
}

// Takes the list by value and fills it with "|", an empty caption and address, up to WebSiteCount.
QStringList padded(QStringList entries)
{
    while (entries.size() < WebSiteCount)
        entries.append(u"|"_s);
    return entries;
}

} // namespace

class TestWebSites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultList();
    void read_data();
    void read();
    void missingFileLeavesTheList();
    void writeDropsPairsWithoutCaption();
    void writeNothingGivesAnEmptyFile();
    void contactAddress_data();
    void contactAddress();
};

// Five defaults, each address built on one host, followed by empty positions.
void TestWebSites::defaultList()
{
    const QString host = u"http://www.nhs.uk"_s;
    QCOMPARE(shown(defaultWebSites()),
             padded({u"Medicine/Drug Checker|"_s + host + u"/medicine-guides/pages/default.aspx"_s,
                     u"Sympton Checker|"_s + host + u"/symptom-checker"_s,
                     u"Care and Support|"_s + host +
                         u"/Conditions/social-care-and-support-guide/Pages/what-is-social-care.aspx"_s,
                     u"Healthy Living|"_s + host + u"/livewell/Pages/Livewellhub.aspx"_s,
                     u"Search for Services e.g. Dentist|"_s + host + u"/service-search"_s}));
}

void TestWebSites::read_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QStringList>("expected");

    // An empty file keeps this first default but clears the positions after it.
    const QString firstDefault = shown(defaultWebSites()).first();
    // A caption followed by a comma and nothing else gives an empty address.
    QTest::addRow("caption and comma only") << "caption_only.qdx" << padded({u"Local group|"_s});
    QTest::addRow("empty file keeps position 0") << "empty.qdx" << padded({firstDefault});
    QTest::addRow("ten lines") << "ten_lines.qdx" << padded(sites(0, 9));
    // Not padded: twelve entries in the file read back as eleven, which fill every position.
    QTest::addRow("entries after the eleventh ignored") << "twelve_entries.qdx" << sites(0, 10);
    // An extra comma moves each later field along one place. The third pair is then caption "x"
    // with address "Three", and the remaining address spills into the next position as a caption.
    QTest::addRow("extra comma shifts what follows")
        << "extra_comma.qdx"
        << padded(
               {u"One|http://one.example/"_s, u"Two|http://two.example/"_s, u"x|Three"_s, u"http://three.example/|"_s});
}

void TestWebSites::read()
{
    QFETCH(QString, fixtureName);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const Folders folders(dir.path());
    putFile(folders.workingFile(WebSiteListFileName), fixture(u"websites/"_s + fixtureName));
    WebSiteList list = defaultWebSites();
    const ReadResult<bool> read = readWebSiteList(folders, list);
    QVERIFY(read.ok());
    // The value is true because a file was there to read.
    QVERIFY(read.value);
    QCOMPARE(shown(list), expected);
}

void TestWebSites::missingFileLeavesTheList()
{
    QTemporaryDir dir;
    WebSiteList list = defaultWebSites();
    const ReadResult<bool> read = readWebSiteList(Folders(dir.path()), list);
    QVERIFY(read.ok());
    // A missing file is not an error: ok() holds, the value is false, and the list stays as the
    // defaults.
    QVERIFY(!read.value);
    QCOMPARE(list, defaultWebSites());
}

void TestWebSites::writeDropsPairsWithoutCaption()
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    // Pairs without a caption are dropped, even with an address. A caption without an address is
    // kept.
    const std::vector<WebSite> pairs = {{u"One"_s, u"http://one.example/"_s},
                                        {QString(), u"http://orphan.example/"_s},
                                        {u"Three"_s, QString()},
                                        {},
                                        {}};
    QVERIFY(writeWebSiteList(folders, pairs).ok());
    // One pair per line, comma-separated, with CR LF, and nothing written for the dropped pairs.
    QCOMPARE(fileBytes(folders.workingFile(WebSiteListFileName)), QByteArray("One,http://one.example/\r\nThree,\r\n"));

    WebSiteList list = defaultWebSites();
    QVERIFY(readWebSiteList(folders, list).ok());
    // The dropped pairs leave no gap on reading: Three comes back at position 1, not 2.
    QCOMPARE(shown(list), padded({u"One|http://one.example/"_s, u"Three|"_s}));
}

void TestWebSites::writeNothingGivesAnEmptyFile()
{
    QTemporaryDir dir;
    const Folders folders(dir.path());
    // The old contents are there first, so the test shows the write truncates them.
    putFile(folders.workingFile(WebSiteListFileName), "Old,http://old.example/\r\n");
    // Ten default-constructed pairs, all without a caption.
    const std::vector<WebSite> pairs(10);
    QVERIFY(writeWebSiteList(folders, pairs).ok());
    // The file still exists but is empty; it is not deleted.
    QVERIFY(QFileInfo::exists(folders.workingFile(WebSiteListFileName)));
    QCOMPARE(fileBytes(folders.workingFile(WebSiteListFileName)), QByteArray());
}

void TestWebSites::contactAddress_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<QString>("address");

    // Unlike the list, the contact address is the whole first line, commas included.
    QTest::addRow("first line whole, commas included")
        << fixture(u"sitefile/two_lines.qdx"_s) << true << u"http://contact.example/form?a=1,b=2"_s;
    QTest::addRow("one line without line end") << QByteArray("http://c.example/") << true << u"http://c.example/"_s;
    // An empty file gives nullopt, just as a missing one does.
    QTest::addRow("empty file") << QByteArray() << false << QString();
}

void TestWebSites::contactAddress()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, replaces);
    QFETCH(QString, address);

    QTemporaryDir dir;
    const Folders folders(dir.path());
    QCOMPARE(readContactAddress(folders), std::nullopt); // no file yet
    putFile(folders.workingFile(ContactFileName), bytes);
    const std::optional<QString> read = readContactAddress(folders);
    QCOMPARE(read.has_value(), replaces);
    if (read)
        QCOMPARE(*read, address);
}

DOSEWICK_TEST_GUILESS_MAIN(TestWebSites)
#include "test_web_sites.moc"
