#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
    // Every file under `folder`, at the same places here.
    void copyFrom(const QString& folder) const
    {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir.path() + from.mid(folder.size());
            QDir().mkpath(QFileInfo(to).path());
            QVERIFY(QFile::copy(from, to));
        }
    }
    QByteArray read(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace dosewick
