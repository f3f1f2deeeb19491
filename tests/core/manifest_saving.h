#pragma once

#include "core/manifest_file.h"
#include "core/text_file.h"

namespace dosewick {

// A manifest saved into the working folder as the main window saves it: formatted, then put in
// place of the old file in one step.
inline Status writeManifestFile(const Folders& folders, const ManifestHeader& header, const Manifest& manifest)
{
    const ReadResult<QByteArray> bytes = formatManifest(header, manifest);
    if (!bytes.ok())
        return Status::failure(bytes.error);
    return saveFileAtomically(folders.workingFile(ManifestFileName), bytes.value, folders.history());
}

} // namespace dosewick
