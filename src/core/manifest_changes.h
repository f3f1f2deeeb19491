#pragma once

#include "core/manifest_file.h"

#include <QString>
#include <vector>

// What a save changed in a manifest, row by row, for the history's words.
namespace dosewick::manifestchanges {

// "Quantity 28 → 56"; a blank value reads "empty".
QString fieldChange(const QString& caption, const QString& before, const QString& after);
QString shown(const QString& value);

// One line of what a save changed, with the medication it is about (folded as rows are matched),
// so that a count note can follow the line of its own medication.
struct RowChange
{
    QString text;
    QString key; // empty for the header's lines
};

// Medication and Strength, trimmed and with letter case ignored.
QString rowKey(const QString& medication, const QString& strength);
// "Aspirin 75mg", or the name alone where no strength is written.
QString medicationWords(const QString& medication, const QString& strength);

// Rows are matched by Medication and Strength, two rows of the same pair in screen order: a row
// inserted or deleted leaves the others as they were, and a changed name is one medication removed
// and another added.
std::vector<RowChange> manifestChanges(const ManifestFileContent& before, const ManifestFileContent& after);

} // namespace dosewick::manifestchanges
