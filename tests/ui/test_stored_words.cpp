// Words that go into files are the file format's, whatever the windows show.
#include "core/folders.h"
#include "core/manifest_file.h"
#include "main_window_fixture.h"
#include "test_main.h"

#include <QLabel>
#include <QLineEdit>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

class TestStoredWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedManifestIgnoresShownWords_data();
    void savedManifestIgnoresShownWords();
};

void TestStoredWords::savedManifestIgnoresShownWords_data()
{
    QTest::addColumn<QString>("person");
    QTest::addRow("manifest read") << u"Ann Smith"_s;
    QTest::addRow("new manifest") << u"Bob Brown"_s;
}

// The title and the name box show other words than the file's (as in another language): the
// person's manifest saved without an edit holds the same bytes all the same.
void TestStoredWords::savedManifestIgnoresShownWords()
{
    QFETCH(QString, person);
    const auto saved = [&](bool otherWords) {
        MainWindowFixture f(QStringList{u"Ann Smith"_s, u"Bob Brown"_s});
        f.write(u"Ann Smith/medics.qdx"_s, annSmithManifest());
        f.build();
        f.open(false);
        auto* title = f.window->findChild<QLabel*>(u"Title"_s);
        auto* name = f.window->findChild<QLineEdit*>(u"Name1"_s);
        if (!title || !name)
            return QByteArray();
        if (otherWords)
            name->setText(u"Namen eingeben"_s); // the box's word before anyone is selected
        f.select(person == u"Ann Smith" ? 1 : 2);
        if (otherWords)
            title->setText(u" Medikamentenplan f\u00fcr"_s);
        f.click(u"Command1_0"_s);
        return f.read(person + u"/medics.qdx"_s);
    };
    const QByteArray asShown = saved(false);
    QVERIFY(asShown.startsWith(" Medication Manifest for," + person.toLatin1() + ','));
    QCOMPARE(saved(true), asShown);
}

DOSEWICK_TEST_MAIN(TestStoredWords)
#include "test_stored_words.moc"
