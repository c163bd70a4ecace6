/*
 * Draws small pictures with QPainter calls and hands them out as icons and pixmaps. picture()
 * looks a name up in kPictures and wraps the drawing function found there in a PictureEngine,
 * which calls render() whenever Qt asks for a size. render() scales the painter, so the drawing
 * functions work in design units, 16 to a side, or 48 for the program's own picture, and know
 * nothing of real pixels. The helpers leave their pen and brush on the painter, and later shapes
 * cover earlier ones, so the order of calls within a drawing matters. Finished icons and program
 * pixmaps stay in static caches.
 */
#include "forms/Pictures/Pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace pictures {
namespace {

// One palette for every picture, so the tool bar reads as one set: a dark
// slate outline, white paper, and a few saturated fills that stay apart
// from each other and from the grey of a button face.
const QColor kInk(0x2e, 0x3a, 0x4a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kPaperShade(0xdc, 0xe1, 0xe8);
const QColor kLine(0x8e, 0x9a, 0xa8);
const QColor kBlue(0x2b, 0x6c, 0xc4);
const QColor kBlueDark(0x1c, 0x4a, 0x8c);
const QColor kBlueLight(0xe6, 0xf1, 0xfd);
const QColor kRed(0xd6, 0x2d, 0x20);
const QColor kRedDark(0x96, 0x1c, 0x14);
const QColor kGreen(0x2e, 0xa0, 0x43);
const QColor kGreenDark(0x1b, 0x6b, 0x2b);
const QColor kYellow(0xf7, 0xc8, 0x1e);
const QColor kYellowDark(0xb8, 0x8a, 0x00);
const QColor kYellowPale(0xff, 0xf4, 0xb8);
const QColor kOrange(0xe8, 0x7d, 0x12);
const QColor kOrangeDark(0xa3, 0x52, 0x05);
const QColor kMetal(0xc3, 0xca, 0xd3);
const QColor kMetalDark(0x6f, 0x7a, 0x87);
const QColor kWood(0xb0, 0x73, 0x3c);
const QColor kWoodDark(0x74, 0x45, 0x1c);

// The grid side that the drawing functions in kPictures assume. PictureEngine divides the wanted
// side by it, so a 32-pixel icon is drawn at scale 2; changing it alone would shrink or crop those
// pictures.
constexpr int kSize = 16;

// The width is in design units, because the painter is scaled: a width of 1 covers two pixels when
// a picture is drawn at 32 pixels.
QPen pen(const QColor& colour, qreal width = 1.0) {
    QPen p(colour, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// The rectangle whose one-pixel outline lies exactly on the pixels x .. x+w-1
// and y .. y+h-1; antialiased lines on whole-pixel coordinates would smear
// over two pixel rows.
QRectF box(qreal x, qreal y, qreal w, qreal h) {
    // For box(2, 0, 12, 12) this is a rectangle at (2.5, 0.5), 11 by 11. A pen of width 1 reaches
    // half a unit to either side, so the ink ends exactly at 2 and 14 across and at 0 and 12 down.
    return QRectF(x + 0.5, y + 0.5, w - 1, h - 1);
}

// Pen and brush stay set afterwards, so code that goes on to draw directly has to choose its own
// first.
void outlined(QPainter& p, const QPainterPath& path, const QColor& fill,
              const QColor& edge = kInk) {
    p.setPen(pen(edge));
    p.setBrush(fill);
    p.drawPath(path);
}

void outlinedRect(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge = kInk,
                  qreal radius = 0) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    outlined(p, path, fill, edge);
}

// A white rim around a symbol laid over another picture keeps the two
// apart at this size.
void halo(QPainter& p, const QPainterPath& shape, qreal width = 2.0) {
    // The pen is centred on the edge, so half of `width` falls outside the shape. With 2.0 that is
    // one unit, of which an outline of width 1 later covers half. The inside turns white too, so
    // the halo has to come before the symbol itself.
    p.setPen(pen(kPaper, width));
    p.setBrush(kPaper);
    p.drawPath(shape);
}

// A straight arrow from `from` to `to`, as one filled outline.
QPainterPath arrowPath(QPointF from, QPointF to, qreal shaft, qreal headWidth, qreal headLength) {
    // The arrow is built lying along the x axis from 0 to its length and then turned into place.
    // `headLength` has to stay below the distance between the points, or the shaft would run
    // backwards. From (7, 8) to (15.8, 8) with a head of 3.6, the length is 8.8 and the head
    // starts at 5.2.
    const QLineF line(from, to);
    const qreal len = line.length();
    QPolygonF shape;
    shape << QPointF(0, -shaft / 2) << QPointF(len - headLength, -shaft / 2)
          << QPointF(len - headLength, -headWidth / 2) << QPointF(len, 0)
          << QPointF(len - headLength, headWidth / 2) << QPointF(len - headLength, shaft / 2)
          << QPointF(0, shaft / 2);
    // QTransform applies the step added last first, so the shape is turned about its tail and only
    // then moved to `from`. QLineF measures angles counter-clockwise on screen while rotate()
    // turns clockwise, hence the minus sign.
    QTransform t;
    t.translate(from.x(), from.y());
    t.rotate(-line.angle());
    QPainterPath path;
    path.addPolygon(t.map(shape));
    path.closeSubpath();
    return path;
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& fill, const QColor& edge) {
    const QPainterPath path = arrowPath(from, to, 2.6, 6.6, 3.6);
    halo(p, path, 2.4);
    outlined(p, path, fill, edge);
}

// A two-pixel arrow along the whole-pixel polyline `track`, its head
// beyond the last point in the direction of the last leg.
void bentArrow(QPainter& p, const QPolygonF& track, const QColor& colour) {
    // With a flat cap the line stops at its last point, where the base of the head begins. Two
    // units of width centred on a whole coordinate fill whole pixels: a leg at y = 3 covers 2 to
    // 4.
    QPen stroke(colour, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(stroke);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(track);
    // Only the direction of the last leg counts, so it may be as short as one unit, but the track
    // needs at least two points. A track ending (12, 3), (12, 4) points down, with the tip at (12,
    // 7).
    const QLineF last(track[track.size() - 2], track.back());
    QPolygonF head;
    head << QPointF(0, -3) << QPointF(3, 0) << QPointF(0, 3);
    QTransform t;
    t.translate(track.back().x(), track.back().y());
    t.rotate(-last.angle());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(t.map(head));
}

// A closed gear: `teeth` square-ish teeth between radius `inner` and `outer`.
QPainterPath gearPath(QPointF centre, qreal outer, qreal inner, int teeth, qreal hole) {
    QPolygonF outline;
    const qreal step = 2 * std::numbers::pi / teeth;
    for (int i = 0; i < teeth; ++i) {
        // Each tooth is centred on angle `a` and narrows outwards. With 8 teeth the step is 45
        // degrees: the base spans 11.25 degrees to either side and the top 6.75. The straight line
        // from one tooth's last point to the next one's first forms the gap.
        const qreal a = i * step;
        const qreal angles[] = {a - step * 0.25, a - step * 0.15, a + step * 0.15, a + step * 0.25};
        const qreal radii[] = {inner, outer, outer, inner};
        for (int k = 0; k < 4; ++k)
            outline << centre +
                           QPointF(std::cos(angles[k]) * radii[k], std::sin(angles[k]) * radii[k]);
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    path.addEllipse(centre, hole, hole);
    // Points inside the circle lie within both outlines, an even number, so this rule leaves the
    // hole unfilled.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// A question mark of height h from the top centre `top`, as a stroke.
void questionMark(QPainter& p, QPointF top, qreal h, const QColor& colour, qreal width) {
    // The proportions follow from `h`. The hook starts half a stroke width lower so that its
    // thickness stays below `top`, and the dot is placed to end exactly at top.y() + h: with a top
    // of 2 and a height of 8, at 10.
    const qreal w = h * 0.62;
    const qreal x = top.x() - w / 2;
    const qreal y = top.y() + width / 2;
    QPainterPath hook;
    hook.moveTo(x, y + h * 0.22);
    hook.cubicTo(x, y - h * 0.04, x + w, y - h * 0.04, x + w, y + h * 0.24);
    hook.cubicTo(x + w, y + h * 0.42, x + w / 2, y + h * 0.40, x + w / 2, y + h * 0.62);
    QPen stroke = pen(colour, width);
    // A round cap would carry the stem half a stroke width further into the dot.
    stroke.setCapStyle(Qt::FlatCap);
    p.setPen(stroke);
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal dot = width * 0.62;
    p.drawEllipse(QPointF(x + w / 2, top.y() + h - dot), dot, dot);
}

// The telephone handset in a 16-unit square: earpiece top left, mouthpiece
// bottom right, the handle bowing out to the bottom left.
QPainterPath handsetPath() {
    // The handle is a quarter of a circle with centre (13, 3) and radius 9. Qt's angles run
    // counter-clockwise from three o'clock, so starting at 180 and sweeping 90 goes from (4, 3),
    // inside the earpiece, to (13, 12), inside the mouthpiece.
    const QRectF bow(4, -6, 18, 18);
    QPainterPath handle;
    handle.arcMoveTo(bow, 180);
    handle.arcTo(bow, 180, 90);
    // The stroker turns the arc into an area, which can then be merged with both end pieces. One
    // merged shape gets one outline, with no seams drawn across the handset.
    QPainterPathStroker stroker;
    stroker.setWidth(4.4);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shape = stroker.createStroke(handle);
    QPainterPath ear;
    ear.addRoundedRect(QRectF(1.6, 0.4, 7.0, 5.0), 2.2, 2.2);
    QPainterPath mouth;
    mouth.addRoundedRect(QRectF(10.6, 7.4, 5.0, 7.0), 2.2, 2.2);
    return shape.united(ear).united(mouth).simplified();
}

void handset(QPainter& p, const QRectF& where, const QColor& fill, const QColor& edge) {
    // The path is scaled rather than the painter, so the rim and the outline keep their width. At
    // a side of 11.6 the shape shrinks to 0.725, which would otherwise thin the lines as well.
    QTransform t;
    t.translate(where.x(), where.y());
    t.scale(where.width() / 16.0, where.height() / 16.0);
    const QPainterPath path = t.map(handsetPath());
    halo(p, path, 2.0);
    outlined(p, path, fill, edge);
}

// A floppy disk filling pixels x .. x+s-1, y .. y+s-1.
void disk(QPainter& p, int x, int y, int s) {
    const QRectF r = box(x, y, s, s);
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.right() - 1.5, r.top());
    body.lineTo(r.right(), r.top() + 1.5);
    body.lineTo(r.right(), r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    outlined(p, body, kBlue, kBlueDark);
    // Integer division keeps the parts on whole units for any `s`. With s = 12 the shutter is 6
    // wide and starts at x + 4, and the label covers rows y + 7 to y + 11, so its lower edge falls
    // on the disk's own.
    const int shutterW = s / 2;
    const int shutterX = x + (s - shutterW) / 2 + 1;
    outlinedRect(p, box(shutterX, y, shutterW, s / 3 + 1), kMetal, kBlueDark);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlueDark);
    p.drawRect(QRectF(shutterX + shutterW - 3, y + 1, 1, s / 3 - 1));
    outlinedRect(p, box(x + 2, y + s - s / 2 + 1, s - 4, s / 2 - 1), kPaper, kBlueDark);
}

// An address card filling pixels x .. x+w-1, y .. y+h-1: a coloured band
// along the top, a person and two lines of text.
void card(QPainter& p, int x, int y, int w, int h) {
    const QRectF r = box(x, y, w, h);
    outlinedRect(p, r, kPaper, kInk, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(x + 1, y + 1, w - 2, 2));
    p.setBrush(kBlueDark);
    p.drawEllipse(QRectF(x + 2, y + 4, 3, 3));
    // The shoulders are a rounded bar reaching below the card. In a card 11 high the clip ends at
    // y + 10 and cuts the bar, which began at y + 8, flat at the lower border. The restore lifts
    // the clip again for the text lines.
    p.save();
    p.setClipRect(QRectF(x + 1, y + 1, w - 2, h - 2));
    p.drawRoundedRect(QRectF(x + 1, y + 8, 5, 4), 1.6, 1.6);
    p.restore();
    p.setBrush(kLine);
    p.drawRect(QRectF(x + 7, y + 5, w - 9, 1));
    p.drawRect(QRectF(x + 7, y + 7, w - 10, 1));
}

// A page with a folded corner filling pixels x .. x+w-1, y .. y+h-1.
void page(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& edge) {
    const QRectF r = box(x, y, w, h);
    const qreal fold = 3;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    outlined(p, sheet, fill, edge);
    // This path is left open: the fill closes it by itself, and the diagonal edge was already
    // drawn with the sheet. The shade comes from `fill`, so the fold suits a page of any colour.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    outlined(p, corner, fill.darker(115), edge);
}

// A closed book standing face on: the cover with its spine on the left and
// the block of pages showing along the bottom.
void book(QPainter& p, const QColor& cover, const QColor& spine, const QColor& edge) {
    // The pages are drawn first, because the cover reaches down to row 11 and has to hide the
    // block's top edge there. The lines at y = 15.5 and x = 2.5 then add the back cover and join
    // it to the front one.
    outlinedRect(p, box(3, 11, 11, 4), kPaperShade, edge);
    p.setPen(pen(kLine));
    p.drawLine(QPointF(4, 13.5), QPointF(13, 13.5));
    p.setPen(pen(edge));
    p.drawLine(QPointF(2.5, 15.5), QPointF(13.5, 15.5));
    outlinedRect(p, box(2, 0, 12, 12), cover, edge, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(spine);
    p.drawRect(QRectF(3, 1, 2, 10));
    p.setPen(pen(edge));
    p.drawLine(QPointF(5.5, 1), QPointF(5.5, 11));
    p.drawLine(QPointF(2.5, 11.5), QPointF(2.5, 15.5));
}

// Meant to follow book(): the bars start at x = 7, clear of the spine, whose dividing line fills
// column 5.
void bookTitle(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(7, 3, 5, 1));
    p.drawRect(QRectF(7, 5, 4, 1));
}

void check(QPainter& p, const QPainterPath& tick, qreal width) {
    // Painting an open path with a brush would fill the angle of the tick. The wider white stroke
    // goes first and leaves a rim of 1.1 units on either side of the green one.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kPaper, width + 2.2));
    p.drawPath(tick);
    p.setPen(pen(kGreen, width));
    p.drawPath(tick);
}

// The pictures, one function each.

void drawBackup(QPainter& p) {
    // The arrow starts on the disk and ends outside it; in drawRestore it starts outside and ends
    // on the disk.
    disk(p, 0, 4, 12);
    arrow(p, QPointF(6.5, 9), QPointF(15.5, 1.5), kGreen, kGreenDark);
}

void drawRestore(QPainter& p) {
    disk(p, 4, 4, 12);
    arrow(p, QPointF(1, 0.8), QPointF(9.5, 9.5), kOrange, kOrangeDark);
}

void drawCustom(QPainter& p) {
    outlinedRect(p, box(0, 1, 16, 7), kMetal, kInk, 1);
    const QColor buttons[] = {kBlue, kGreen, kYellow};
    for (int i = 0; i < 3; ++i)
        outlinedRect(p, box(2 + i * 4, 3, 3, 3), buttons[i], kInk);
    // The gear's teeth reach up to y = 6.4 and overlap the bar, which ends at 8, so the halo is
    // needed to cut the gear free of the bar and its last button.
    const QPainterPath gear = gearPath(QPointF(11, 11.2), 4.8, 3.4, 8, 1.3);
    halo(p, gear, 2.2);
    outlined(p, gear, kMetalDark, kInk);
}

void drawNew(QPainter& p) {
    card(p, 0, 1, 14, 11);
    // Filled rather than stroked, so every edge lies on a pixel boundary.
    const auto cross = [](qreal grow) {
        QPainterPath path;
        // The two bars overlap in the middle. The default odd-even rule would leave that square
        // empty; winding fills it, and simplified() then merges both into one outline.
        path.setFillRule(Qt::WindingFill);
        path.addRect(QRectF(10 - grow, 8 - grow, 3 + 2 * grow, 7 + 2 * grow));
        path.addRect(QRectF(8 - grow, 10 - grow, 7 + 2 * grow, 3 + 2 * grow));
        return path.simplified();
    };
    p.setPen(Qt::NoPen);
    // Painted from the largest to the smallest, so each pass leaves a border one unit wide of the
    // one before. The upright bar covers 8 to 15 across in white, 9 to 14 in dark green and 10 to
    // 13 in green.
    for (const auto& [grow, colour] : {std::pair{2.0, kPaper}, {1.0, kGreenDark}, {0.0, kGreen}}) {
        p.setBrush(colour);
        p.drawPath(cross(grow));
    }
}

void drawEdit(QPainter& p) {
    card(p, 0, 1, 14, 11);
    // The pencil is built lying along the x axis with its point at the origin, so the transform
    // below puts the point at (6.2, 15.2). Its length of 12.8, turned by 45 degrees, brings the
    // other end to about (15.3, 6.1).
    QPainterPath body;
    body.addRect(QRectF(3, -1.6, 7.6, 3.2));
    QPainterPath tip;
    tip.moveTo(3, -1.6);
    tip.lineTo(0, 0);
    tip.lineTo(3, 1.6);
    tip.closeSubpath();
    QPainterPath eraser;
    eraser.addRoundedRect(QRectF(10.6, -1.6, 2.2, 3.2), 0.8, 0.8);
    QTransform t;
    t.translate(6.2, 15.2);
    t.rotate(-45);
    // One halo goes round the joined shape. A halo for each part would paint white over the part
    // drawn before it.
    halo(p, t.map(body.united(tip).united(eraser)), 2.4);
    outlined(p, t.map(eraser), QColor(0xf0, 0x8c, 0x9a), kInk);
    outlined(p, t.map(body), kYellow, kInk);
    outlined(p, t.map(tip), QColor(0xf3, 0xd9, 0xb1), kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(t.map(QPointF(0.7, 0)), 0.8, 0.8);
}

void drawDelete(QPainter& p) {
    card(p, 0, 1, 14, 11);
    // Each moveTo starts a separate stroke, so the two bars are not connected. The white pass is 5
    // wide and the red one 2.6, which leaves a rim of 1.2 units.
    QPainterPath cross;
    cross.moveTo(9, 8.5);
    cross.lineTo(14.5, 14);
    cross.moveTo(14.5, 8.5);
    cross.lineTo(9, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kPaper, 5));
    p.drawPath(cross);
    p.setPen(pen(kRed, 2.6));
    p.drawPath(cross);
}

void drawNotes(QPainter& p) {
    outlinedRect(p, box(2, 2, 12, 14), kYellowPale, kInk, 0.8);
    p.setPen(pen(kBlue));
    for (qreal y : {6.5, 9.5, 12.5})
        p.drawLine(QPointF(4, y), QPointF(12, y));
    p.setPen(pen(kRed));
    p.drawLine(QPointF(4.5, 4), QPointF(4.5, 15));
    p.setPen(pen(kInk));
    for (qreal x : {5.5, 8.5, 11.5})
        p.drawLine(QPointF(x, 0.5), QPointF(x, 3.5));
}

void drawPrint(QPainter& p) {
    // Painted from back to front: the sheet going in, the body over its lower edge, the dark slot,
    // and then the sheet coming out. That last sheet hides the slot between 3 and 13, so it shows
    // only at both ends.
    outlinedRect(p, box(4, 0, 8, 6), kPaper, kInk);
    outlinedRect(p, box(0, 5, 16, 7), kMetal, kInk, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(1, 9, 14, 2));
    p.setBrush(kGreen);
    p.drawRect(QRectF(12, 6.5, 2, 1.5));
    outlinedRect(p, box(3, 9, 10, 7), kPaper, kInk);
    p.setPen(pen(kLine));
    p.drawLine(QPointF(5, 11.5), QPointF(11, 11.5));
    p.drawLine(QPointF(5, 13.5), QPointF(9, 13.5));
}

void drawWhitePages(QPainter& p) {
    book(p, kPaper, kPaperShade, kInk);
    bookTitle(p, kLine);
}

void drawYellowPages(QPainter& p) {
    book(p, kYellow, kYellowDark, kInk);
    bookTitle(p, kYellowDark);
}

void drawChange(QPainter& p) {
    page(p, 0, 0, 8, 9, kPaper, kInk);
    page(p, 8, 7, 8, 9, kYellow, kInk);
    // The pages occupy opposite corners and the arrows use the two free ones. This arrow's tip
    // reaches (12, 7), the top of the yellow page; the other's reaches (4, 9), the bottom of the
    // white page.
    QPolygonF over;
    over << QPointF(8, 3) << QPointF(12, 3) << QPointF(12, 4);
    bentArrow(p, over, kBlue);
    QPolygonF back;
    back << QPointF(8, 13) << QPointF(4, 13) << QPointF(4, 12);
    bentArrow(p, back, kBlue);
}

void drawBusPhone(QPainter& p) {
    handset(p, QRectF(0.4, 0.4, 11.6, 11.6), kInk, kInk);
    // The grip is drawn before the case, which starts at row 9 and covers the lower part of the
    // ring.
    QPainterPath grip;
    grip.addRoundedRect(QRectF(10, 7, 4, 3), 1, 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kPaper, 3.4));
    p.drawPath(grip);
    p.setPen(pen(kWoodDark, 1.2));
    p.drawPath(grip);
    outlinedRect(p, box(7, 9, 9, 7), kWood, kWoodDark, 1);
    p.setPen(pen(kWoodDark));
    p.drawLine(QPointF(7.5, 11.5), QPointF(15.5, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawRect(QRectF(11, 11, 2, 2));
}

void drawHomePhone(QPainter& p) {
    handset(p, QRectF(0.4, 0.4, 11.6, 11.6), kInk, kInk);
    QPainterPath walls;
    walls.addRect(box(8, 11, 7, 5));
    QPainterPath roof;
    roof.moveTo(6.8, 11.8);
    roof.lineTo(11.5, 7.2);
    roof.lineTo(16.2, 11.8);
    // united() treats the open roof line as a closed triangle, so the halo also whitens the gable.
    // The roof is stroked afterwards without a brush, which keeps that white and draws only the
    // two slopes.
    halo(p, walls.united(roof), 2.4);
    outlined(p, walls, kPaper, kInk);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kRed, 1.8));
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    p.setBrush(kWood);
    p.drawRect(QRectF(10.5, 13, 2, 2.5));
}

void drawPreferences(QPainter& p) {
    outlinedRect(p, box(1, 1, 14, 15), kWood, kWoodDark, 1.2);
    outlinedRect(p, box(3, 3, 10, 12), kPaper, kWoodDark);
    outlinedRect(p, box(5, 0, 6, 3), kMetal, kInk, 0.8);
    for (int row = 0; row < 3; ++row) {
        const qreal y = 6 + row * 3;
        QPainterPath tick;
        tick.moveTo(4.2, y - 0.1);
        tick.lineTo(5.2, y + 0.9);
        tick.lineTo(7, y - 1.2);
        p.setBrush(Qt::NoBrush);
        p.setPen(pen(kGreenDark, 1.5));
        p.drawPath(tick);
        p.setPen(pen(kLine));
        p.drawLine(QPointF(8, y + 0.5), QPointF(11, y + 0.5));
    }
}

void drawHelp(QPainter& p) {
    book(p, kBlue, kBlueDark, kInk);
    questionMark(p, QPointF(9.5, 2), 8, kPaper, 1.8);
}

void drawSearchHelp(QPainter& p) {
    // The handle comes first so that the lens covers its inner end. The narrower brown line over
    // the dark one leaves an outline of 0.8 units on either side.
    p.setPen(pen(kInk, 3.2));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    p.setPen(pen(kWoodDark, 1.6));
    p.drawLine(QPointF(11, 11), QPointF(14.3, 14.3));
    p.setPen(pen(kInk, 1.6));
    p.setBrush(kBlueLight);
    p.drawEllipse(QPointF(6.5, 6.5), 5.6, 5.6);
    questionMark(p, QPointF(6.5, 2.6), 7.2, kBlue, 1.6);
}

void drawHowHelp(QPainter& p) {
    QPainterPath bubble;
    bubble.addRoundedRect(box(0, 0, 16, 12), 3.5, 3.5);
    QPainterPath tail;
    tail.moveTo(3.5, 10);
    tail.lineTo(3.5, 15.5);
    tail.lineTo(8.5, 10);
    tail.closeSubpath();
    // The tail starts inside the bubble, at y = 10, and is merged with it, so no border line runs
    // between the two.
    outlined(p, bubble.united(tail).simplified(), kYellowPale, kInk);
    questionMark(p, QPointF(8, 1.8), 8.2, kBlue, 1.9);
}

void drawAbout(QPainter& p) {
    p.setPen(pen(kBlueDark));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 7.4, 7.4);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 4.4), 1.3, 1.3);
    p.drawRect(QRectF(7, 6.5, 2, 6));
    p.drawRect(QRectF(6, 6.5, 2, 1.2));
    p.drawRect(QRectF(6, 11.5, 4, 1.2));
}

void drawExit(QPainter& p) {
    outlinedRect(p, box(1, 0, 9, 16), QColor(0x3b, 0x4a, 0x5e), kInk);
    // The leaf keeps its full height on the left and begins two units lower on the right, which
    // makes it look ajar. It ends at x = 6.5, and the arrow starts in the dark opening beside it.
    QPainterPath leaf;
    leaf.moveTo(1.5, 0.5);
    leaf.lineTo(6.5, 2.5);
    leaf.lineTo(6.5, 15.5);
    leaf.lineTo(1.5, 15.5);
    leaf.closeSubpath();
    outlined(p, leaf, kWood, kWoodDark);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(5.2, 9), 0.9, 0.9);
    arrow(p, QPointF(7, 8), QPointF(15.8, 8), kGreen, kGreenDark);
}

