#pragma once

#include <QAccessible>
#include <QString>

namespace dosewick {

// Which item a reader asks for: the one before the item at an offset, that item, or the one after.
enum class TextSide { Before, At, After };

// The item of `text` (a character, a word, a sentence, a line ending in its "\n") on `side` of
// `offset`, which lies in 0..text.size(), with its edges; as Qt's bridges ask for text. Words,
// sentences and characters are found by one bounded walk each, lines by their line ends.
QString textNearOffset(const QString& text, int offset, TextSide side, QAccessible::TextBoundaryType boundaryType,
                       int* startOffset, int* endOffset);

} // namespace dosewick
