#pragma once

#include <QRect>
#include <QWidget>
#include <cmath>

namespace dosewick {

// Turns the design's twips (1/1440 inch) into pixels for a widget's screen, grown with the
// system font so that text still fits when the user asks for a larger one.
class Twips
{
public:
    explicit Twips(const QWidget& widget);

    int operator()(int twips) const { return static_cast<int>(std::lround(twips * m_scale)); }
    QRect rect(int left, int top, int width, int height) const
    {
        return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
    }

private:
    double m_scale = 1.0 / 15.0;
};

} // namespace dosewick

namespace dosewick {

// Shrinks the widget's font, in quarter points, until `text` fits `width` pixels: the design's
// fonts are not on every system, and their stand-ins are often wider.
void fitFontToWidth(QWidget& widget, const QString& text, int width);

} // namespace dosewick