void drawSave(QPainter& p) {
    disk(p, 0, 0, 13);
    QPainterPath tick;
    tick.moveTo(8.2, 11.6);
    tick.lineTo(10.6, 14);
    tick.lineTo(15, 8.4);
    check(p, tick, 2.4);
}

void drawCancel(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kRed, 2.4));
    p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
    // The ends lie about 6.2 units from the centre, just within the ring's radius of 6.3, so the
    // bar runs into the ring without a gap.
    p.drawLine(QPointF(3.6, 3.6), QPointF(12.4, 12.4));
}

void drawDateTime(QPainter& p) {
    outlinedRect(p, box(0, 4, 12, 12), kPaper, kInk, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(1, 5, 10, 3));
    p.setBrush(kLine);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(2 + col * 3, 9 + row * 2, 2, 1));
    p.setPen(pen(kInk, 1.2));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 6));
    p.drawLine(QPointF(8.5, 3), QPointF(8.5, 6));
    // The clock comes last with a rim of its own, because it overlaps the calendar's upper right
    // corner.
    QPainterPath face;
    face.addEllipse(QPointF(11.5, 4.5), 4.2, 4.2);
    halo(p, face, 2.0);
    outlined(p, face, kPaper, kInk);
    p.setPen(pen(kBlueDark, 1.1));
    p.drawLine(QPointF(11.5, 4.5), QPointF(11.5, 1.9));
    p.drawLine(QPointF(11.5, 4.5), QPointF(13.4, 5.6));
}

