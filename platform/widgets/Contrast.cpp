/*
 * Computes the contrast of two colours from their luminance and uses it to pick a text colour for
 * a background.
 */
#include "platform/widgets/Contrast.h"

#include <cmath>

namespace contrast {

namespace {

double channel(double c) {
    // Undoes the sRGB curve, which is linear near black and a power above that.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps a black colour from dividing by zero: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const std::vector<QColor>& choices) {
    for (const QColor& c : choices)
        if (ratio(c, background) >= kReadable)
            return c;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

} // namespace contrast
