/*
 * Classifies bytes in one forward pass. Bytes up to 0x7F are stepped over. Each lead byte above
 * that picks a sequence length and an allowed range for its second byte, and the first byte
 * outside those rules ends the scan as Other. A pass that ends cleanly is Utf8 if any multi-byte
 * sequence was seen, otherwise Ascii.
 */
#include "core/utf8_form.h"

namespace dosewick {

Utf8Form utf8Form(QByteArrayView bytes)
{
    bool multiByte = false;
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Well-formed sequences only: no overlong forms, no surrogates, nothing past U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return Utf8Form::Other;
        }
        // The bounds test comes first, so a sequence cut off at the end of the buffer is Other
        // before any byte past the end is read.
        if (i + length > bytes.size() || byteAt(i + 1) < low || byteAt(i + 1) > high)
            return Utf8Form::Other;
        for (int k = 2; k < length; ++k)
            if (byteAt(i + k) < 0x80 || byteAt(i + k) > 0xBF)
                return Utf8Form::Other;
        multiByte = true;
        i += length;
    }
    return multiByte ? Utf8Form::Utf8 : Utf8Form::Ascii;
}

} // namespace dosewick
