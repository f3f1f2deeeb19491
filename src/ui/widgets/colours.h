/*
 * Copies an RgbColour's red, green and blue into a QColor.
 */
#pragma once

#include "core/colours.h"

#include <QColor>

namespace dosewick {

inline QColor toQColor(RgbColour colour)
{
    return {colour.red, colour.green, colour.blue};
}

} // namespace dosewick
