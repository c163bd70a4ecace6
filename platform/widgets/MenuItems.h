#pragma once
// Menu items as the program's windows use them: each carries a hint for the
// status panel, and check marks are set by the handlers, not by Qt.

#include "platform/widgets/SpeedBar.h"

#include <QAction>
#include <QString>

namespace menuitems {

// The item's whole hint, shown while it is highlighted.
void setHint(QAction* item, const QString& hint);
QString hintOf(const QAction* item);

// Qt toggles a checkable item before its handler runs; this puts the mark
// back, so the handler alone decides it.
void undoAutoCheck(QAction* item);

// The tool bar style items ("I&Explorer Style", "&Standard Style"): choosing
// the one already checked changes nothing; otherwise it is checked, the other
// unchecked, and the bar gets the style's options.
void chooseBarStyle(QAction* chosen, QAction* other, TSpeedBar& bar, TSpeedBar::Options options);

} // namespace menuitems
