#pragma once

#include <QLineEdit>

namespace dosewick {

// The program's one-line box, as a screen reader hears it: announced on its first focus and its
// value read whole (see field_accessible.h). Every box of the program is one: most of them through
// FilteredLineEdit, the few that filter nothing directly.
class ReaderLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ReaderLineEdit(QWidget* parent = nullptr);

    // Where the character at offset is drawn, in the box's coordinates; empty past the text.
    [[nodiscard]] QRect characterRect(int offset) const;
};

} // namespace dosewick
