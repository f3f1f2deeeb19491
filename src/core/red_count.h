#pragma once

#include "core/reorder_list.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace dosewick {

// The count of red medications of every person that the main window shows on each return to it.
// Between two counts of the same day and data folder, only the manifests whose file changed
// (size, modification time or file) are read and calculated again, so a return costs a look at
// each file rather than a reading of every one; a new day counts everything afresh.
class RedCounter
{
public:
    int count(const QString& dataFolder, QDate today, DatePattern pattern,
              const std::optional<ShownManifest>& unsaved = std::nullopt);

private:
    struct FileKey
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        quint64 inode = 0;

        bool operator==(const FileKey&) const = default;
    };
    // One person of the name list, with the path of their manifest worked out once.
    struct Counted
    {
        QString person;
        QByteArray manifestPath;
        FileKey file;
        int red = 0;
    };
    static FileKey keyOf(const QByteArray& path);

    QString m_folder;
    QDate m_today;
    DatePattern m_pattern = DatePattern::DayFirst;
    FileKey m_listKey;
    std::vector<Counted> m_persons;
};

// The red rows of a manifest as calculated for `today`.
int redRows(Manifest manifest, QDate today, DatePattern pattern);

} // namespace dosewick
