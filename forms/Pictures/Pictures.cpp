#include "forms/Pictures/Pictures.h"

namespace pictures {
QPixmap picture(std::string_view) { return {}; }
QPixmap programPicture(int size) { return QPixmap(size, size); }
QIcon programIcon() { return QIcon(programPicture(32)); }
} // namespace pictures
