#pragma once

class QString;

namespace dosewick {

// Tells a screen reader `news` that nothing on screen shows (a silent save, a file written, a total
// that changes beside the box being typed in). Qt 6.4 has no announcement, and the name or
// description changes it reports carry no text a reader can speak; what a reader does speak is a
// notification appearing. One appears in the window with the focus, of no size and never drawn,
// once the focus has settled there, and goes when the focus moves on. Nothing on screen changes.
void tellReaders(const QString& news);

} // namespace dosewick
