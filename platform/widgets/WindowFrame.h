#pragma once
// What the window manager offers on a window's frame. Qt passes a window's
// flags to X window managers as Motif hints, but when a window asks for none of
// minimise, maximise and close it leaves the list of offered functions out, and
// window managers then offer all of them: a window that must be left through
// its own buttons would show every border icon. applyFrameHints writes the
// hints with that list in.

#include <QRect>
#include <Qt>
#include <cstdint>

class QWidget;

namespace windowframe {

// The _MOTIF_WM_HINTS property, in the order of its five 32-bit fields.
struct MotifHints {
    uint32_t flags = 0;
    uint32_t functions = 0;
    uint32_t decorations = 0;
    int32_t inputMode = 0;
    uint32_t status = 0;
};

enum : uint32_t {
    kHintFunctions = 1,
    kHintDecorations = 2,
    kFuncMove = 4,
    kFuncMinimize = 8,
    kFuncMaximize = 16,
    kFuncClose = 32,
    kDecorBorder = 2,
    kDecorTitle = 8,
    kDecorMenu = 16,
    kDecorMinimize = 32,
    kDecorMaximize = 64,
};

// The hints for a fixed-size window with these flags: moving always, and the
// border icons and functions the flags ask for, no others.
MotifHints motifHints(Qt::WindowFlags flags);

// Writes motifHints(window.windowFlags()) on the window's X11 window; on other
// platforms does nothing. For a window about to be shown (its showEvent), so
// the window manager reads them when it maps the window.
void applyFrameHints(QWidget& window);

// Where a window of size (its frame included) goes beside owner on screen: to
// its right when it fits, else to its left, else kept inside the screen; tops
// aligned.
QRect besideRect(const QRect& owner, const QSize& size, const QRect& screen);

// Moves window beside owner's window on owner's screen (besideRect), so that
// it covers none of it where the screen has room. A window never shown yet has
// no frame: the owner's frame margins stand in for its own.
void placeBeside(QWidget& window, const QWidget& owner);

} // namespace windowframe
