/*
 * Tests low-level text file handling: splitting lines on any line ending, reading comma-separated
 * fields and rest-of-line text from a byte buffer, and decoding and encoding through a single-byte
 * code page. It also tests sorting bytes into plain ASCII, valid UTF-8 or other, and deciding when
 * a save must re-encode. Further cases cover saving by whole-file replacement, which must fail
 * before touching the old file when the text cannot be encoded, and reading whole files into a
 * QByteArray or a FileBuffer up to a size limit. Files are made and read back with the fixture
 * helpers putFile and fileBytes.
 */
#include "core/text_file.h"
#include "core/utf8_form.h"
#include "fixture_support.h"
#include "test_main.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace dosewick;
using namespace dosewick::testing;
using namespace Qt::StringLiterals;

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitLines_data();
    void splitLines();
    void fieldStream_data();
    void fieldStream();
    void restOfLineAfterAComma();
    void everyByteComesBack();
    void encode_data();
    void encode();
    void decodesTo_data();
    void decodesTo();
    void utf8Form_data();
    void utf8Form();
    void saveReplacesTheFileWithoutLeftovers();
    void saveIntoMissingFolderFails();
    void saveTextRefusesBeforeTouchingTheFile();
    void readsWholeFile_data();
    void readsWholeFile();
    void refusesTooLargeFile_data();
    void refusesTooLargeFile();
};

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("empty") << "" << QStringList{};
    QTest::addRow("no line end") << "a" << QStringList{u"a"_s};
    QTest::addRow("CR LF") << "a\r\n" << QStringList{u"a"_s};
    QTest::addRow("last line without CR LF") << "a\r\nb" << QStringList{u"a"_s, u"b"_s};
    // A lone CR LF gives one empty line, while a final CR LF with no text after it adds no extra
    // empty line.
    QTest::addRow("one empty line") << "\r\n" << QStringList{u""_s};
    QTest::addRow("empty lines kept") << "\r\na\r\n\r\n" << QStringList{u""_s, u"a"_s, u""_s};
    QTest::addRow("lone LF and CR") << "a\nb\rc\r\n" << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // The lone CR ends the first line and the CR LF ends an empty one, so three lines come out.
    QTest::addRow("CR before CR LF") << "a\r\r\nb" << QStringList{u"a"_s, u""_s, u"b"_s};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // The name is qualified because inside this slot the unqualified name would refer to the test
    // member of the same name.
    QCOMPARE(dosewick::splitLines(text), lines);
}

void TestTextFile::fieldStream_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    QTest::addRow("across lines") << "a,b\r\nc" << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // Four fields come from three commas: "a", "", "b", and the empty field after the trailing
    // comma.
    QTest::addRow("k commas give k+1 fields") << "a,,b," << QStringList{u"a"_s, u""_s, u"b"_s, u""_s};
    QTest::addRow("empty line is one empty field") << "a\r\n\r\nb\r\n" << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::addRow("nothing is trimmed") << " a , \"b\" " << QStringList{u" a "_s, u" \"b\" "_s};
    QTest::addRow("empty file") << "" << QStringList{};
}

void TestTextFile::fieldStream()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);

    // The test texts are plain ASCII, so Latin-1 gives the same bytes the file would hold.
    const QByteArray bytes = text.toLatin1();
    FieldStream stream(bytes);
    QStringList read;
    while (!stream.atEnd())
        read.append(stream.nextField());
    QCOMPARE(read, fields);
    // Reading past the end gives an empty string rather than failing.
    QCOMPARE(stream.nextField(), QString()); // past the end
}

void TestTextFile::restOfLineAfterAComma()
{
    const QByteArray bytes = QByteArrayLiteral("a,b,c\r\nd,e");
    FieldStream stream(bytes);
    QCOMPARE(stream.nextField(), QStringLiteral("a"));
    // After one field has been taken, nextLine returns the rest of that line with its commas, then
    // moves on to the whole next line.
    QCOMPARE(stream.nextLine(), QStringLiteral("b,c"));
    QCOMPARE(stream.nextLine(), QStringLiteral("d,e"));
    QVERIFY(stream.atEnd());
    QCOMPARE(stream.nextLine(), QString());
}

