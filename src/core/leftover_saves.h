#pragma once

#include <QString>
#include <QStringList>

namespace dosewick {

// A save writes a temporary file beside the data file (its name, a dot and six letters) and renames
// it over the file; a crash before the rename leaves it behind. Removes such files of the program's
// data files from the data folder and the person folders in it (never from folders whose names
// start with a dot, the history's among them). Run while no other copy of the program saves.
// Returns the files removed.
QStringList removeLeftoverSaves(const QString& dataFolder);

} // namespace dosewick
