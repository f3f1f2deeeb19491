/*
 * Free functions that open the companion tools from a ToolContext: the notepad, the knowledge base
 * window, the person's surgery and pharmacy sites, and the contact address. companionTools bundles
 * them as callables that capture the context and the parent. The site lookups read details the way
 * the settings window would, using a copy of Folders so that the context's folder stays where it
 * is. Each failure beeps and shows a message instead of opening anything.
 */
#include "ui/tools/open_tools.h"

#include "core/notepad_file.h"
#include "core/person_details.h"
#include "core/program_state.h"
#include "core/web_sites.h"
#include "platform/desktop.h"
#include "ui/tools/knowledge_base_window.h"
#include "ui/tools/notepad_window.h"
#include "ui/tools/tools_texts.h"
#include "ui/widgets/changed_file.h"
#include "ui/widgets/person_selector.h"

namespace dosewick {
namespace {

// The details the settings window would load for the selector's person: none in add mode; the
// person's folder when there is one, otherwise the working folder. Reading moves no folder.
PersonDetails detailsAsSettingsLoads(const ToolContext& context)
{
    // Adding a name, or selector entry 0, means there is no person, so empty details are returned.
    if (context.program.AddingName || context.selector.selectedEntry() == 0)
        return {};
    // A copy, so entering the person's subfolder leaves context.folders where it was.
    Folders folders = context.folders;
    folders.enterSubFolder(context.selector.selectorText());
    const ReadResult<std::optional<PersonDetails>> details = readDetails(folders);
    // A failed read and a missing file both give empty details, which leads to the set-the-address
    // prompt.
    return details.ok() && details.value ? *details.value : PersonDetails{};
}

void openPersonSite(const ToolContext& context, QString PersonDetails::*site)
{
    // site picks the field, surgery or pharmacy, from the loaded details.
    const QString address = detailsAsSettingsLoads(context).*site;
    // The settings box's own prompt is no address.
    if (address.isEmpty() || address == ShortcutTexts::PlaceholderAddress) {
        context.desktop.beep();
        context.desktop.inform(ShortcutTexts::SetAddressInSettings);
        return;
    }
    context.desktop.openAddress(address);
}

} // namespace

void openNotepad(const ToolContext& context, QWidget* parent)
{
    if (!context.selector.namesPerson()) {
        context.desktop.beep();
        context.desktop.inform(NotepadTexts::SelectOrAddName);
        return;
    }
    const QString person = context.selector.selectorText();
    // The file is created first, so that a person without notes opens an empty one; a creation
    // failure is reported the same way as a failed read.
    const Status created = createNotepadIfMissing(context.folders, person);
    FileStamp stamp;
    const ReadResult<QString> text =
        created.ok() ? readNotepad(context.folders, person, &stamp) : ReadResult<QString>::failure(created.error);
    if (!text.ok()) {
        context.desktop.beep();
        context.desktop.inform(NotepadTexts::NotOpened.arg(person) + text.error);
        return;
    }
    // If the path cannot be found, only the code page warning is skipped.
    if (const ReadResult<QString> path = notepadPath(context.folders, person); path.ok())
        warnIfWrittenAsUtf8(context.desktop, stamp, path.value);
    // The stamp read with the text goes to the window, so that save() can detect outside changes.
    NotepadWindow window(context.folders, context.desktop, person, text.value, stamp, parent);
    window.exec();
}

void openKnowledgeBase(const ToolContext& context, QWidget* parent)
{
    KnowledgeBaseWindow window(context.folders, context.desktop, parent);
    window.exec();
}

void openSurgerySite(const ToolContext& context)
{
    openPersonSite(context, &PersonDetails::surgeryWebSite);
}

void openPharmacySite(const ToolContext& context)
{
    openPersonSite(context, &PersonDetails::pharmacyWebSite);
}

void contactUs(const ToolContext& context)
{
    // A contact file whose first line is blank would open nothing at all.
    FileStamp stamp;
    const std::optional<QString> line = readContactAddress(context.folders, &stamp);
    warnIfWrittenAsUtf8(context.desktop, stamp, context.folders.workingFile(ContactFileName));
    // The built-in address is used when the file gives no line or only a blank one.
    const QString address = line && !line->trimmed().isEmpty() ? *line : builtInContactAddress();
    // The message is shown before the address is opened.
    context.desktop.inform(ShortcutTexts::ContactMessage);
    context.desktop.openAddress(address);
}

QString builtInContactAddress()
{
    return QStringLiteral(DOSEWICK_CONTACT_ADDRESS);
}

CompanionTools companionTools(const ToolContext& context, QWidget* parent)
{
    return {[context, parent] { openNotepad(context, parent); },
            [context, parent] { openKnowledgeBase(context, parent); }, [context] { openSurgerySite(context); },
            [context] { openPharmacySite(context); }, [context] { contactUs(context); }};
}

} // namespace dosewick
