#pragma once

#include "ui/widgets/char_verdict.h"

#include <QString>

namespace dosewick {

// The name box: letters and blanks only, since the name becomes a folder name; backspace and the
// delete key edit. Every other character, typed or pasted, is refused.
CharVerdict judgeSettingsNameChar(QChar ch);

// Every other box feeds the details file: a comma would split a value, a control character would
// break a line, and a character outside the file's code page would be lost on saving.
CharVerdict judgeDetailChar(QChar ch);

// A name of blanks only is no name at all.
bool isEmptyName(const QString& name);

// Blanks that would make a name look like another: at its start or end, or two together. A name
// with none of them gives an empty text; otherwise why the name is refused.
QString nameBlanksProblem(const QString& name);

} // namespace dosewick
