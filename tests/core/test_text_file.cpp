#include "core/text_file.h"
#include "fixture_support.h"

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
    void saveReplacesTheFileWithoutLeftovers();
    void saveIntoMissingFolderFails();
    void saveTextRefusesBeforeTouchingTheFile();
};

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("empty") << "" << QStringList{};
    QTest::addRow("no line end") << "a" << QStringList{u"a"_s};
    QTest::addRow("CR LF") << "a\r\n" << QStringList{u"a"_s};
    QTest::addRow("last line without CR LF") << "a\r\nb" << QStringList{u"a"_s, u"b"_s};
    QTest::addRow("one empty line") << "\r\n" << QStringList{u""_s};
    QTest::addRow("empty lines kept") << "\r\na\r\n\r\n" << QStringList{u""_s, u"a"_s, u""_s};
    QTest::addRow("lone LF and CR") << "a\nb\rc\r\n" << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::addRow("CR before CR LF") << "a\r\r\nb" << QStringList{u"a"_s, u""_s, u"b"_s};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(dosewick::splitLines(text), lines);
}

void TestTextFile::fieldStream_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    QTest::addRow("across lines") << "a,b\r\nc" << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::addRow("k commas give k+1 fields") << "a,,b," << QStringList{u"a"_s, u""_s, u"b"_s, u""_s};
    QTest::addRow("empty line is one empty field") << "a\r\n\r\nb\r\n" << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::addRow("nothing is trimmed") << " a , \"b\" " << QStringList{u" a "_s, u" \"b\" "_s};
    QTest::addRow("empty file") << "" << QStringList{};
}

void TestTextFile::fieldStream()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);

    FieldStream stream(dosewick::splitLines(text));
    QStringList read;
    while (!stream.atEnd())
        read.append(stream.nextField());
    QCOMPARE(read, fields);
    QCOMPARE(stream.nextField(), QString()); // past the end
}

void TestTextFile::restOfLineAfterAComma()
{
    FieldStream stream(dosewick::splitLines(QStringLiteral("a,b,c\r\nd,e")));
    QCOMPARE(stream.nextField(), QStringLiteral("a"));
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
    if (bytes)
        QCOMPARE(decodeText(*bytes), text);
}

void TestTextFile::saveReplacesTheFileWithoutLeftovers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("medics.qdx"));
    QVERIFY(putFile(path, "old content that is longer than the new one\r\n"));
    QVERIFY(saveFileAtomically(path, "new\r\n").ok());
    QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"medics.qdx"_s});
}

void TestTextFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nobody/settings.qdx"));
    const Status status = saveFileAtomically(path, "x\r\n");
    QVERIFY(!status.ok());
    QVERIFY2(status.error.contains(QStringLiteral("settings.qdx")), qPrintable(status.error));
}

void TestTextFile::saveTextRefusesBeforeTouchingTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notepad.txt"));
    QVERIFY(putFile(path, "kept\r\n"));
    QVERIFY(!saveTextAtomically(path, QStringLiteral("\u0100")).ok());
    QCOMPARE(fileBytes(path), QByteArray("kept\r\n"));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
