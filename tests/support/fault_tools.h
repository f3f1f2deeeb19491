#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

namespace dosewick::testing {

// Root ignores file permissions; a test of a read-only folder or file drops to an ordinary user
// for its duration.
class Unprivileged
{
public:
    explicit Unprivileged(const QString& dir)
    {
        if (geteuid() != 0)
            return;
        constexpr uid_t nobody = 65534;
        bool owned = chown(QFile::encodeName(dir).constData(), nobody, nobody) == 0;
        for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
            owned = owned && chown(QFile::encodeName(dir + u'/' + name).constData(), nobody, nobody) == 0;
        // The real ids too: access(), which the save's writable check uses, looks at them.
        m_active = owned && setresgid(nobody, nobody, 0) == 0 && setresuid(nobody, nobody, 0) == 0;
    }
    ~Unprivileged()
    {
        if (!m_active)
            return;
        [[maybe_unused]] const int u = setresuid(0, 0, 0);
        [[maybe_unused]] const int g = setresgid(0, 0, 0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    bool failed() const { return geteuid() == 0 && !m_active; }

private:
    bool m_active = false;
};

// Everything under `dir`, `dir` included, made the ordinary user's, for an Unprivileged test that
// works in sub-folders too. Links are never followed.
inline bool giveToNobody(const QString& dir)
{
    constexpr uid_t nobody = 65534;
    bool owned = lchown(QFile::encodeName(dir).constData(), nobody, nobody) == 0;
    QDirIterator entries(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        owned = lchown(QFile::encodeName(entries.next()).constData(), nobody, nobody) == 0 && owned;
    return owned;
}

// Fills a small file system so that no file of any size can be written to it any more.
inline void fillFileSystem(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

class Mount
{
public:
    Mount(const QString& dir, const char* options, unsigned long flags = 0) : m_dir(QFile::encodeName(dir))
    {
        m_mounted = mount("tmpfs", m_dir.constData(), "tmpfs", flags, options) == 0;
    }
    ~Mount()
    {
        if (m_mounted)
            umount(m_dir.constData());
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_dir;
    bool m_mounted = false;
};

} // namespace dosewick::testing
