#pragma once

namespace dosewick {

// A colour as red, green and blue from 0 to 255: core decides colours but draws nothing.
struct RgbColour
{
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const RgbColour&) const = default;
};

// The colours that carry meaning, in one place: a Re-order By date's urgency, a remaining
// quantity that is low, the Quantity header while it shows current quantities.
namespace Colours {
inline constexpr RgbColour Red{255, 0, 0};
inline constexpr RgbColour Amber{255, 128, 0};
inline constexpr RgbColour Green{0, 255, 0};
inline constexpr RgbColour Yellow{255, 255, 0};
} // namespace Colours

} // namespace dosewick
