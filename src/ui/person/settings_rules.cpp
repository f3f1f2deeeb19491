/*
 * Decides character by character what the settings boxes accept, and checks a typed name's blanks.
 * taken and refused build the two verdicts, with the third part left empty.
 */
#include "ui/person/settings_rules.h"

#include "ui/person/settings_texts.h"

namespace dosewick {
namespace {

// Backspace and Delete come as typed characters (Delete on X11).
constexpr char16_t Backspace = u'\b';
constexpr char16_t DeleteKey = u'\x7f';

CharVerdict taken()
{
    return {true, true, {}};
}
CharVerdict refused()
{
    return {false, false, {}};
}

} // namespace

CharVerdict judgeSettingsNameChar(QChar ch)
{
    const char16_t code = ch.unicode();
    const bool letter = (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z');
    // Only unaccented ASCII letters pass, so 'é' is refused.
    return letter || code == u' ' || code == Backspace || code == DeleteKey ? taken() : refused();
}

CharVerdict judgeDetailChar(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code == Backspace || code == DeleteKey)
        return taken();
    // The edit keys are checked first because they are control characters, which this test would
    // otherwise refuse.
    if (code == u',' || code < QChar::Space || !fitsCodePage(ch))
        return refused();
    return taken();
}

bool isEmptyName(const QString& name)
{
    return name.trimmed().isEmpty();
}

QString nameBlanksProblem(const QString& name)
{
    using namespace SettingsTexts;
    // The checks run in order, so a name that both starts and ends with a blank is reported as
    // starting with one.
    const QString why = name.startsWith(u' ')                 ? NameBlankAtStart
                        : name.endsWith(u' ')                 ? NameBlankAtEnd
                        : name.contains(QStringLiteral("  ")) ? NameBlanksTogether
                                                              : QString();
    return why.isEmpty() ? why : NameRefused.arg(name, why);
}

} // namespace dosewick
