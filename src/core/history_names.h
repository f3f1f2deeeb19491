#pragma once

#include <QDateTime>
#include <QString>

// How a kept version's file is named: by the time the save replaced the file, and the number of
// that save among the owner's ("20261213T110922123-s42"). Versions kept before saves were numbered
// bear the time alone, with "-1", "-2" for a second one of the same time.
namespace dosewick::versionnames {

QString versionName(const QDateTime& time, qint64 save);
// Invalid for a name that is no version's.
QDateTime versionTime(const QString& name);
// 0 for a name of the time alone.
qint64 saveNumber(const QString& name);

} // namespace dosewick::versionnames
