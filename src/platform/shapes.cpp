// Lines, rectangles, bars, polygons, circles and arcs on the framebuffer.
//
// Coordinates come in as ints but are worked on in 64 bits (128 where two
// differences multiply), so a shape reaching far off the screen is clipped
// exactly instead of overflowing. Work is bounded by the visible part: lines
// are clipped to the screen before they are walked, curves and polygons are
// scanned over the visible rows only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/drawing_hooks.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace platform {

namespace {

using i64 = std::int64_t;
using i128 = __int128;
using u64 = std::uint64_t;

constexpr int UserBitLine = 4;

i128 floorDiv(i128 a, i128 b) {  // b > 0
    i128 q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}
i128 ceilDiv(i128 a, i128 b) { return -floorDiv(-a, b); }

i64 clampToInt(i64 v) {
    return std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// A line in major/minor coordinates (u, v): step i (0 .. adu) is the pixel
// u = u0 + su * i, v = v0 + sv * q(i), with q(i) = floor((2 i adv + adu) / (2 adu)),
// the exact line rounded (halves away from the start).
struct Steps {
    i64 u0, v0, su, sv, adu, adv;

    // Narrows first..last to the steps whose pixel lies in [lo, uHi] x [lo, vHi].
    bool clip(i64 lo, i64 uHi, i64 vHi, i64& first, i64& last) const {
        if (su > 0) {
            first = std::max(first, lo - u0);
            last = std::min(last, uHi - u0);
        } else {
            first = std::max(first, u0 - uHi);
            last = std::min(last, u0 - lo);
        }
        if (first > last) return false;
        // The visible minor range as a range of q, then of steps (q is monotonic).
        const i64 qLo = std::max<i64>(sv > 0 ? lo - v0 : v0 - vHi, 0);
        const i64 qHi = std::min(sv > 0 ? vHi - v0 : v0 - lo, adv);
        if (qLo > qHi) return false;
        if (adv > 0) {
            const i128 twoU = i128(2) * adu, twoV = i128(2) * adv;
            first = std::max(first, static_cast<i64>(ceilDiv(twoU * qLo - adu, twoV)));
            last = std::min(last, static_cast<i64>(ceilDiv(twoU * (qHi + 1) - adu, twoV) - 1));
        }
        return first <= last;
    }
};

// The visible steps of a line: step i (first .. last) is the pixel
// (u, v) of the major and minor axis, advanced by su along the major axis
// every step and by sv along the minor one whenever rem reaches twoU.
struct Walk {
    bool xMajor;
    i64 first, last;
    i64 u, v, su, sv;
    i64 rem, twoU, twoV;
};

// The steps of the line from (x0, y0) to (x1, y1), both ends included, whose
// pixels fall inside the screen grown by `margin` on every side; false when
// none do. Clipping picks the visible steps without changing any pixel, so
// a clipped line shows the very pixels of the whole one, and a line to a
// point far away costs no more than its visible part.
bool visibleSteps(i64 x0, i64 y0, i64 x1, i64 y1, int margin, Walk& w) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    w.xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const i64 du = w.xMajor ? dx : dy, dv = w.xMajor ? dy : dx;
    const Steps line{w.xMajor ? x0 : y0, w.xMajor ? y0 : x0, du < 0 ? -1 : 1, dv < 0 ? -1 : 1, du < 0 ? -du : du,
                     dv < 0 ? -dv : dv};
    const i64 lo = -margin;
    const i64 uHi = i64(w.xMajor ? screen.width : screen.height) - 1 + margin;
    const i64 vHi = i64(w.xMajor ? screen.height : screen.width) - 1 + margin;

    w.first = 0;
    w.last = line.adu;
    const i64 u1 = line.u0 + du, v1 = line.v0 + dv;
    const bool inside = std::min(line.u0, u1) >= lo && std::max(line.u0, u1) <= uHi &&
                        std::min(line.v0, v1) >= lo && std::max(line.v0, v1) <= vHi;
    if (!inside && !line.clip(lo, uHi, vHi, w.first, w.last)) return false;

    w.twoU = 2 * std::max<i64>(line.adu, 1);
    w.twoV = 2 * line.adv;
    i64 q = 0;
    w.rem = line.adu;
    if (w.first > 0) {
        const i128 num = i128(2) * w.first * line.adv + line.adu;
        q = static_cast<i64>(num / w.twoU);
        w.rem = static_cast<i64>(num % w.twoU);
    }
    w.u = line.u0 + line.su * w.first;
    w.v = line.v0 + line.sv * q;
    w.su = line.su;
    w.sv = line.sv;
    return true;
}

// The pixels of the line that fall inside the screen grown by `margin`:
// f(x, y, step), step counting pixels along the major axis from (x0, y0).
template <class F>
void walkLine(i64 x0, i64 y0, i64 x1, i64 y1, int margin, F&& f) {
    Walk w;
    if (!visibleSteps(x0, y0, x1, y1, margin, w)) return;
    i64 u = w.u, v = w.v, rem = w.rem;
    for (i64 i = w.first; i <= w.last; ++i) {
        if (w.xMajor) f(static_cast<int>(u), static_cast<int>(v), i);
        else f(static_cast<int>(v), static_cast<int>(u), i);
        u += w.su;
        rem += w.twoV;
        if (rem >= w.twoU) {
            rem -= w.twoU;
            v += w.sv;
        }
    }
}

// The same pixels as walkLine with margin 0, for a solid one-pixel line:
// all of them are on the screen, so each step moves an index into the
// pixels, with nothing to test but the minor step.
void solidThinLine(i64 x0, i64 y0, i64 x1, i64 y1, int colour) {
    Walk w;
    if (!visibleSteps(x0, y0, x1, y1, 0, w)) return;
    const std::ptrdiff_t width = screen.width;
    const std::ptrdiff_t majorStep = w.xMajor ? w.su : w.su * width, minorStep = w.xMajor ? w.sv * width : w.sv;
    std::ptrdiff_t at = w.xMajor ? w.v * width + w.u : w.u * width + w.v;
    std::uint8_t* const pixels = screen.pixels.data();
    const auto c = static_cast<std::uint8_t>(colour & 15);
    const i64 twoU = w.twoU, twoV = w.twoV;
    i64 rem = w.rem;
    for (i64 n = w.last - w.first; n >= 0; --n) {
        pixels[at] = c;
        at += majorStep;
        rem += twoV;
        if (rem >= twoU) {
            rem -= twoU;
            at += minorStep;
        }
    }
}

// Perpendicular extent of a line of the given thickness: offsets lo..hi from
// the ideal pixel (1: 0..0, 2: 0..1, 3: -1..1).
struct Pen {
    int lo = 0, hi = 0;
};
Pen penFor(int thickness) {
    const int t = std::clamp(thickness, 1, 3);
    const int lo = -((t - 1) / 2);
    return Pen{lo, lo + t - 1};
}

unsigned patternFor(int style, unsigned userPattern) {
    switch (style) {
    case DottedLine: return 0xCCCC;
    case CenterLine: return 0xFE38;
    case DashedLine: return 0xF8F8;
    case UserBitLine: return userPattern & 0xFFFF;
    default: return 0xFFFF;
    }
}

void fillRect(i64 x1, i64 y1, i64 x2, i64 y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max<i64>(x1, 0);
    y1 = std::max<i64>(y1, 0);
    x2 = std::min<i64>(x2, screen.width - 1);
    y2 = std::min<i64>(y2, screen.height - 1);
    if (x1 > x2) return;  // fillSpan would take it for a reversed run
    for (i64 y = y1; y <= y2; ++y) fillSpan(static_cast<int>(x1), static_cast<int>(x2), static_cast<int>(y), colour);
}

// A line in the given pattern (bit 15 first, one bit per step along the
// major axis) and pen, widened across its major axis.
void patternLine(i64 x0, i64 y0, i64 x1, i64 y1, unsigned pattern, Pen pen, int colour) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    // Solid frames are mostly horizontal and vertical: fill them as runs.
    if (pattern == 0xFFFF && dy == 0) return fillRect(x0, y0 + pen.lo, x1, y0 + pen.hi, colour);
    if (pattern == 0xFFFF && dx == 0) return fillRect(x0 + pen.lo, y0, x0 + pen.hi, y1, colour);
    if (pattern == 0xFFFF && pen.lo == 0 && pen.hi == 0) return solidThinLine(x0, y0, x1, y1, colour);
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int margin = std::max(-pen.lo, pen.hi);
    walkLine(x0, y0, x1, y1, margin, [&](int x, int y, i64 step) {
        if (!((pattern >> (15 - (step & 15))) & 1u)) return;
        for (int k = pen.lo; k <= pen.hi; ++k) {
            if (xMajor) plot(x, y + k, colour);
            else plot(x + k, y, colour);
        }
    });
}

