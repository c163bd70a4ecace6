#pragma once
// Text that reads on a background the program fixes (the white and yellow
// pages, black window text) whatever the desktop's palette: light text of a
// dark theme on the white pages, or the Windows release's black on a dark window.

#include <QColor>
#include <vector>

namespace contrast {

// The contrast ratio of two colours by their relative luminance, from 1 (the
// same) to 21 (black on white), as accessibility guidelines measure it.
double ratio(const QColor& a, const QColor& b);

// The ratio body text needs to read.
inline constexpr double kReadable = 4.5;

// The first of the choices that reads on background; when none does, black or
// white, whichever reads better.
QColor readableOn(const QColor& background, const std::vector<QColor>& choices);

} // namespace contrast
