#pragma once

namespace dosewick {

class Desktop;
class Folders;

// At start, before the main window lists the persons: each listed name whose blanks make it look
// like another ("Ann Smith ") is offered its tidied name when no one has that name, and renamed
// with its folder and kept versions on Yes; then every line of the name list that cannot be a
// person is named in one message, since the main window will not show it.
void reviewListedNames(Desktop& desktop, const Folders& folders);

} // namespace dosewick