// A line in the current colour, style and thickness.
void styledLine(i64 x0, i64 y0, i64 x1, i64 y1) {
    const DrawState& s = screen.state;
    patternLine(x0, y0, x1, y1, patternFor(s.lineStyle, s.linePattern), penFor(s.thickness), s.colour);
}

void outline(i64 x1, i64 y1, i64 x2, i64 y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The horizontal sides run across the width of the vertical ones, so a
    // thick frame has square corners.
    const Pen pen = penFor(screen.state.thickness);
    styledLine(x1 + pen.lo, y1, x2 + pen.hi, y1);
    styledLine(x1 + pen.lo, y2, x2 + pen.hi, y2);
    styledLine(x1, y1, x1, y2);
    styledLine(x2, y1, x2, y2);
}

void polyline(int numPoints, const int* points, bool close) {
    if (numPoints < 1 || points == nullptr) return;
    for (int i = 0; i + 1 < numPoints; ++i)
        styledLine(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]);
    const int last = 2 * (numPoints - 1);
    if (numPoints == 1 || (close && (points[0] != points[last] || points[1] != points[last + 1])))
        styledLine(points[last], points[last + 1], points[0], points[1]);
}

// ---- Curves ----------------------------------------------------------------

// Radii beyond this are drawn at this size; it keeps the ellipse arithmetic
// in 64 bits and is far larger than any screen.
constexpr i64 MaxRadius = 1 << 14;

