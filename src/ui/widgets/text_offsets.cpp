#include "ui/widgets/text_offsets.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace dosewick {
namespace {

// The offsets where an item of a text (a character, a word, a sentence) starts or ends, 0 included,
// as Qt's own search finds them. One walk from start to end: it cannot loop.
std::vector<int> itemEdges(const QString& text, QTextBoundaryFinder::BoundaryType type)
{
    std::vector<int> edges{0};
    QTextBoundaryFinder finder(type, text);
    const auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= text.size(); at = finder.toNextBoundary()) {
        if (type == QTextBoundaryFinder::Grapheme || (finder.boundaryReasons() & itemEdge))
            edges.push_back(int(at));
    }
    return edges;
}

// Where each line starts: a line holds its line end.
std::vector<int> lineStarts(const QString& text)
{
    std::vector<int> starts{0};
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
        starts.push_back(int(at + 1));
    return starts;
}

} // namespace

QString textNearOffset(const QString& text, int offset, TextSide side, QAccessible::TextBoundaryType boundaryType,
                       int* startOffset, int* endOffset)
{
    const int length = int(text.size());
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = side == TextSide::After ? length : 0;
        *endOffset = side == TextSide::Before ? 0 : length;
        return text.mid(*startOffset, *endOffset - *startOffset);
    }
    std::vector<int> edges;
    // The item that holds offset. At the end of the text that is the last word or sentence (a
    // reader asks there with the caret after the last character), no character, and the line the
    // caret is on: an empty one after a last line end.
    int holding = offset;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        edges = itemEdges(text, QTextBoundaryFinder::Grapheme);
        break;
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary:
        edges = itemEdges(text, boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                          : QTextBoundaryFinder::Sentence);
        if (side == TextSide::At && offset == length && length > 0)
            holding = length - 1;
        break;
    default:
        edges = lineStarts(text);
        break;
    }
    const auto next = std::upper_bound(edges.begin(), edges.end(), holding);
    int start = *std::prev(next);
    int end = next == edges.end() ? length : *next;
    if (side == TextSide::Before) {
        end = start;
        const auto before = std::lower_bound(edges.begin(), edges.end(), start);
        start = before == edges.begin() ? start : *std::prev(before);
    } else if (side == TextSide::After) {
        start = end;
        const auto after = std::upper_bound(edges.begin(), edges.end(), start);
        end = after == edges.end() ? length : *after;
    }
    *startOffset = start;
    *endOffset = end;
    return text.mid(start, end - start);
}

} // namespace dosewick
