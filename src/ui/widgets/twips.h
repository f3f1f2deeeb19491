#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>
#include <cmath>

class QLabel;

namespace dosewick {

// Turns the design's twips (1/1440 inch) into pixels for a widget's screen, grown with the
// system font so that text still fits when the user asks for a larger one.
class Twips
{
public:
    explicit Twips(const QWidget& widget);

    int operator()(int twips) const { return static_cast<int>(std::lround(twips * m_scale)); }
    [[nodiscard]] QRect rect(int left, int top, int width, int height) const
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
// The same for a word-wrapped label: its text must fit the label's own size.
void fitFontToBox(QLabel& label);

// A font of the design, by name, with a family of the system standing in where it is missing.
QFont designFont(const QString& family, const QString& fallback, double points, bool bold);

} // namespace dosewick