// A page under a magnifying glass: the print preview.
void drawPreview(QPainter& p) {
    page(p, 0, 0, 11, 14, kPaper, kInk);
    p.setPen(pen(kLine));
    p.drawLine(QPointF(2.5, 4.5), QPointF(7.5, 4.5));
    p.drawLine(QPointF(2.5, 6.5), QPointF(5.5, 6.5));
    // The filled lens hides the part of the page under it. The handle starts at 12.2, just past
    // the point near 12.05 where the circle crosses the diagonal.
    QPainterPath lens;
    lens.addEllipse(QPointF(9.5, 9.5), 3.6, 3.6);
    halo(p, lens);
    outlined(p, lens, kPaper, kInk);
    p.setPen(pen(kInk, 2.2));
    p.drawLine(QPointF(12.2, 12.2), QPointF(15.2, 15.2));
}

struct Entry {
    const char* name;
    void (*draw)(QPainter&);
};

// picture() compares these names by their exact text, so a new picture needs its drawing function
// and a row here. The functions assume a painter set up by render().
const Entry kPictures[] = {
    {"btnBackup", drawBackup},
    {"btnRestore", drawRestore},
    {"btnCustom", drawCustom},
    {"btnNew", drawNew},
    {"btnEdit", drawEdit},
    {"btnDelete", drawDelete},
    {"btnNotes", drawNotes},
    {"btnPrint", drawPrint},
    {"btnWhitePages", drawWhitePages},
    {"btnYellowPages", drawYellowPages},
    {"btnChange", drawChange},
    {"btnBusPhone", drawBusPhone},
    {"btnHomePhone", drawHomePhone},
    {"btnPreferences", drawPreferences},
    {"btnHelp", drawHelp},
    {"btnSearchHelp", drawSearchHelp},
    {"btnHowHelp", drawHowHelp},
    {"btnAbout", drawAbout},
    {"btnExit", drawExit},
    {"btnSave", drawSave},
    {"btnCancel", drawCancel},
    {"btnDateTime", drawDateTime},
    {"btnPreview", drawPreview},
};

