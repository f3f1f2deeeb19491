#pragma once

#include <QPixmap>
#include <QSize>

namespace dosewick {

// The settings window's own picture for a person without a photo: a plain head-and-shoulders
// outline, drawn rather than shipped, so it always exists.
QPixmap placeholderPicture(QSize size);

} // namespace dosewick
