/*
 * Checks the name list once at start. It reads the list with a file stamp and hands that stamp to
 * warnIfWrittenAsUtf8 before asking anything. Then it offers each line whose tidied form is free a
 * rename to that form, with No as the default. Finally it reads the list again, so that renames
 * done on Yes are seen, and reports what still cannot be a person in one message.
 */
#include "ui/startup/listed_names_review.h"

#include "core/listed_names.h"
#include "core/name_list.h"
#include "platform/desktop.h"
#include "ui/startup/startup_texts.h"
#include "ui/widgets/changed_file.h"

#include <QDir>

namespace dosewick {
namespace {

// Uses the reason unusableNameReason gives, and the blanks-together wording when that reason is
// empty.
QString blanksReason(const QString& name)
{
    const QString unusable = unusableNameReason(name);
    return unusable.isEmpty() ? StartupTexts::BlanksTogether : unusable;
}

// Because `taken` grows with each rename, two lines that tidy alike are never both renamed: after
// "Ann  Smith" becomes "Ann Smith", a later "Ann Smith " is skipped. `asked` keeps a repeated line
// from being asked twice.
void offerTidiedNames(Desktop& desktop, const Folders& folders, const NameListLines& lines)
{
    QStringList taken = lines.names;
    QStringList asked;
    for (const QString& line : lines.names + lines.unusable) {
        const QString tidied = tidiedPersonName(line);
        if (tidied.isEmpty() || taken.contains(tidied) || asked.contains(line))
            continue;
        asked << line;
        if (desktop.askYesNo(StartupTexts::TidyNameQuestion.arg(line, blanksReason(line), tidied), {}, Answer::No) !=
            Answer::Yes)
            continue;
        // On failure it beeps, says why and goes on, and the tidied name stays free for a later
        // line.
        if (Status renamed = renameListedPerson(folders, line, tidied); !renamed.ok()) {
            desktop.beep();
            desktop.inform(StartupTexts::NotRenamed.arg(line, renamed.error));
            continue;
        }
        taken << tidied;
    }
}

} // namespace

void reviewListedNames(Desktop& desktop, const Folders& folders)
{
    const Folders data(folders.dataFolder(), folders.history());
    FileStamp stamp;
    const ReadResult<NameListLines> before = readNameListLines(data, &stamp);
    if (!before.ok())
        return; // the data folder's check has said why
    // Said before any question about the names, which show here as other letters.
    warnIfWrittenAsUtf8(desktop, stamp, data.dataFile(NameListFileName));
    offerTidiedNames(desktop, data, before.value);
    const ReadResult<NameListLines> lines = readNameListLines(data);
    if (!lines.ok() || lines.value.unusable.isEmpty())
        return;
    QStringList said;
    // unusableNameLine can give the same text for several lines; each text is listed once, in the
    // order first met.
    for (const QString& line : lines.value.unusable)
        if (const QString text = unusableNameLine(line); !said.contains(text))
            said << text;
    desktop.beep();
    desktop.inform(
        StartupTexts::UnusableNames.arg(QDir::toNativeSeparators(data.dataFile(NameListFileName)), said.join(u'\n')));
}

} // namespace dosewick
