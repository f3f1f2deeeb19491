#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

namespace dosewick::testing {

// The bytes of a file under tests/fixtures; fails the test when it is missing.
inline QByteArray fixture(const QString& relativePath)
{
    QFile file(QStringLiteral(DOSEWICK_FIXTURES "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("missing fixture ") + relativePath), __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace dosewick::testing