// Half-width, on row dy, of the digital ellipse of radii (rx, ry): the
// pixels (dx, dy) with (dx / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1.
// -1 when the row misses it (or a radius is negative).
i64 halfWidth(i64 rx, i64 ry, i64 dy) {
    if (rx < 0 || ry < 0 || dy > ry || dy < -ry) return -1;
    // (2dx)^2 b^2 + (2dy)^2 a^2 <= a^2 b^2, i.e. den * dx^2 <= num; exact in
    // 64 bits for radii up to MaxRadius.
    const u64 a = static_cast<u64>(2 * rx + 1), b = static_cast<u64>(2 * ry + 1);
    const u64 num = a * a * (b * b - static_cast<u64>(4 * dy * dy)), den = 4 * b * b;
    u64 w = static_cast<u64>(std::sqrt(static_cast<double>(num) / static_cast<double>(den)));
    while (w > 0 && den * w * w > num) --w;
    while (den * (w + 1) * (w + 1) <= num) ++w;
    return static_cast<i64>(w);
}

// The half-widths of one ellipse on rows dyFrom .. dyTo, worked out once for
// a fill and its outline: the first row with the square root, each next one
// from the one before (the half-width only shrinks away from the centre).
class HalfWidths {
public:
    HalfWidths(i64 rx, i64 ry, i64 dyFrom, i64 dyTo) : rx_(rx), ry_(ry), from_(dyFrom), to_(dyTo) {
        if (rx < 0 || ry < 0 || dyFrom > dyTo) return;
        // Rows below and above the centre share their widths: one entry per
        // distance from the centre row that occurs.
        absFrom_ = dyFrom <= 0 && dyTo >= 0 ? 0 : std::min(absOf(dyFrom), absOf(dyTo));
        const i64 absTo = std::min(std::max(absOf(dyFrom), absOf(dyTo)), ry);
        if (absFrom_ > absTo) return;
        widths_.resize(static_cast<std::size_t>(absTo - absFrom_ + 1));
        const u64 a = static_cast<u64>(2 * rx + 1), b = static_cast<u64>(2 * ry + 1);
        const u64 den = 4 * b * b;
        u64 w = static_cast<u64>(halfWidth(rx, ry, absFrom_));
        for (i64 d = absFrom_; d <= absTo; ++d) {
            const u64 num = a * a * (b * b - static_cast<u64>(4 * d * d));
            while (w > 0 && den * w * w > num) --w;
            widths_[static_cast<std::size_t>(d - absFrom_)] = static_cast<i64>(w);
        }
    }
    // As halfWidth(rx, ry, dy), for dy in dyFrom .. dyTo.
    i64 operator()(i64 dy) const {
        const i64 d = absOf(dy) - absFrom_;
        return d >= 0 && d < static_cast<i64>(widths_.size()) ? widths_[static_cast<std::size_t>(d)] : -1;
    }
    bool serves(i64 rx, i64 ry, i64 dyFrom, i64 dyTo) const {
        return rx == rx_ && ry == ry_ && dyFrom >= from_ && dyTo <= to_;
    }

private:
    static i64 absOf(i64 v) { return v < 0 ? -v : v; }
    i64 rx_, ry_, from_, to_, absFrom_ = 0;
    std::vector<i64> widths_;
};

