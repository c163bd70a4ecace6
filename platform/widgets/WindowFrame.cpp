/*
 * Turns a window's Qt flags into Motif hints, writes them as an X11 property, and works out where
 * one window goes beside another. The deciding is kept apart from the doing: motifHints and
 * besideRect compute from plain values, while applyFrameHints and placeBeside fetch the real
 * window's data and apply the result. No state is kept between calls.
 */
#include "platform/widgets/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace windowframe {

MotifHints motifHints(Qt::WindowFlags flags) {
    MotifHints h;
    h.flags = kHintFunctions | kHintDecorations;
    h.functions = kFuncMove;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        h.functions |= kFuncMinimize;
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        h.functions |= kFuncMaximize;
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        h.functions |= kFuncClose;
    const bool titled =
        !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowTitleHint);
    // Such a window leaves with decorations at 0, and since the flags above mark that field as
    // given, the 0 means none.
    if (flags.testFlag(Qt::FramelessWindowHint) || !titled)
        return h;
    h.decorations = kDecorBorder | kDecorTitle;
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        h.decorations |= kDecorMenu;
    if (h.functions & kFuncMinimize)
        h.decorations |= kDecorMinimize;
    if (h.functions & kFuncMaximize)
        h.decorations |= kDecorMaximize;
    return h;
}

void applyFrameHints(QWidget& window) {
    // Other platforms (the offscreen one among them) may answer for X11 too.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.isWindow())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const char name[] = "_MOTIF_WM_HINTS";
    // Waits for the server's answer; the reply is the caller's to release, hence the free below.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    const MotifHints hints = motifHints(window.windowFlags());
    // Format 32 with a count of 5 must match the five 32-bit fields of MotifHints, sent in memory
    // order.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 32, 5,
                        &hints);
    std::free(atom);
    xcb_flush(connection);
}

QRect besideRect(const QRect& owner, const QSize& size, const QRect& screen) {
    QRect r(QPoint(owner.right() + 1, owner.top()), size);
    if (r.right() > screen.right())
        r.moveRight(owner.left() - 1);
    // Neither side has room. With the screen 0 to 999, an owner from 100 to 949 and a width of
    // 300, the right side would end at 1249 and the left start at -200, so the window goes to 1000
    // - 300 = 700.
    if (r.left() < screen.left())
        r.moveLeft(std::max(screen.left(), screen.right() + 1 - size.width()));
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    // Checked after the bottom, so a window taller than the screen keeps its top visible.
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    return r;
}

void placeBeside(QWidget& window, const QWidget& owner) {
    const QWidget* beside = owner.window();
    const QScreen* screen = beside->screen();
    if (!screen)
        return;
    const QSize frame = window.isVisible()
                            ? window.frameGeometry().size()
                            : window.size() + (beside->frameGeometry().size() - beside->size());
    window.move(besideRect(beside->frameGeometry(), frame, screen->availableGeometry()).topLeft());
}

} // namespace windowframe
