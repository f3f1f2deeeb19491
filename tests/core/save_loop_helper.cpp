// Saves a manifest over and over, alternating two versions, until it is killed; with a second
// argument, keeping each replaced version in a history there.
#include "core/history.h"
#include "save_versions.h"

#include <cstdio>

using namespace dosewick;

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    const QString data = QString::fromLocal8Bit(argv[1]);
    History history(data, argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    const Folders folders(data, argc == 3 ? &history : nullptr);
    const ManifestHeader headers[] = {testing::saveVersionHeader(0), testing::saveVersionHeader(1)};
    const Manifest manifests[] = {testing::saveVersion(0), testing::saveVersion(1)};
    for (long i = 0;; ++i) {
        const int v = static_cast<int>((i + 1) % 2);
        if (!writeManifestFile(folders, headers[v], manifests[v]).ok())
            return 1;
        if (i == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