// A run of offsets from a centre, inclusive.
struct Run {
    i64 a, b;
};
constexpr i64 Unbounded = i64(1) << 62;

// The offsets dx with c * dx + d >= 0 (give or take rounding).
Run halfPlane(double c, double d) {
    constexpr double tol = 1e-7;
    if (c == 0) return d >= -tol ? Run{-Unbounded, Unbounded} : Run{1, 0};
    const double t = std::clamp(-d / c, -1e18, 1e18);
    if (c > 0) return Run{static_cast<i64>(std::ceil(t - tol)), Unbounded};
    return Run{-Unbounded, static_cast<i64>(std::floor(t + tol))};
}

Run intersect(Run p, Run q) { return Run{std::max(p.a, q.a), std::min(p.b, q.b)}; }

// Angles in degrees from 3 o'clock, counter-clockwise, 90 straight up.
struct Sector {
    bool full = true;
    bool wide = false;   // more than a half turn
    bool single = false; // start and end on the same ray
    double sx = 1, sy = 0, ex = 1, ey = 0;

    // The offsets dx of row dy (from the centre) that lie in the sector: one
    // run, or two that may overlap.
    int runs(i64 dy, Run out[2]) const {
        if (full) {
            out[0] = Run{-Unbounded, Unbounded};
            return 1;
        }
        const double py = static_cast<double>(-dy);  // y up
        const Run fromStart = halfPlane(-sy, sx * py);  // counter-clockwise of the start ray
        const Run toEnd = halfPlane(ey, -ex * py);      // clockwise of the end ray
        if (wide) {
            out[0] = fromStart;
            out[1] = toEnd;
            return 2;
        }
        out[0] = intersect(fromStart, toEnd);
        if (single) out[0] = intersect(out[0], halfPlane(sx, sy * py));  // not the opposite ray
        return 1;
    }
};

double cosDeg(i64 degrees) {
    switch (((degrees % 360) + 360) % 360) {
    case 0: return 1;
    case 90: case 270: return 0;
    case 180: return -1;
    default: return std::cos(static_cast<double>(degrees) * (std::numbers::pi / 180));
    }
}
double sinDeg(i64 degrees) { return cosDeg(degrees - 90); }

// The sector of a circle's arc; of an ellipse's when stretched by (xScale,
// yScale): its rays then pass where the stretched circle's ends land, so
// that arcs which meet on the circle still meet.
Sector sectorFor(int startAngle, int endAngle, double xScale = 1, double yScale = 1) {
    Sector s;
    i64 sweep = i64(endAngle) - startAngle;
    if (sweep >= 360) return s;
    sweep = ((sweep % 360) + 360) % 360;  // a start above the end runs through 0
    s.full = false;
    s.wide = sweep > 180;
    s.single = sweep == 0;
    s.sx = xScale * cosDeg(startAngle);
    s.sy = yScale * sinDeg(startAngle);
    s.ex = xScale * cosDeg(i64(startAngle) + sweep);
    s.ey = yScale * sinDeg(i64(startAngle) + sweep);
    return s;
}

// Row y (on the screen) from x = cx + a to cx + b, clipped.
void span(i64 cx, i64 y, i64 a, i64 b, int colour) {
    const i64 xa = std::max<i64>(cx + a, 0), xb = std::min<i64>(cx + b, screen.width - 1);
    if (xa <= xb)
        fillRun(screen.pixels.data() + y * screen.width + xa, static_cast<std::size_t>(xb - xa + 1),
                static_cast<std::uint8_t>(colour & 15));
}