void TestTextFile::everyByteComesBack()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Every one of the 256 byte values must decode to exactly one character and encode back
    // unchanged. The two spot checks at 0x80 and 0x9F fall in the range where this code page
    // differs from Latin-1.
    const QString text = decodeText(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(encodeText(text), std::optional<QByteArray>(all));
}

void TestTextFile::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");

    QTest::addRow("plain") << "Aspirin 75mg" << true;
    QTest::addRow("code page letters") << QStringLiteral("\u00a3\u00b5\u00e9\u20ac\u2122\u201c\u201d") << true;
    QTest::addRow("outside the code page") << QStringLiteral("\u0100") << false;
    QTest::addRow("Greek") << QStringLiteral("\u03bcg") << false;
    QTest::addRow("emoji") << QStringLiteral("\U0001F600") << false;
    QTest::addRow("lone surrogate") << QString(QChar(0xDC00)) << false;
}

void TestTextFile::encode()
{
    QFETCH(QString, text);
    QFETCH(bool, encodable);
    const std::optional<QByteArray> bytes = encodeText(text);
    QCOMPARE(bytes.has_value(), encodable);
    // Only encodable text is checked for a round trip, since the others have no bytes to decode.
    if (bytes)
        QCOMPARE(decodeText(*bytes), text);
}

void TestTextFile::decodesTo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("same");

    QTest::addRow("same letters") << QByteArray("Aspirin") << "Aspirin" << true;
    QTest::addRow("the last letter differs") << QByteArray("Aspirin") << "AspiriN" << false;
    QTest::addRow("a longer text") << QByteArray("28") << "280" << false;
    QTest::addRow("nothing, against no text") << QByteArray() << QString() << true;
    QTest::addRow("nothing, against a blank") << QByteArray() << " " << false;
    QTest::addRow("code page letter") << QByteArray("5\xb5g \x80") << QStringLiteral("5\u00b5g \u20ac") << true;
    QTest::addRow("the byte read as Latin-1") << QByteArray("\x80") << QStringLiteral("\u0080") << false;
}

void TestTextFile::decodesTo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, same);
    QCOMPARE(dosewick::decodesTo(bytes, text), same);
    // decodesTo must agree with decoding the bytes and comparing the result with the text, for
    // every row.
    QCOMPARE(decodeText(bytes) == text, same);
}

void TestTextFile::utf8Form_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("form");
    const int ascii = int(Utf8Form::Ascii), utf8 = int(Utf8Form::Utf8), other = int(Utf8Form::Other);
    QTest::addRow("empty") << QByteArray() << ascii;
    QTest::addRow("plain text") << QByteArray("Boots,01234 567890\r\n") << ascii;
    QTest::addRow("pharmacy name in UTF-8") << QByteArray("Apteka \xC5\x81\xC3\xB3\x64\xC5\xBA\r\n") << utf8;
    QTest::addRow("byte order mark, then plain text") << QByteArray("\xEF\xBB\xBF\r\nAnn Smith,,") << utf8;
    QTest::addRow("euro sign, three bytes") << QByteArray("\xE2\x82\xAC 5") << utf8;
    QTest::addRow("four bytes") << QByteArray("\xF0\x9F\x92\x8A pill") << utf8;
    QTest::addRow("Windows-1252 e acute") << QByteArray("Caf\xE9 Pharmacy") << other;
    QTest::addRow("Windows-1252 e acute at the end") << QByteArray("Caf\xE9") << other;
    QTest::addRow("Windows-1252 pound and euro") << QByteArray("\xA3"
                                                               "5 \x80"
                                                               "5")
                                                 << other;
    QTest::addRow("UTF-8 then a Windows-1252 letter") << QByteArray("\xC5\x81\xC3\xB3\x64\xC5\xBA, Caf\xE9") << other;
    QTest::addRow("byte order mark, then Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                      "Caf\xE9")
                                                        << other;
    QTest::addRow("sequence cut short") << QByteArray("a\xE2\x82") << other;
    QTest::addRow("overlong slash") << QByteArray("\xC0\xAF") << other;
    QTest::addRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << other;
    QTest::addRow("surrogate") << QByteArray("\xED\xA0\x80") << other;
    QTest::addRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << other;
    QTest::addRow("lone continuation byte") << QByteArray("a\x81z") << other;
}

