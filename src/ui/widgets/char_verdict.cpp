/*
 * Code points below 0x80 pass at once; others must be encodable by encodeText.
 */
#include "ui/widgets/char_verdict.h"

#include "core/text_file.h"

namespace dosewick {

bool fitsCodePage(QChar ch)
{
    return ch.unicode() < 0x80 || encodeText(QString(ch)).has_value();
}

} // namespace dosewick