// `scale` is the pixel size divided by the grid the function was designed on: 24 pixels on the 16
// grid gives 1.5. The fill is needed because a new pixmap's contents are undefined, and the
// pictures leave much of their square untouched.
QPixmap render(int size, qreal scale, void (*draw)(QPainter&)) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return pixmap;
}

// A picture drawn at the pixel size asked for: the device's pixels at a
// scale factor above 1, not a 16-pixel image blown up.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(void (*draw)(QPainter&)) : draw_(draw) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Asks for device pixels and then marks the result with the ratio. A rectangle of 16 by 16
        // on a screen with ratio 2 gets a 32-pixel drawing, which fills it pixel for pixel.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The picture is square, so the shorter side decides. An empty size gives a null pixmap
        // before render() would have to divide or paint anything.
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        QPixmap drawn = render(side, side / qreal(kSize), draw_);
        if (mode == QIcon::Normal)
            return drawn;
        // Disabled and the other modes as the style makes them of any picture.
        drawn.setDevicePixelRatio(scale);
        // The temporary icon is built from a plain pixmap, so Qt's standard engine derives the
        // mode and this one is not entered again. With the ratio set, 32 pixels at a scale of 2
        // count as 16 by 16, and the request comes to 32 device pixels again.
        return QIcon(drawn).pixmap(drawn.deviceIndependentSize().toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QIconEngine* clone() const override { return new PictureEngine(draw_); }
    QString key() const override { return QStringLiteral("OrvandyPicture"); }

private:
    void (*draw_)(QPainter&);
};

