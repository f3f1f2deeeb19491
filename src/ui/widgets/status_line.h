#pragma once

#include <QLabel>

namespace dosewick {

// A window's line that says what was just done ("Copied ...", "Saved as ..."), heard by a screen
// reader when it changes, wherever the focus is. Qt 6.4 has no announcement, and tells a change of
// name or description by the object alone, which Orca cannot speak; a notification that shows is
// spoken. So the line is a notification to readers, and each change shows it anew.
class StatusLine final : public QLabel
{
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows `words` and has readers hear them: at once when the focus is in this window, else once
    // it is back (a dialog of the window's own is closing), after the control it returns to.
    void tell(const QString& words);

private:
    void announce();
};

} // namespace dosewick
