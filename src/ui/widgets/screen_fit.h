#pragma once

#include <QSize>

class QWidget;

namespace dosewick {

// Room kept for the window manager's frame and title bar around a window's client area, in the
// screen's device pixels: the window manager's frame does not grow with the program's scale.
inline constexpr QSize WindowFrameReserve{16, 40};

// Text smaller than this on the screen is hard to read; a window does not shrink below it.
inline constexpr double SmallestReadablePoints = 7.0;

// The largest scale, never above 1, at which a client area of `size` and its frame (`reserve`,
// in the same units) fit `available`.
double screenFitScale(QSize size, QSize available, QSize reserve = WindowFrameReserve);

// How a window of `size`, whose text is set in `points`, fits `available`: at `scale`, or at the
// smallest readable scale inside scroll bars when fitting whole would make its text too small.
struct ScreenFit
{
    double scale = 1.0;
    bool scrolls = false;
};
ScreenFit screenFit(QSize size, QSize available, double points, QSize reserve = WindowFrameReserve);

// Lays a window out at a smaller scale when its design does not fit the available area of the
// screen it opens on: fonts, places, fixed sizes and layout spacing shrink together, once, by the
// factor needed, so the design keeps its proportions. Below a readable size the window keeps that
// size and scrolls instead. Call it once the window is built, again after rebuilding it from its
// design; returns the scale used (1: unchanged).
double fitToScreen(QWidget& window);

// The scale fitToScreen laid the window out at; 1 for a window never fitted.
double fittedScale(const QWidget& window);

// What the window shows at its design size: the window itself, or the content inside the scroll
// bars fitToScreen put around it.
QWidget& fittedContent(QWidget& window);

} // namespace dosewick