// The program's picture in a 48-unit square: an index card of the address
// file with a telephone handset laid across its corner.
void drawProgram(QPainter& p) {
    QPainterPath tab;
    tab.addRoundedRect(QRectF(6, 5, 14, 8), 2, 2);
    outlined(p, tab, kBlue, kBlueDark);
    QPainterPath cardShape;
    cardShape.addRoundedRect(QRectF(2, 10, 44, 30), 3, 3);
    p.setPen(pen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawPath(cardShape);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 11, 42, 5));
    // Covers the stretch of the card's top outline under the tab, so that the tab and the blue
    // band run together.
    p.drawRect(QRectF(6.8, 9, 12.4, 3));
    p.setBrush(kBlueDark);
    p.drawEllipse(QPointF(11, 23), 3.6, 3.6);
    QPainterPath shoulders;
    shoulders.moveTo(4.5, 35);
    shoulders.cubicTo(4.5, 26, 17.5, 26, 17.5, 35);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setBrush(kLine);
    p.drawRoundedRect(QRectF(21, 19.5, 20, 2.4), 1.2, 1.2);
    p.drawRoundedRect(QRectF(21, 24.5, 13, 2.4), 1.2, 1.2);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(16, 43.5), 2.6, 2.6);
    p.drawEllipse(QPointF(32, 43.5), 2.6, 2.6);
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(16, 39), QPointF(16, 42));
    p.drawLine(QPointF(32, 39), QPointF(32, 42));
    // The handset grows to 20.8 units and reaches from (25, 23) to about (46, 44). The pens below
    // are not scaled with it: the white one reaches 2 units outside the edge, and the red outline
    // then covers 0.7 of that.
    QTransform t;
    t.translate(25, 23);
    t.scale(1.3, 1.3);
    const QPainterPath phone = t.map(handsetPath());
    p.setPen(pen(kPaper, 4));
    p.setBrush(kPaper);
    p.drawPath(phone);
    p.setPen(pen(kRedDark, 1.4));
    p.setBrush(kRed);
    p.drawPath(phone);
}

} // namespace

