#pragma once
// What assistive technology sees of the menu bar's drop-down buttons
// (TRxSpeedButton). Qt reads a plain tool button as a button without children,
// and leaves pop-up menus out of the application's windows, so the menu a
// button drops down was seen by nothing. With this, a button reads as a menu
// button ("has pop-up", expanded while open), and while its menu is open that
// menu, with its items, is the button's child.

namespace accessibility {

// Installs the accessibility of the drop-down buttons; once is enough, later
// calls do nothing.
void installMenuButtonAccess();

} // namespace accessibility
