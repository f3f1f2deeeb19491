#include "ui/person/settings_rules.h"

#include "ui/person/settings_texts.h"

namespace dosewick {
namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t Comma = 44;
constexpr char16_t DeleteKey = 127;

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
    return letter || code == u' ' || code == Backspace || code == DeleteKey ? taken() : refused();
}

CharVerdict judgeDetailChar(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code == Backspace || code == DeleteKey)
        return taken();
    if (code == Comma || code < 32 || !fitsCodePage(ch))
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
    const QString why = name.startsWith(u' ')                 ? NameBlankAtStart
                        : name.endsWith(u' ')                 ? NameBlankAtEnd
                        : name.contains(QStringLiteral("  ")) ? NameBlanksTogether
                                                              : QString();
    return why.isEmpty() ? why : NameRefused.arg(name, why);
}

} // namespace dosewick