QIcon picture(std::string_view name) {
    // std::less<> lets find() take the string_view without building a string. The map has no lock,
    // so calls belong on the GUI thread, where Qt expects pixmaps to be used anyway.
    static std::map<std::string, QIcon, std::less<>> cache;
    if (const auto hit = cache.find(name); hit != cache.end())
        return hit->second;
    // Reached only on the first request for a name, or for an unknown one, which is not cached and
    // is searched for again each time. The QIcon takes ownership of the engine.
    for (const Entry& entry : kPictures) {
        if (name == entry.name)
            return cache.emplace(entry.name, QIcon(new PictureEngine(entry.draw))).first->second;
    }
    return {};
}

QPixmap programPicture(int size) {
    // `size` counts pixels on the 48-unit grid, so 24 is drawn at scale 0.5. Each size is drawn
    // once and then kept.
    static std::map<int, QPixmap> cache;
    if (const auto hit = cache.find(size); hit != cache.end())
        return hit->second;
    return cache.emplace(size, render(size, size / 48.0, drawProgram)).first->second;
}

QIcon programIcon() {
    // Built on the first call. Each size is drawn separately instead of being scaled from a larger
    // one, and passes through programPicture(), so those sizes are in its cache afterwards.
    static const QIcon icon = [] {
        QIcon built;
        for (int size : {16, 32, 48, 64, 128})
            built.addPixmap(programPicture(size));
        return built;
    }();
    return icon;
}

} // namespace pictures
