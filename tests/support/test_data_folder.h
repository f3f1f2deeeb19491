#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace dosewick {

// A data folder that lives as long as the test, with byte-exact file access by relative name.
struct TestDataFolder
{
    QTemporaryDir dir;

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace dosewick