void TestTextFile::utf8Form()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, form);
    // The byte sequences are passed as int so that the data columns need no registered enum type.
    QCOMPARE(int(dosewick::utf8Form(bytes)), form);
    // Genuine UTF-8 is what Qt's own decoder takes without a fault.
    if (form == int(Utf8Form::Utf8)) {
        QStringDecoder decoder(QStringConverter::Utf8);
        decoder.decode(bytes);
        QVERIFY(!decoder.hasError());
    }
    // A save that keeps UTF-8 (or plain text) re-encodes nothing; one that brings Windows-1252
    // letters into a UTF-8 file does.
    const QByteArray utf8File("Apteka \xC5\x81\xC3\xB3\x64\xC5\xBA\r\n");
    // A file already in UTF-8 needs re-encoding only when the new bytes are neither ASCII nor
    // valid UTF-8.
    QCOMPARE(reEncodes(utf8File, bytes), form == int(Utf8Form::Other));
    // A file that is not UTF-8, such as one holding a Windows-1252 letter, is never re-encoded,
    // whatever the new bytes are.
    QVERIFY(!reEncodes(QByteArray("Caf\xE9"), bytes));
}

void TestTextFile::saveReplacesTheFileWithoutLeftovers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("medics.qdx"));
    // The old content is longer than the new, so a save that left a tail of the old bytes would
    // fail the comparison.
    QVERIFY(putFile(path, "old content that is longer than the new one\r\n"));
    QVERIFY(saveFileAtomically(path, "new\r\n", nullptr).ok());
    QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    // Hidden files are listed too, so a temporary file left behind by the save would show here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"medics.qdx"_s});
}

void TestTextFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nobody/settings.qdx"));
    // The folder `Nobody` does not exist, so the save must fail and name the file in its error.
    const Status status = saveFileAtomically(path, "x\r\n", nullptr);
    QVERIFY(!status.ok());
    QVERIFY2(status.error.contains(QStringLiteral("settings.qdx")), qPrintable(status.error));
}

void TestTextFile::saveTextRefusesBeforeTouchingTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notepad.txt"));
    QVERIFY(putFile(path, "kept\r\n"));
    // U+0100 cannot be encoded in the code page (see encode_data), so the save must refuse, and
    // the old bytes must stay.
    QVERIFY(!saveTextAtomically(path, QStringLiteral("\u0100"), nullptr).ok());
    QCOMPARE(fileBytes(path), QByteArray("kept\r\n"));
}

// Read in proportion to its size: around the small-file buffer's size, and a file that grows it.
void TestTextFile::readsWholeFile_data()
{
    QTest::addColumn<int>("size");
    // The sizes 8191, 8192 and 8193 sit on either side of one boundary, and 100000 is well past
    // it.
    for (const int size : {0, 1, 2048, 8191, 8192, 8193, 100000})
        QTest::addRow("%d bytes", size) << size;
}

void TestTextFile::readsWholeFile()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.qdx"_s);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == size);
    file.close();

    // Both reading paths, into a QByteArray and into a FileBuffer, must give back the same bytes.
    const ReadResult<QByteArray> read = readFileBytes(path);
    QVERIFY(read.ok());
    QCOMPARE(read.value, bytes);
    FileBuffer buffer;
    QVERIFY(readFileInto(path, buffer).ok());
    QCOMPARE(QByteArray(buffer.data(), buffer.size()), bytes);
}

void TestTextFile::refusesTooLargeFile_data()
{
    QTest::addColumn<QString>("path"); // empty: a file one byte past the limit
    QTest::addRow("64 MiB and a byte") << QString();
    // A device tells no size: the limit must still stop the reading.
    QTest::addRow("endless device") << u"/dev/zero"_s;
}

void TestTextFile::refusesTooLargeFile()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    if (path.isEmpty()) {
        path = dir.filePath(u"huge.qdx"_s);
        QFile file(path);
        // Resizing to 64 MiB plus one byte makes a sparse file one byte over the limit without
        // writing any data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1)); // sparse: no disk used
    } else if (!QFile::exists(path)) {
        QSKIP("no such device here");
    }
    const ReadResult<QByteArray> read = readFileBytes(path);
    // Only the end of the error text is checked, since the start names the path.
    QVERIFY(read.error.endsWith(u"is too large to be a data file"_s));
    QVERIFY(read.value.isEmpty());
    FileBuffer buffer;
    // The FileBuffer path must refuse the same file.
    QVERIFY(!readFileInto(path, buffer).ok());
}

DOSEWICK_TEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
