/*
 * Lays out text into wrapped lines and gathers the glyphs of a page so they can be painted
 * together. laidOut caches each layout, and add places its glyph runs into a box, merging runs
 * that share a raw font and flags into one batch. draw paints every batch and then empties the
 * page, so add calls go between draws.
 */
#include "ui/reorder/page_text.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace dosewick {

const PageText::LaidOut& PageText::laidOut(const QString& text, const QFont& font, double width, bool right)
{
    // The font is keyed by its address, so an equal font passed as another object is laid out
    // again.
    const Key key{text, &font, width, right};
    if (const auto found = m_laidOut.constFind(key); found != m_laidOut.cend())
        return *found;
    QTextLayout layout(text, font, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Padding comes off both sides, with at least 1 left: width 10 with padding 6 gives 1, not
        // -2.
        line.setLineWidth(std::max(1.0, width - 2 * m_padding));
        line.setPosition({0, y});
        y += line.height();
    }
    layout.endLayout();
    // The stored height counts the padding above and below the lines.
    return *m_laidOut.insert(key, {y + 2 * m_padding, layout.glyphRuns()});
}

void PageText::add(const QRectF& box, const QString& text, const QFont& font, bool right)
{
    const QPointF origin = box.topLeft() + QPointF(m_padding, m_padding);
    for (const QGlyphRun& run : laidOut(text, font, box.width(), right).glyphs) {
        // One batch per raw font and flags pair, found by a linear search.
        auto batch = std::find_if(m_page.begin(), m_page.end(),
                                  [&](const Batch& b) { return b.font == run.rawFont() && b.flags == run.flags(); });
        if (batch == m_page.end())
            batch = m_page.insert(m_page.end(), {run.rawFont(), run.flags(), {}, {}});
        batch->glyphs.append(run.glyphIndexes());
        for (const QPointF& position : run.positions())
            batch->positions.append(position + origin);
    }
}

void PageText::draw(QPainter& painter)
{
    for (const Batch& batch : m_page) {
        QGlyphRun run;
        run.setRawFont(batch.font);
        run.setFlags(batch.flags);
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter.drawGlyphRun({0, 0}, run);
    }
    // Only the page's batches are cleared; cached layouts stay for later pages.
    m_page.clear();
}

} // namespace dosewick