// The same, only what lies in the sector.
void sectorSpan(i64 cx, i64 y, i64 a, i64 b, const Run* runs, int count, int colour) {
    for (int k = 0; k < count; ++k) {
        const Run r = intersect(Run{a, b}, runs[k]);
        if (r.a <= r.b) span(cx, y, r.a, r.b, colour);
    }
}

// Rows of the screen that the ellipse of radius ry around cy can touch.
bool visibleRows(i64 cy, i64 ry, i64& dyFirst, i64& dyLast) {
    dyFirst = std::max<i64>(-ry, -cy);
    dyLast = std::min<i64>(ry, screen.height - 1 - cy);
    return dyFirst <= dyLast;
}

// The filled ellipse, within a sector; widths serves the ellipse's visible
// rows when the caller has them already.
void fillDisc(i64 cx, i64 cy, i64 rx, i64 ry, const Sector& sector, int colour, const HalfWidths* widths = nullptr) {
    rx = std::min(rx, MaxRadius);
    ry = std::min(ry, MaxRadius);
    i64 first, last;
    if (rx < 0 || ry < 0 || !visibleRows(cy, ry, first, last)) return;
    std::optional<HalfWidths> own;
    if (!widths || !widths->serves(rx, ry, first, last)) widths = &own.emplace(rx, ry, first, last);
    for (i64 dy = first; dy <= last; ++dy) {
        const i64 w = (*widths)(dy);
        Run runs[2];
        const int count = sector.runs(dy, runs);
        sectorSpan(cx, cy + dy, -w, w, runs, count, colour);
    }
}

// The outline of the ellipse drawn with the pen: every pixel of the ellipse
// grown by pen.hi that is not inside the ellipse grown by pen.lo, where
// inside means all four neighbours belong to it too. With a one-pixel pen
// that is the 8-connected boundary of the filled ellipse.
void ring(i64 cx, i64 cy, i64 rx, i64 ry, Pen pen, const Sector& sector, int colour,
          const HalfWidths* widths = nullptr) {
    if (rx < 0 || ry < 0) return;
    rx = std::min(rx, MaxRadius);
    ry = std::min(ry, MaxRadius);
    const i64 rxOut = rx + pen.hi, ryOut = ry + pen.hi;
    const i64 rxIn = rx + pen.lo, ryIn = ry + pen.lo;
    i64 first, last;
    if (!visibleRows(cy, ryOut, first, last)) return;
    // A one-pixel pen has one ellipse inside and out, often the fill's.
    std::optional<HalfWidths> ownIn, ownOut;
    const HalfWidths* in = widths && widths->serves(rxIn, ryIn, first - 1, last + 1)
                               ? widths
                               : &ownIn.emplace(rxIn, ryIn, first - 1, last + 1);
    const HalfWidths* out = in->serves(rxOut, ryOut, first, last) ? in : &ownOut.emplace(rxOut, ryOut, first, last);
    i64 inAbove = (*in)(first - 1), inHere = (*in)(first);
    for (i64 dy = first; dy <= last; ++dy) {
        const i64 inBelow = (*in)(dy + 1);
        const i64 outer = (*out)(dy);
        const i64 inside = std::min({inHere - 1, inAbove, inBelow});  // |dx| <= inside is not drawn
        const i64 from = std::max<i64>(inside + 1, 0);
        if (outer >= 0 && from <= outer) {
            Run runs[2];
            const int count = sector.runs(dy, runs);
            if (from == 0) {
                sectorSpan(cx, cy + dy, -outer, outer, runs, count, colour);
            } else {
                sectorSpan(cx, cy + dy, -outer, -from, runs, count, colour);
                sectorSpan(cx, cy + dy, from, outer, runs, count, colour);
            }
        }
        inAbove = inHere;
        inHere = inBelow;
    }
}

