#pragma once

#include "core/manifest_file.h"
#include "manifest_saving.h"

namespace dosewick::testing {

// Two manifests of different sizes that a save loop alternates between; a file on disk must
// always be exactly one of them.
inline Manifest saveVersion(int version)
{
    Manifest manifest;
    const int rows = version == 0 ? 3 : RowCount;
    for (int r = 0; r < rows; ++r) {
        manifest.setText(r, Column::medname, QStringLiteral("Medication %1 v%2").arg(r).arg(version));
        manifest.setText(r, Column::strength, QStringLiteral("5mg"));
        manifest.setText(r, Column::qty, QString::number(20 + r));
        manifest.setText(r, Column::Comment, QString(version == 0 ? 10 : 400, QLatin1Char('a' + r % 26)));
    }
    return manifest;
}

inline ManifestHeader saveVersionHeader(int version)
{
    return {QStringLiteral(" Medication Manifest for"), QStringLiteral("Ann"), QStringLiteral("01/02/1950"),
            QStringLiteral("v%1").arg(version)};
}

} // namespace dosewick::testing
