#pragma once

class QString;

namespace dosewick {

// Tells a screen reader `news` that nothing on screen shows (a silent save, a file written): Qt 6.4
// has no announcement, so it becomes, for a while, the description of the control with the focus,
// which a reader speaks as it changes. The control's own description comes back once the focus
// has left it; news told again before then replaces the news, not the description.
void tellFocusedControl(const QString& news);

} // namespace dosewick
