#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

namespace dosewick {

// The texts of printed table pages. Each text is laid out once per box width: a list repeats
// names, strengths, dates and details on many rows, and laying out is most of a page's cost. A
// page's glyphs are drawn as one run per font, since each run drawn costs a PDF a text object.
class PageText
{
public:
    // Boxes keep `padding` free on every side; fonts are told apart by address, so the caller
    // keeps the fonts it passes alive and unchanged.
    PageText(QPaintDevice& device, double padding) : m_device(device), m_padding(padding) {}

    // The height `text` takes in a box of `width`, broken at word boundaries, or anywhere where a
    // word is longer than the box.
    double height(const QString& text, const QFont& font, double width, bool right = false)
    {
        return laidOut(text, font, width, right).height;
    }
    // Puts `text` in `box`, to be drawn with the page.
    void add(const QRectF& box, const QString& text, const QFont& font, bool right);
    // Draws what was put on the page with the painter's pen, and starts a new page.
    void draw(QPainter& painter);

private:
    struct LaidOut
    {
        double height = 0;
        QList<QGlyphRun> glyphs;
    };
    struct Key
    {
        QString text;
        const QFont* font = nullptr;
        double width = 0;
        bool right = false;

        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.width, key.right);
        }
    };
    struct Batch
    {
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    const LaidOut& laidOut(const QString& text, const QFont& font, double width, bool right);

    QPaintDevice& m_device;
    double m_padding;
    QHash<Key, LaidOut> m_laidOut;
    std::vector<Batch> m_page;
};

} // namespace dosewick
