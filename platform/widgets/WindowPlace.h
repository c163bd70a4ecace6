#pragma once
// A window opens wholly on a screen. A place stored on a larger screen, at
// another scale factor, or on a screen since unplugged would otherwise open
// the window partly or wholly where nobody sees it; the stored keys stay as
// they are, and the place the window is shown at is what the next save writes.

#include <QPoint>
#include <QRect>
#include <vector>

class QWidget;

namespace windowplace {

// Where a window whose frame is `frame` goes: where it is when it lies wholly
// in one of the areas; else moved the least distance into the area it
// overlaps most (the nearest one when it overlaps none). A window larger than
// the area keeps its top left corner, with the title bar, on it.
QPoint onScreen(const QRect& frame, const std::vector<QRect>& areas);

// Moves the window so that its frame lies wholly in a screen's available area.
void keepOnScreen(QWidget& window);

} // namespace windowplace
