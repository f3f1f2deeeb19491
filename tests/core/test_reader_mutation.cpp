// Deterministic mutation fuzzing of every reader: arbitrary bytes must never crash or hang a
// reader, and whatever a reader accepts must survive a write and a second read.
#include "fixture_support.h"
#include "reader_checks.h"
#include "test_main.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTest>
#include <random>

using namespace dosewick::testing;
using namespace Qt::StringLiterals;

namespace {

using Check = QString (*)(const QByteArray&, bool*);

// Each reader is fed this many mutated inputs; with the fixed seed, every run produces the same
// inputs.
constexpr int InputsPerReader = 100000;
// Every mutant is cut to this many bytes, which bounds the time each check can take.
constexpr qsizetype MaxInputSize = 4096;

// Bytes that matter to the file layouts, tried more often than chance would.
constexpr char Interesting[] = {',', '\r', '\n', ' ', '"', '\0', '\x80', '\x81', '\x9f', '\xff', 'A', '/'};

// Applies one to four random edits per call. The edits are driven by a seeded Mersenne Twister, so
// a failing input can be reproduced from its index.
class Mutator
{
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    QByteArray mutate(QByteArray input, const QList<QByteArray>& seeds)
    {
        const int steps = pick(1, 4);
        for (int s = 0; s < steps; ++s) {
            const qsizetype size = input.size();
            switch (pick(0, 6)) {
            case 0: // flip a bit
                if (size > 0)
                    input[at(size)] = static_cast<char>(input.at(at(size)) ^ (1 << pick(0, 7)));
                break;
            case 1: // overwrite with a byte that matters
                if (size > 0)
                    input[at(size)] = Interesting[pick(0, sizeof(Interesting) - 1)];
                break;
            case 2: // insert
                input.insert(at(size + 1), pick(0, 1) ? Interesting[pick(0, sizeof(Interesting) - 1)]
                                                      : static_cast<char>(pick(0, 255)));
                break;
            case 3: { // delete a range
                if (size == 0)
                    break;
                // Removes up to 16 bytes from a random start, possibly none, and never past the
                // end. With size 10 and from 7, at(4) gives a count of 0 to 3, which stays within
                // the 3 bytes left.
                const qsizetype from = at(size);
                input.remove(from, at(std::min<qsizetype>(size - from, 16) + 1));
                break;
            }
            case 4: { // repeat a range, as in extra rows or fields
                if (size == 0)
                    break;
                const qsizetype from = at(size);
                // Copies up to 64 bytes from a random start and inserts them at a random position,
                // which may be the very end.
                const QByteArray chunk = input.mid(from, at(std::min<qsizetype>(size - from, 64) + 1));
                input.insert(at(size + 1), chunk);
                break;
            }
            case 5: // cut the end off
                input.truncate(at(size + 1));
                break;
            case 6: { // splice in part of another seed
                // seeds is never empty because seedsFrom always appends an empty array, so at()
                // has a valid range.
                const QByteArray& other = seeds.at(at(seeds.size()));
                input.insert(at(size + 1), other.mid(at(other.size() + 1), 64));
                break;
            }
            }
        }
        // Edits can grow the input, so the result is capped at MaxInputSize.
        return input.left(MaxInputSize);
    }

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    // Gives a random index below size. For a size of 0 or 1 it returns 0 without drawing, so an
    // empty input still gets a valid insert position.
    qsizetype at(qsizetype size)
    {
        return size <= 1 ? 0 : std::uniform_int_distribution<qsizetype>(0, size - 1)(m_random);
    }

private:
    std::mt19937 m_random;
};

QList<QByteArray> seedsFrom(const QString& folder, const QList<QByteArray>& extra)
{
    // Seeds are the extra arrays first, then every file in the fixture folder, then an empty
    // array, so there is always at least one seed.
    QList<QByteArray> seeds = extra;
    QDirIterator it(QStringLiteral(DOSEWICK_FIXTURES "/") + folder, QDir::Files);
    while (it.hasNext())
        seeds.append(fileBytes(it.next()));
    seeds.append(QByteArray());
    return seeds;
}

} // namespace

// Lets a function pointer be stored in a QTest data column.
Q_DECLARE_METATYPE(Check)

class TestReaderMutation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mutatedInputs_data();
    void mutatedInputs();
};

void TestReaderMutation::mutatedInputs_data()
{
    QTest::addColumn<Check>("check");
    QTest::addColumn<QList<QByteArray>>("seeds");

    QTest::addRow("manifest") << Check(&checkManifestReader) << seedsFrom(u"manifest"_s, {});
    QTest::addRow("name list") << Check(&checkNameListReader) << seedsFrom(u"names"_s, {});
    QTest::addRow("details") << Check(&checkDetailsReader) << seedsFrom(u"details"_s, {});
    QTest::addRow("web site list") << Check(&checkWebSiteListReader)
                                   << seedsFrom(u"websites"_s, {fixture(u"sitefile/two_lines.qdx"_s)});
    QTest::addRow("notepad") << Check(&checkNotepadReader) << seedsFrom(u"notepad"_s, {"\xa3\x93\r\n\r\n\n\r"});
    QTest::addRow("history") << Check(&checkHistoryReader)
                             << seedsFrom(u"manifest"_s, {fixture(u"ann_smith/medics.qdx"_s),
                                                          "Aspirin,75mg,13/12/2026,20.5,0.5,1, , ,7,,\r\n"});
}

void TestReaderMutation::mutatedInputs()
{
    QFETCH(Check, check);
    QFETCH(QList<QByteArray>, seeds);

    // Every row uses the same seed, so each reader sees a reproducible sequence.
    Mutator mutator(0x5eed);
    QList<QByteArray> pool = seeds; // accepted mutants join the pool so mutations build on each other
    int accepted = 0;
    qint64 slowest = 0;
    QElapsedTimer timer;
    for (int i = 0; i < InputsPerReader; ++i) {
        // Each input mutates a random pool entry, but splices are taken only from the original
        // seeds.
        const QByteArray input = mutator.mutate(pool.at(mutator.at(pool.size())), seeds);
        timer.start();
        bool ok = false;
        // A non-empty string means a check failed; ok says whether the reader accepted the input.
        const QString failure = check(input, &ok);
        slowest = std::max(slowest, timer.nsecsElapsed());
        if (!failure.isEmpty())
            QFAIL(qPrintable(u"input %1 (%2): %3"_s.arg(i).arg(QString::fromLatin1(input.toHex()), failure)));
        if (ok) {
            ++accepted;
            // About one accepted input in sixteen joins the pool, which is capped at 2000 entries
            // so its size stays bounded.
            if (pool.size() < 2000 && mutator.pick(0, 15) == 0)
                pool.append(input);
        }
    }
    qInfo("%d inputs, %d accepted, slowest %.2f ms", InputsPerReader, accepted, slowest / 1e6);
    // The limit is one second, in nanoseconds, for any single input; a slower input fails the
    // test.
    QVERIFY2(slowest < 1'000'000'000, "one input took more than a second");
}

DOSEWICK_TEST_GUILESS_MAIN(TestReaderMutation)
#include "test_reader_mutation.moc"