// A filled ellipse outlined with a one-pixel pen, every pixel written once:
// the pixels of fillDisc and then ring, the outline's runs at both ends of
// each row and the fill between them.
void outlinedDisc(i64 cx, i64 cy, i64 rx, i64 ry, int fill, int outline) {
    if (rx < 0 || ry < 0) return;
    rx = std::min(rx, MaxRadius);
    ry = std::min(ry, MaxRadius);
    i64 first, last;
    if (!visibleRows(cy, ry, first, last)) return;
    const HalfWidths widths(rx, ry, first - 1, last + 1);
    i64 above = widths(first - 1), here = widths(first);
    for (i64 dy = first; dy <= last; ++dy) {
        const i64 below = widths(dy + 1);
        const i64 from = std::max<i64>(std::min({here - 1, above, below}) + 1, 0);
        if (from == 0) {
            span(cx, cy + dy, -here, here, outline);
        } else {
            span(cx, cy + dy, -here, -from, outline);
            span(cx, cy + dy, 1 - from, from - 1, fill);
            span(cx, cy + dy, from, here, outline);
        }
        above = here;
        here = below;
    }
}

// The widths a fill and a one-pixel outline of the same ellipse both use:
// the outline's rows and one beyond on each side.
std::optional<HalfWidths> sharedWidths(i64 cy, i64 rx, i64 ry, Pen pen) {
    rx = std::min(rx, MaxRadius);
    ry = std::min(ry, MaxRadius);
    i64 first, last;
    if (pen.lo != 0 || pen.hi != 0 || rx < 0 || ry < 0 || !visibleRows(cy, ry, first, last)) return std::nullopt;
    return HalfWidths(rx, ry, first - 1, last + 1);
}

// Where the ray at `angle` meets the circle, rounded to the nearest pixel.
void arcEnd(i64 cx, i64 cy, i64 r, i64 angle, i64& x, i64& y) {
    x = cx + std::llround(static_cast<double>(r) * cosDeg(angle));
    y = cy - std::llround(static_cast<double>(r) * sinDeg(angle));
}

}  // namespace

void thinLine(int x1, int y1, int x2, int y2, int colour) { solidThinLine(x1, y1, x2, y2, colour); }

void line(int x1, int y1, int x2, int y2) {
    styledLine(x1, y1, x2, y2);
    touch();
}

void lineto(int x, int y) {
    styledLine(screen.state.penX, screen.state.penY, x, y);
    screen.state.penX = x;
    screen.state.penY = y;
    touch();
}

void linerel(int dx, int dy) {
    lineto(static_cast<int>(clampToInt(i64(screen.state.penX) + dx)),
           static_cast<int>(clampToInt(i64(screen.state.penY) + dy)));
}

void rectangle(int x1, int y1, int x2, int y2) {
    outline(x1, y1, x2, y2);
    touch();
    const Rect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    recordOutline(box);
    if (drawingHooks.outlined) drawingHooks.outlined(box);
}

namespace {
void tellFilling(int x1, int y1, int x2, int y2, bool outlined) {
    if (drawingHooks.filling)
        drawingHooks.filling(Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}, outlined);
}
}  // namespace

void bar(int x1, int y1, int x2, int y2) {
    tellFilling(x1, y1, x2, y2, false);
    fillRect(x1, y1, x2, y2, screen.state.fillColour);
    touch();
}

void bar3d(int x1, int y1, int x2, int y2, int depth, bool top) {
    tellFilling(x1, y1, x2, y2, true);
    fillRect(x1, y1, x2, y2, screen.state.fillColour);
    outline(x1, y1, x2, y2);
    if (depth > 0) {
        // The right face and, unless another bar sits on this one, the top
        // face, receding up and to the right.
        i64 l = x1, r = x2, t = y1, b = y2;
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        const i64 d = depth, rise = i64(depth) * 3 / 4;
        styledLine(r, b, r + d, b - rise);
        styledLine(r + d, b - rise, r + d, t - rise);
        styledLine(r, t, r + d, t - rise);
        if (top) {
            styledLine(l, t, l + d, t - rise);
            styledLine(l + d, t - rise, r + d, t - rise);
        }
    }
    touch();
}

void drawpoly(int numPoints, const int* points) {
    polyline(numPoints, points, false);
    touch();
}

