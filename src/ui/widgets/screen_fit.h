#pragma once

#include <QSize>

class QWidget;

namespace dosewick {

// Room kept for the window manager's frame and title bar around a window's client area.
inline constexpr QSize WindowFrameReserve{16, 48};

// The largest scale, never above 1, at which a client area of `size` and its frame fit `available`.
double screenFitScale(QSize size, QSize available);

// Lays a window out at a smaller scale when its design does not fit the available area of the
// screen it opens on: fonts, places, fixed sizes and layout spacing shrink together, so the design
// keeps its proportions. Call it once the window is built; returns the scale used (1: unchanged).
double fitToScreen(QWidget& window);

} // namespace dosewick
