#include "ui/person/unlisted_folder_questions.h"

#include "core/name_list.h"
#include "core/person_details.h"
#include "core/unlisted_folders.h"
#include "core/version_changes.h"
#include "platform/desktop.h"
#include "ui/person/settings_texts.h"
#include "ui/person/unlisted_folder_texts.h"
#include "ui/widgets/changed_file.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace dosewick {
namespace {

using namespace UnlistedFolderTexts;

QString contents(const UnlistedFolder& unlisted)
{
    if (unlisted.files.isEmpty())
        return NothingInIt;
    QStringList words;
    for (const QString& file : unlisted.files)
        words << fileInWords(file);
    return FilesInIt + words.join(QStringLiteral(", "));
}

std::optional<UnlistedFolder> unlistedFolderNamed(const Folders& folders, const QString& name)
{
    if (!QFileInfo(folders.dataFile(name)).isDir())
        return std::nullopt;
    const ReadResult<QStringList> lines = nameListLines(folders);
    if (!lines.ok())
        return std::nullopt;
    for (const UnlistedFolder& unlisted : findUnlistedFolders(folders, lines.value))
        if (unlisted.name == name)
            return unlisted;
    return std::nullopt;
}

// Put back as the other saves write: a list another program saved as UTF-8 is given Windows-1252
// letters only when the carer says so. `declined`: the carer said No, and the list is as it was.
Status putBackAsking(const Folders& folders, Desktop& desktop, const UnlistedFolder& unlisted, bool& declined)
{
    declined = false;
    return putBackOnList(folders, unlisted, [&](const FileStamp& before, const QByteArray& after) {
        declined = !mayReEncode(desktop, before, folders.dataFile(NameListFileName), after);
        return !declined;
    });
}

AddOutcome notAdded(Desktop& desktop, const QString& error)
{
    desktop.beep();
    desktop.inform(SettingsTexts::ErrorCreatingDirectory + SettingsTexts::NothingAdded + error);
    return AddOutcome::NotAdded;
}

// The person back with the folder's files; the details typed replace the folder's, which a save
// keeps as an earlier version, only where something beyond the name was typed or there are none.
AddOutcome takeBack(Folders& folders, Desktop& desktop, const UnlistedFolder& unlisted, const PersonDetails& details)
{
    bool declined = false;
    if (Status back = putBackAsking(folders, desktop, unlisted, declined); !back.ok())
        return declined ? AddOutcome::Cancelled : notAdded(desktop, back.error);
    folders.enterSubFolder(unlisted.name);
    if (details == PersonDetails{details.fullName} && unlisted.files.contains(DetailsFileName))
        return AddOutcome::TakenBack;
    if (Status written = writeDetails(folders, details); !written.ok()) {
        desktop.beep();
        desktop.inform(SettingsTexts::DetailsNotSaved + written.error);
    }
    return AddOutcome::Added;
}

} // namespace

void offerUnlistedFolders(const Folders& folders, Desktop& desktop)
{
    const ReadResult<QStringList> lines = nameListLines(folders);
    if (!lines.ok())
        return; // the data folder's check has said why
    for (const UnlistedFolder& unlisted : findUnlistedFolders(folders, lines.value)) {
        const QString& name = unlisted.name;
        const Answer back = desktop.show({PutBack.arg(name) + WhyAtStart.arg(name, contents(unlisted)),
                                          {},
                                          Buttons::YesNo,
                                          Answer::Yes,
                                          MessageIcon::Question,
                                          true});
        if (back == Answer::Yes) {
            bool declined = false;
            if (Status put = putBackAsking(folders, desktop, unlisted, declined); declined) {
                desktop.inform(LeftOffList.arg(name, QDir::toNativeSeparators(folders.dataFile(NameListFileName))));
            } else if (!put.ok()) {
                desktop.beep();
                desktop.inform(NotPutBack.arg(name, put.error));
            }
            continue;
        }
        // Escape is "not now"; No alone never deletes: that is a question of its own.
        if (back != Answer::No || desktop.askYesNo(Remove.arg(name), {}, Answer::No) != Answer::Yes)
            continue;
        const ReadResult<QString> removed = removeUnlistedFolder(folders, unlisted);
        if (!removed.ok())
            desktop.beep();
        desktop.inform(removed.ok() ? Removed.arg(name, removed.value) : NotRemoved.arg(name, removed.error));
    }
}

AddOutcome addPersonAsking(Folders& folders, Desktop& desktop, const PersonDetails& details)
{
    const QString& name = details.fullName;
    if (folders.workingIsDataFolder())
        if (const std::optional<UnlistedFolder> unlisted = unlistedFolderNamed(folders, name)) {
            const Answer answer = desktop.show({PutBack.arg(name) + WhyOnAdd.arg(name, contents(*unlisted)),
                                                {},
                                                Buttons::YesNoCancel,
                                                Answer::Yes,
                                                MessageIcon::Question,
                                                true});
            if (answer == Answer::Yes)
                return takeBack(folders, desktop, *unlisted, details);
            if (answer != Answer::No)
                return AddOutcome::Cancelled;
            // A fresh start: the old files go into the history, where the new person's add sets them aside.
            if (const ReadResult<QString> removed = removeUnlistedFolder(folders, *unlisted); !removed.ok())
                return notAdded(desktop, removed.error);
        }
    QString setAside;
    if (Status added = addPerson(folders, details, &setAside); !added.ok())
        return notAdded(desktop, added.error);
    if (!setAside.isEmpty())
        desktop.inform(VersionsSetAside.arg(name, QDir::toNativeSeparators(setAside)));
    return AddOutcome::Added;
}

} // namespace dosewick