void fillpoly(int numPoints, const int* points) {
    if (numPoints >= 1 && points != nullptr) {
        // Even-odd scanline fill at pixel centres; each edge covers the rows
        // from its upper end up to, not including, its lower end, so a shared
        // vertex is counted once. The outline drawn after covers the edges.
        struct Edge {
            i64 top, bottom;  // rows top .. bottom - 1
            double x, slope;  // x at row `top`, change per row
        };
        std::vector<Edge> edges;
        edges.reserve(static_cast<std::size_t>(numPoints));
        i64 top = std::numeric_limits<i64>::max(), bottom = std::numeric_limits<i64>::min();
        for (int i = 0; i < numPoints; ++i) {
            const int j = (i + 1) % numPoints;
            i64 xa = points[2 * i], ya = points[2 * i + 1], xb = points[2 * j], yb = points[2 * j + 1];
            if (ya == yb) continue;
            if (ya > yb) {
                std::swap(xa, xb);
                std::swap(ya, yb);
            }
            edges.push_back(Edge{ya, yb, static_cast<double>(xa), static_cast<double>(xb - xa) / static_cast<double>(yb - ya)});
            top = std::min(top, ya);
            bottom = std::max(bottom, yb);
        }
        top = std::max<i64>(top, 0);
        bottom = std::min<i64>(bottom, screen.height);
        // Edges by their upper end; the active ones are those that cover the row.
        std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
        std::vector<const Edge*> active;
        active.reserve(edges.size());
        std::vector<double> crossings;
        crossings.reserve(edges.size());
        std::size_t nextEdge = 0;
        const int colour = screen.state.fillColour;
        const double maxX = screen.width - 1;
        for (i64 y = top; y < bottom; ++y) {
            for (; nextEdge < edges.size() && edges[nextEdge].top <= y; ++nextEdge) active.push_back(&edges[nextEdge]);
            std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
            crossings.clear();
            for (const Edge* e : active) crossings.push_back(e->x + static_cast<double>(y - e->top) * e->slope);
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const double from = std::max(std::ceil(crossings[k]), 0.0);
                const double to = std::min(std::floor(crossings[k + 1]), maxX);
                if (from <= to) fillSpan(static_cast<int>(from), static_cast<int>(to), static_cast<int>(y), colour);
            }
        }
        polyline(numPoints, points, true);
    }
    touch();
}

void circle(int x, int y, int radius) {
    ring(x, y, radius, radius, penFor(screen.state.thickness), Sector{}, screen.state.colour);
    touch();
}

void arc(int x, int y, int startAngle, int endAngle, int radius) {
    ring(x, y, radius, radius, penFor(screen.state.thickness), sectorFor(startAngle, endAngle), screen.state.colour);
    touch();
}

void ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    // A circle's arc is drawn as arc draws it, to the pixel.
    const Sector sector = xRadius == yRadius ? sectorFor(startAngle, endAngle)
                                             : sectorFor(startAngle, endAngle, std::max(xRadius, 0), std::max(yRadius, 0));
    ring(x, y, xRadius, yRadius, penFor(screen.state.thickness), sector, screen.state.colour);
    touch();
}

void pieslice(int x, int y, int startAngle, int endAngle, int radius) {
    if (radius >= 0) {
        const Sector sector = sectorFor(startAngle, endAngle);
        const Pen pen = penFor(screen.state.thickness);
        const int colour = screen.state.colour;
        const auto widths = sharedWidths(y, radius, radius, pen);
        fillDisc(x, y, radius, radius, sector, screen.state.fillColour, widths ? &*widths : nullptr);
        ring(x, y, radius, radius, pen, sector, colour, widths ? &*widths : nullptr);
        // Radii are solid whatever the line style, like the arc.
        const i64 r = std::min<i64>(radius, MaxRadius);
        i64 sx, sy, ex, ey;
        const i64 sweep = sector.full ? 360 : ((i64(endAngle) - startAngle) % 360 + 360) % 360;
        arcEnd(x, y, r, startAngle, sx, sy);
        arcEnd(x, y, r, i64(startAngle) + sweep, ex, ey);
        patternLine(x, y, sx, sy, 0xFFFF, pen, colour);
        patternLine(x, y, ex, ey, 0xFFFF, pen, colour);
    }
    touch();
}

void fillellipse(int x, int y, int xRadius, int yRadius) {
    const Pen pen = penFor(screen.state.thickness);
    if (pen.lo == 0 && pen.hi == 0) {
        outlinedDisc(x, y, xRadius, yRadius, screen.state.fillColour, screen.state.colour);
    } else {
        fillDisc(x, y, xRadius, yRadius, Sector{}, screen.state.fillColour);
        ring(x, y, xRadius, yRadius, pen, Sector{}, screen.state.colour);
    }
    touch();
}

}  // namespace platform
