#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace dosewick {

// Holds the one lock that tells a second copy of the program that this one runs. A lock left by a
// copy that crashed is recognised by its process id and taken over.
class SingleInstance
{
public:
    // `lockFolder` empty: the per-user runtime folder, or the temporary folder.
    explicit SingleInstance(const QString& lockFolder = {});
    ~SingleInstance();

    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace dosewick
