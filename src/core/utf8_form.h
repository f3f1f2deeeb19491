#pragma once

#include <QByteArrayView>

namespace dosewick {

// How bytes stand to UTF-8. Ascii: no byte above 127, the same in both encodings. Utf8: every byte
// above 127 belongs to a well-formed UTF-8 sequence (a byte order mark is one): text another
// program saved as UTF-8, which reads as other letters through the code page ("Å»elazo" for
// "Żelazo"). Other: some byte is no part of UTF-8, as Windows-1252's é (E9) before a plain letter.
enum class Utf8Form { Ascii, Utf8, Other };
Utf8Form utf8Form(QByteArrayView bytes);
inline bool looksLikeUtf8(QByteArrayView bytes)
{
    return utf8Form(bytes) == Utf8Form::Utf8;
}
// Whether writing `after` over a file that held `before` turns UTF-8 text into Windows-1252.
inline bool reEncodes(QByteArrayView before, QByteArrayView after)
{
    return looksLikeUtf8(before) && utf8Form(after) == Utf8Form::Other;
}

} // namespace dosewick
