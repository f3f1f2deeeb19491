#pragma once

namespace dosewick {

class Desktop;
class Folders;
struct PersonDetails;

// At start: offers each person's folder that is on no list back to the carer, and deletes one
// (its files kept in the history first) only when the carer says so; a folder neither taken back
// nor deleted is offered again at the next start.
void offerUnlistedFolders(const Folders& folders, Desktop& desktop);

enum class AddOutcome {
    Added,
    TakenBack, // a folder on no list taken back with its own details, none typed
    NotAdded,  // and the carer told why
    Cancelled
};

// Adds a person as the settings window's Save does, telling every failure. Over a folder of
// that name on no list, asks first whether to take it back; earlier versions of a person of the
// same name deleted before are set aside, and the carer is told. The working folder is the
// person's folder once added.
AddOutcome addPersonAsking(Folders& folders, Desktop& desktop, const PersonDetails& details);

} // namespace dosewick
