/*
 * Chooses the screen area a window's frame belongs to and shifts the frame into it, leaving its
 * size alone. keepOnScreen gathers the available areas, onScreen ranks them by overlap and
 * distance, and each axis is then clamped separately.
 */
#include "platform/widgets/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace windowplace {

namespace {

long long overlap(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
}

// How far the rectangle lies outside the area, along both axes.
long long gap(const QRect& r, const QRect& area) {
    // The squared distance is enough, as gaps are just compared with each other. Overlap on an
    // axis gives negative differences, which count as 0.
    const long long dx = std::max({0, area.left() - r.right(), r.left() - area.right()});
    const long long dy = std::max({0, area.top() - r.bottom(), r.top() - area.bottom()});
    return dx * dx + dy * dy;
}

int into(int start, int length, int areaStart, int areaLength) {
    // Also keeps clamp's bounds in order: a length of 430 in an area of 384 would put the upper
    // bound at -46.
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint onScreen(const QRect& frame, const std::vector<QRect>& areas) {
    const QRect* best = nullptr;
    long long bestOverlap = 0;
    long long bestGap = std::numeric_limits<long long>::max();
    for (const QRect& area : areas) {
        if (area.isEmpty())
            continue;
        if (area.contains(frame))
            return frame.topLeft();
        const long long o = overlap(frame, area);
        const long long g = gap(frame, area);
        // Distance decides until some area overlaps; from then on a larger overlap alone wins.
        // Equal scores keep the earlier area.
        if (o > bestOverlap || (o == 0 && bestOverlap == 0 && g < bestGap)) {
            best = &area;
            bestOverlap = o;
            bestGap = g;
        }
    }
    if (!best)
        return frame.topLeft();
    return {into(frame.left(), frame.width(), best->left(), best->width()),
            into(frame.top(), frame.height(), best->top(), best->height())};
}

void keepOnScreen(QWidget& window) {
    std::vector<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens())
        areas.push_back(s->availableGeometry());
    const QRect frame = window.frameGeometry();
    const QPoint place = onScreen(frame, areas);
    if (place != frame.topLeft())
        window.move(place);
}

} // namespace windowplace
