#pragma once

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

namespace dosewick::bench {

// A data folder of `persons` persons with twenty rows each, audited over the last weeks so that
// red, amber and green rows mix, and one of five pharmacies per person. Day-first dates.
inline bool writeReorderData(const QString& folder, int persons, QDate today)
{
    const auto write = [](const QString& path, const QString& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) > 0;
    };
    QString names;
    for (int p = 0; p < persons; ++p) {
        // Names are letters and blanks only.
        QString name = QStringLiteral("Person ");
        for (int n = p; n > 0 || name.size() == 7; n /= 26)
            name += QChar(u'a' + n % 26);
        names += name + QStringLiteral("\r\n");
        if (!QDir(folder).mkdir(name))
            return false;
        const QString person = folder + u'/' + name + u'/';
        const QString details = QStringLiteral("\r\n%1,01/02/1940,R,AB1 2CD\r\n0\r\nDr X,Surgery,,,,\r\n"
                                               "Pharmacy %2,AB1 2CD,0123 456,p%2@example.com,\r\n")
                                    .arg(name)
                                    .arg(p % 5);
        QString manifest = QStringLiteral(" Medication Manifest for,%1,01/02/1940,R\r\n").arg(name);
        for (int r = 0; r < 20; ++r)
            manifest += QStringLiteral("Medication %1,5mg,%2,%3,1,1, , ,7,comment,\r\n")
                            .arg(r)
                            .arg(today.addDays(-(p + r) % 30).toString(QStringLiteral("dd/MM/yyyy")))
                            .arg(20 + 7 * r);
        if (!write(person + QStringLiteral("settings.qdx"), details) ||
            !write(person + QStringLiteral("medics.qdx"), manifest))
            return false;
    }
    return write(folder + QStringLiteral("/userlist.qdx"), names);
}

} // namespace dosewick::bench
