#pragma once

#include <functional>

namespace dosewick {

// What the main window's companion tool buttons run; each returns once its window or message has
// closed. The shell is handed them, so that it needs nothing of the tools themselves.
struct CompanionTools
{
    std::function<void()> notepad;
    std::function<void()> knowledgeBase;
    std::function<void()> surgerySite;
    std::function<void()> pharmacySite;
    std::function<void()> contactUs;
};

} // namespace dosewick
