#pragma once

#include "core/manifest.h"

#include <array>
#include <cstddef>
#include <optional>

namespace dosewick {

// The cells of a row's daily dose, in the order they are added.
inline constexpr std::array DoseColumns{Column::am, Column::pm, Column::other};

// A row's AM, PM and Other as one reader took them; a part it could not read is empty. What a
// negative or an unread part means is the caller's rule.
struct DoseParts
{
    std::array<std::optional<double>, DoseColumns.size()> parts;

    // AM + PM + Other, added in that order; empty when a part could not be read.
    [[nodiscard]] std::optional<double> total() const;
};

// Reads AM, PM and Other through `read`, each from the text `cellText` gives for its column.
template <typename CellText, typename Read> DoseParts readDose(const CellText& cellText, const Read& read)
{
    DoseParts dose;
    for (std::size_t i = 0; i < DoseColumns.size(); ++i)
        dose.parts[i] = read(cellText(DoseColumns[i]));
    return dose;
}

// The daily dose the calculation uses: each part as NumericValue reads it, so that a blank or
// unreadable part counts as 0 and a negative one takes away.
double calculatedDailyDose(const ManifestRow& row);

} // namespace dosewick
