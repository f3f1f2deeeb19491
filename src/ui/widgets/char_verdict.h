#pragma once

#include <QString>

namespace dosewick {

// What happens to one typed (or pasted) character in a box.
struct CharVerdict
{
    bool taken = true;
    bool marksChange = false;
    QString message; // shown after the beep when a refused character deserves one
};

// Whether the data files' code page can hold the character; others are refused at entry.
bool fitsCodePage(QChar ch);

} // namespace dosewick
