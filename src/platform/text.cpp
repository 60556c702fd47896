// Text in the four fonts: the 8 x 8 bitmap font, whose pixels grow to
// size x size blocks, and the three Hershey stroke fonts, scaled from their
// design units and drawn as one-pixel lines. Fonts are parsed once, and each
// glyph is rasterised once per scale in use, so drawing is span fills.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/drawing_hooks.h"
#include "platform/font_formats.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace platform {
namespace {

// textheight in pixels for sizes 1 to 10 (entry 0: at the user scale
// (1, 1, 1, 1), which the user scale multiplies), on a screen whose rows are
// as far apart as those of a 480-line one. The height covers the face's ink,
// from the top of the brackets (a little above the capitals) to the bottom
// of the descenders, and the leading below it (faceScale), so that lines
// set one height apart never touch.
using HeightTable = std::array<int, 11>;
constexpr HeightTable triplexHeights{24, 21, 29, 34, 41, 47, 54, 61, 70, 77, 83};
constexpr HeightTable smallHeights{19, 5, 7, 9, 12, 16, 18, 19, 21, 23, 25};
constexpr HeightTable sansSerifHeights{28, 21, 28, 34, 41, 47, 54, 61, 70, 77, 83};
// A user scale beyond any screen is held here, which bounds the glyph rasters.
constexpr int maxStrokeHeight = 1000;

struct StrokeSource {
    const unsigned char* data;
    unsigned size;
    int accentWeight;  // the triplex face is bold: its accents are doubled
    const HeightTable* heights;
    // Horizontal proportion: the Hershey triplex is broad, and the course's
    // longest titles must pass between the logo's words in the title bar.
    double widthFactor;
    // Below this height the face's figures run together (a 5 reads as 6, an
    // = as one bar; the bold face closes its 3, 6 and 9 into 8s sooner):
    // text that shrinks with the rows of a short screen stops here.
    int legibleHeight;
    // Below this height its small letters do (an s closes into a 3, a degree
    // sign fills into a dot, an e or an a closes up): text that asks for it
    // (LetterFloor, data read letter by letter) stops here. Only the small
    // face sets such data; the others keep to their figures' floor.
    int letterHeight;
};

std::optional<StrokeSource> strokeSource(int font) {
    switch (font) {
    case TriplexFont: return StrokeSource{fontDataTriplex, fontDataTriplexSize, 2, &triplexHeights, 0.78, 19, 0};
    case SmallFont: return StrokeSource{fontDataSmall, fontDataSmallSize, 1, &smallHeights, 1.0, 12, 14};
    case SansSerifFont: return StrokeSource{fontDataSansSerif, fontDataSansSerifSize, 1, &sansSerifHeights, 1.0, 12, 0};
    default: return std::nullopt;
    }
}

std::array<std::optional<StrokeFont>, 4> strokeFonts;

const BitmapFont& bitmapFont() {
    static const BitmapFont font = [] {
        BitmapFont parsed;
        std::string reason;
        if (!parsePsf({fontDataDefault, fontDataDefaultSize}, parsed, reason)) {
            // Cannot happen with the embedded data; every character then
            // shows as the replacement box rather than nothing.
            parsed = BitmapFont{};
            parsed.height = 8;
            parsed.latin.fill(-1);
        }
        return parsed;
    }();
    return font;
}

// Hollow box in the bitmap cell for characters the font lacks.
const std::vector<std::uint8_t>& bitmapMissingGlyph() {
    static const std::vector<std::uint8_t> rows = [] {
        const std::size_t h = static_cast<std::size_t>(bitmapFont().height);
        std::vector<std::uint8_t> r(h);
        for (std::size_t i = 0; i < h; ++i) r[i] = (i == 0 || i + 1 == h) ? 0x00 : (i == 1 || i + 2 == h) ? 0x7E : 0x42;
        return r;
    }();
    return rows;
}

// A stroke font selected before it was registered is loaded then; one that
// cannot be loaded falls back to the bitmap font.
const StrokeFont* strokeFont(int font) {
    if (font <= DefaultFont || font >= static_cast<int>(strokeFonts.size())) return nullptr;
    if (!strokeFonts[font]) {
        std::string reason;
        if (!loadStrokedFont(font, reason)) return nullptr;
    }
    return &*strokeFonts[font];
}

int toPixel(double v) {
    return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9) + 0.5));
}

// Blank rows that keep two lines of `rows` rows of ink apart: one for every
// eight, at least one.
int leadingRows(int rows) { return std::max(1, (rows + 4) / 8); }

// Pixels a font unit at which the face's ink and its leading fill `height`
// rows: the ink takes the most rows that leave the leading below them.
// Rounding cannot add a row: the ink's top and bottom lie a whole number
// of pixels apart.
double faceScale(const StrokeFont& font, int height) {
    int rows = std::max(height, 0);
    while (rows > 0 && rows + leadingRows(rows) > height) --rows;
    return rows > 1 ? (rows - 1) / static_cast<double>(font.inkHeight()) : 0.0;
}

// A height of the tables as tall as it is on this screen, never below the
// face's legible height (nor above the table's own).
int onThisScreen(int height, int legibleHeight) {
    const long long mult = screen.textAspectMult, div = screen.textAspectDiv;
    const int scaled = static_cast<int>(std::min<long long>((2 * height * mult + div) / (2 * div), maxStrokeHeight));
    return std::max(scaled, std::min(height, legibleHeight));
}

// The height below which the face's text stops shrinking, for what the
// text asks to keep apart.
int floorHeight(const StrokeSource& source) {
    return screen.textFloor == LetterFloor ? std::max(source.legibleHeight, source.letterHeight) : source.legibleHeight;
}

// The current text style resolved to what measuring and drawing need.
struct TextStyle {
    const StrokeFont* stroke = nullptr;  // nullptr: the bitmap font
    int block = 1;                       // bitmap: pixels a font pixel
    double sx = 0, sy = 0;               // stroke: pixels a font unit
    int height = 0;                      // textheight
    int capRise = 0;                     // stroke: pixels from the baseline up to a capital's top
    bool bold = false;                   // stroke: drawn with doubled strokes
};

TextStyle currentStyle() {
    const DrawState& st = screen.state;
    TextStyle style;
    if (const StrokeFont* font = strokeFont(st.font)) {
        const StrokeSource source = *strokeSource(st.font);
        const HeightTable& heights = *source.heights;
        const bool user = st.charSize == UserCharSize;
        const int sized = user ? heights[0] : heights[std::clamp(st.charSize, 1, 10)];
        // Widths keep the proportions of the size; heights follow the rows.
        const int floor = floorHeight(source);
        const int tall = onThisScreen(sized, floor);
        style.stroke = font;
        style.sx = faceScale(*font, sized);
        style.sy = faceScale(*font, tall);
        style.height = tall;
        if (user) {
            // Rounded to nearest, and exact when multY/divY makes it whole, so
            // that a scale (n, h, n, h) with h the height at (1, 1) gives n.
            // The glyphs fill that height as they fill a size's.
            const auto userScaled = [&](int height) {
                return static_cast<int>(std::min<long long>(
                    (2LL * height * st.userMultY + st.userDivY) / (2LL * st.userDivY), maxStrokeHeight));
            };
            // A small scale (a formula's subscripts) stops at the legible
            // height as well, if it is that tall on a full-height screen.
            style.height = std::max(userScaled(tall), std::min(userScaled(sized), floor));
            style.sy = faceScale(*font, style.height);
            const double cap = maxStrokeHeight / static_cast<double>(font->inkHeight());
            style.sx = std::min(style.sx * st.userMultX / st.userDivX, cap);
        }
        style.sx *= source.widthFactor;
        style.capRise = -toPixel((font->capTop - font->baseline) * style.sy);
        style.bold = source.accentWeight > 1;
        return style;
    }
    style.block = std::max(st.charSize, 1);
    style.height = bitmapFont().height * style.block;
    return style;
}

int widthIn(const TextStyle& style, std::string_view text) {
    if (!style.stroke) return 8 * style.block * static_cast<int>(utf8Length(text));
    long long units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += style.stroke->glyph(nextUtf8(text, pos)).advance();
    return toPixel(static_cast<double>(units) * style.sx);
}

// Bresenham, both ends included.
template <typename Plot>
void strokeSegment(int x1, int y1, int x2, int y2, Plot&& plotAt) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plotAt(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// A glyph rasterised at one scale: horizontal runs relative to where the
// pen stood on the baseline. Glyphs are placed at whole pixels, so one raster serves
// every position, and a line of text is a few hundred span fills.
struct Span {
    std::int16_t dy, x1, x2;
};

struct GlyphRaster {
    std::vector<Span> spans;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // bounding box of the spans
};

struct ScaledFont {
    const StrokeFont* font;
    double sx, sy;
    std::array<std::optional<GlyphRaster>, StrokeFont::glyphCount> glyphs;
};

// Where a glyph's ink goes across its cell, the advance from the pen. At
// narrow scales a letter with margins can fill its whole cell and touch the
// next one ("VV" read as a "W"). Such a letter keeps its first column free
// and ends in its cell's narrowest width, which rounding can make a column
// short: narrowed about its middle if it must be, then moved into place. So
// two letters with margins always have a free column between them. The
// advance, and so every text width, stays as it is.
struct InkPlace {
    double centre = 0, factor = 1;  // scale about the ink's middle, font units
    int shift = 0;                  // pixels
};

InkPlace inkPlace(const StrokeGlyph& g, double sx) {
    bool any = false;
    double lo = 0, hi = 0;
    for (const auto& stroke : g.strokes)
        for (const auto& p : stroke) {
            lo = any ? std::min<double>(lo, p.x) : p.x;
            hi = any ? std::max<double>(hi, p.x) : p.x;
            any = true;
        }
    InkPlace k{(lo + hi) / 2, 1, 0};
    const int cell = static_cast<int>(std::floor(g.advance() * sx));
    if (!any || lo <= g.left || hi >= g.right || cell < 4) return k;
    auto column = [&](double x) { return toPixel((k.centre + (x - k.centre) * k.factor - g.left) * sx); };
    // Columns 1 .. cell - 1 of the cell are the letter's.
    while (column(hi) - column(lo) + 1 > cell - 1 && k.factor > 0.5) k.factor -= 0.02;
    if (column(lo) < 1) k.shift = 1 - column(lo);
    if (column(hi) + k.shift > cell - 1) k.shift = cell - 1 - column(hi);
    return k;
}

// Two steep arms of a letter that meet at a point (the foot of a V, the top
// of an A) would run down the same column for rows on end at a narrow scale,
// and the V would read as a Y. Such arms reach the column of their meeting
// point only on its own row: each keeps to its side until then.
struct Segment {
    Point a, b;
};

// An arm so narrow that the usual line would run down its meeting point's
// column with the other arm for a row or more beside the point itself, a
// sixth of the arm or more (the line keeps to its end columns for half a
// step's rows, a step being the rows per column across).
bool steep(const Point& from, const Point& to) {
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    return dx >= 1 && dx <= 3 && dy >= 2 * dx;
}

// Whether seg, whose end `at` is away from `other`, meets there one other
// segment, a steep arm that leaves on the same side vertically and on the
// opposite side across. (Where more strokes meet, as in a bold face's
// doubled arms, they are left as they are.)
bool armsMeet(const std::vector<Segment>& segments, const Segment& seg, const Point& at, const Point& other) {
    if (!steep(at, other)) return false;
    const Point* arm = nullptr;
    for (const Segment& t : segments) {
        if (&t == &seg) continue;
        const Point* far = t.a == at ? &t.b : t.b == at ? &t.a : nullptr;
        if (!far) continue;
        if (arm) return false;
        arm = far;
    }
    if (!arm || !steep(at, *arm)) return false;
    const bool sameSide = (arm->y - at.y > 0) == (other.y - at.y > 0);
    const bool opposite = (arm->x - at.x > 0) != (other.x - at.x > 0);
    return sameSide && opposite;
}

// A steep arm a row at a time, keeping off the columns of the ends where it
// meets another arm except on their own rows.
template <typename Plot>
void steepArm(const Segment& seg, bool meetsAtA, bool meetsAtB, Plot&& plotAt) {
    const int n = std::abs(seg.b.y - seg.a.y), d = seg.b.x - seg.a.x, step = seg.b.y > seg.a.y ? 1 : -1;
    const int across = std::abs(d), sign = d > 0 ? 1 : -1;
    for (int i = 0; i <= n; ++i) {
        int offset;  // columns from a towards b
        if (i == 0 || i == n) {
            offset = i == 0 ? 0 : across;
        } else if (meetsAtA && meetsAtB) {
            offset = across < 2 ? (2 * i < n ? 0 : across) : 1 + (across - 1) * (i - 1) / std::max(n - 1, 1);
            offset = std::min(offset, across - 1);
        } else if (meetsAtB) {
            offset = across * i / n;  // b's column only on b's row
        } else {
            offset = across - across * (n - i) / n;  // a's column only on a's row
        }
        plotAt(seg.a.x + sign * offset, seg.a.y + step * i);
    }
}

// The arms of a bold face are several strokes side by side, which keep their
// weight only as the usual lines draw them.
GlyphRaster rasterise(const StrokeFont& font, const StrokeGlyph& g, double sx, double sy, bool bold) {
    std::vector<std::vector<std::pair<int, int>>> paths;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    const InkPlace ink = inkPlace(g, sx);
    for (const auto& stroke : g.strokes) {
        auto& path = paths.emplace_back();
        for (const auto& p : stroke) {
            // x from the cell's left, where the pen stood.
            const double px = ink.centre + (p.x - ink.centre) * ink.factor;
            const int x = toPixel((px - g.left) * sx) + ink.shift, y = toPixel((p.y - font.baseline) * sy);
            if (x2 < x1) x1 = x2 = x, y1 = y2 = y;
            x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
            path.emplace_back(x, y);
        }
    }
    GlyphRaster raster{{}, x1, y1, x2, y2};
    std::vector<Span>& spans = raster.spans;
    if (x2 < x1) return raster;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(w) * h, 0);
    auto set = [&](int x, int y) { cells[static_cast<std::size_t>(y - y1) * w + (x - x1)] = 1; };
    std::vector<Segment> segments;
    for (const auto& path : paths) {
        if (path.size() == 1) set(path[0].first, path[0].second);
        for (std::size_t i = 1; i < path.size(); ++i)
            segments.push_back({{path[i - 1].first, path[i - 1].second}, {path[i].first, path[i].second}});
    }
    for (const Segment& seg : segments) {
        const bool meetsAtA = !bold && armsMeet(segments, seg, seg.a, seg.b);
        const bool meetsAtB = !bold && armsMeet(segments, seg, seg.b, seg.a);
        if (meetsAtA || meetsAtB)
            steepArm(seg, meetsAtA, meetsAtB, set);
        else
            strokeSegment(seg.a.x, seg.a.y, seg.b.x, seg.b.y, set);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!cells[static_cast<std::size_t>(y) * w + x]) continue;
            int end = x;
            while (end + 1 < w && cells[static_cast<std::size_t>(y) * w + end + 1]) ++end;
            spans.push_back({static_cast<std::int16_t>(y + y1), static_cast<std::int16_t>(x + x1),
                             static_cast<std::int16_t>(end + x1)});
            x = end;
        }
    return raster;
}

// The scales in use are few (the sizes of the course and a handful of user
// scales); the oldest is dropped when an unusual caller asks for many.
ScaledFont& scaledFont(const TextStyle& style) {
    static std::vector<std::unique_ptr<ScaledFont>> cache;
    constexpr std::size_t cacheLimit = 48;
    for (auto& entry : cache)
        if (entry->font == style.stroke && entry->sx == style.sx && entry->sy == style.sy) return *entry;
    if (cache.size() >= cacheLimit) cache.erase(cache.begin());
    cache.push_back(std::make_unique<ScaledFont>(ScaledFont{style.stroke, style.sx, style.sy, {}}));
    return *cache.back();
}

// Calls place(raster, originX) for each glyph of the text that has ink, left
// to right, with the x of the pen where the glyph starts; returns the width
// of the text, the pen's advance from `left`.
template <typename Place>
int forEachGlyph(const TextStyle& style, int left, std::string_view text, Place&& place) {
    ScaledFont& scaled = scaledFont(style);
    const StrokeFont& font = *style.stroke;
    long long pen = 0;  // font units from the left of the text
    for (std::size_t pos = 0; pos < text.size();) {
        const int index = font.glyphIndex(nextUtf8(text, pos));
        const StrokeGlyph& g = font.glyphAt(index);
        auto& raster = scaled.glyphs[static_cast<std::size_t>(index)];
        if (!raster) raster = rasterise(font, g, style.sx, style.sy, style.bold);
        const int originX = left + toPixel(static_cast<double>(pen) * style.sx);
        pen += g.advance();
        if (!raster->spans.empty()) place(*raster, originX);
    }
    return toPixel(static_cast<double>(pen) * style.sx);
}

// Returns the width of the text, the pen's advance from `left`.
int drawStrokeText(const TextStyle& style, int left, int baseline, std::string_view text, int colour) {
    const auto c = static_cast<std::uint8_t>(colour & 15);
    // Held here: every pixel store may alias the screen's fields as far as
    // the compiler knows.
    std::uint8_t* const pixels = screen.pixels.data();
    const int width = screen.width, height = screen.height;
    return forEachGlyph(style, left, text, [&](const GlyphRaster& glyph, int originX) {
        if (originX + glyph.x1 >= 0 && originX + glyph.x2 < width && baseline + glyph.y1 >= 0 &&
            baseline + glyph.y2 < height) {
            // Wholly on the screen, the usual case: no clipping per span.
            std::uint8_t* const origin = pixels + static_cast<std::ptrdiff_t>(baseline) * width + originX;
            const Span* const end = glyph.spans.data() + glyph.spans.size();
            for (const Span* sp = glyph.spans.data(); sp != end; ++sp) {
                const Span span = *sp;
                fillRun(origin + static_cast<std::ptrdiff_t>(span.dy) * width + span.x1,
                        static_cast<std::size_t>(span.x2 - span.x1 + 1), c);
            }
        } else {
            for (const Span& sp : glyph.spans) fillSpan(originX + sp.x1, originX + sp.x2, baseline + sp.dy, colour);
        }
    });
}

// The rows of a character's bitmap glyph; U+FFFD too is one box for
// everything that cannot be shown.
const std::uint8_t* bitmapRows(char32_t c) {
    const std::uint8_t* rows = c == ReplacementCharacter ? nullptr : bitmapFont().glyph(c);
    return rows ? rows : bitmapMissingGlyph().data();
}

// Calls run(y, x1, x2) for each run of set pixels of a bitmap glyph whose
// cell starts at (x, top), its pixels grown to n x n blocks.
template <typename Run>
void forEachBitmapRun(const std::uint8_t* rows, int height, int n, int x, int top, Run&& run) {
    for (int r = 0; r < height; ++r) {
        const unsigned bits = rows[r];
        for (int c1 = 0; c1 < 8;) {
            if (!(bits & (0x80u >> c1))) {
                ++c1;
                continue;
            }
            int c2 = c1;
            while (c2 + 1 < 8 && (bits & (0x80u >> (c2 + 1)))) ++c2;
            for (int k = 0; k < n; ++k) run(top + r * n + k, x + c1 * n, x + (c2 + 1) * n - 1);
            c1 = c2 + 1;
        }
    }
}

// For each row byte of a glyph, a mask with 0xFF in the bytes of the set
// pixels, in memory order.
const std::array<std::uint64_t, 256>& byteMasks() {
    static const std::array<std::uint64_t, 256> masks = [] {
        std::array<std::uint64_t, 256> m{};
        for (unsigned bits = 0; bits < 256; ++bits) {
            std::uint8_t bytes[8];
            for (int b = 0; b < 8; ++b) bytes[b] = (bits & (0x80u >> b)) ? 0xFF : 0x00;
            std::memcpy(&m[bits], bytes, 8);
        }
        return m;
    }();
    return masks;
}

void drawBitmapText(const TextStyle& style, int left, int top, std::string_view text, int colour) {
    const BitmapFont& font = bitmapFont();
    const std::array<std::uint64_t, 256>& masks = byteMasks();
    const int n = style.block;
    const int cell = 8 * n;
    const int rows = font.height;
    // Held here: every pixel store may alias the screen's fields as far as
    // the compiler knows.
    std::uint8_t* const pixels = screen.pixels.data();
    const int width = screen.width, height = screen.height;
    if (top >= height || top + rows * n <= 0) return;
    const auto c8 = static_cast<std::uint8_t>(colour & 15);
    const std::uint64_t ink = 0x0101010101010101ULL * c8;
    int x = left;
    for (std::size_t pos = 0; pos < text.size(); x += cell) {
        const char32_t c = nextUtf8(text, pos);
        if (x >= width) break;
        if (x + cell <= 0) continue;
        const std::uint8_t* glyph = bitmapRows(c);
        if (x >= 0 && x + cell <= width && top >= 0 && top + rows * n <= height) {
            std::uint8_t* const cellTop = pixels + static_cast<std::ptrdiff_t>(top) * width + x;
            for (int r = 0; r < rows; ++r) {
                const unsigned bits = glyph[r];
                if (!bits) continue;
                for (int k = 0; k < n; ++k) {
                    std::uint8_t* const row = cellTop + static_cast<std::ptrdiff_t>(r * n + k) * width;
                    if (n == 1) {
                        // Eight pixels at once, blended through a byte mask.
                        std::uint64_t under;
                        std::memcpy(&under, row, 8);
                        const std::uint64_t mask = masks[bits];
                        under = (under & ~mask) | (mask & ink);
                        std::memcpy(row, &under, 8);
                    } else {
                        for (int b = 0; b < 8; ++b)
                            if (bits & (0x80u >> b)) fillRun(row + b * n, static_cast<std::size_t>(n), c8);
                    }
                }
            }
            continue;
        }
        // Runs of set pixels become one clipped span a screen row.
        forEachBitmapRun(glyph, rows, n, x, top, [&](int y, int x1, int x2) { fillSpan(x1, x2, y, colour); });
    }
}

void addRun(TextInk& ink, int y, int x1, int x2) {
    ink.box = ink.box.empty() ? Rect{x1, y, x2, y}
                              : Rect{std::min(ink.box.x1, x1), std::min(ink.box.y1, y), std::max(ink.box.x2, x2),
                                     std::max(ink.box.y2, y)};
    x1 = std::max(x1, 0);
    x2 = std::min(x2, screen.width - 1);
    if (y >= 0 && y < screen.height && x1 <= x2) ink.runs.push_back({y, x1, x2});
}

// The pixels drawStrokeText and drawBitmapText set for the same arguments.
TextInk strokeInk(const TextStyle& style, int left, int baseline, std::string_view text) {
    TextInk ink;
    forEachGlyph(style, left, text, [&](const GlyphRaster& glyph, int originX) {
        for (const Span& s : glyph.spans) addRun(ink, baseline + s.dy, originX + s.x1, originX + s.x2);
    });
    return ink;
}

TextInk bitmapInk(const TextStyle& style, int left, int top, std::string_view text) {
    TextInk ink;
    const BitmapFont& font = bitmapFont();
    const int n = style.block;
    int x = left;
    for (std::size_t pos = 0; pos < text.size(); x += 8 * n) {
        const char32_t c = nextUtf8(text, pos);
        const std::uint8_t* rows = bitmapRows(c);
        forEachBitmapRun(rows, font.height, n, x, top, [&](int y, int x1, int x2) { addRun(ink, y, x1, x2); });
    }
    return ink;
}

// Where a text goes under the current justification: the left of its first
// cell, and the baseline of stroked text or the top of the bitmap cells.
struct TextPlace {
    int left = 0;
    int y = 0;      // stroked: baseline; bitmap: top of the cells
    int width = 0;  // 0 for left-justified stroked text, which measures itself as it is drawn
};

TextPlace placeText(const TextStyle& style, int x, int y, std::string_view text) {
    const DrawState& st = screen.state;
    const int hJustify = st.hJustify, vJustify = st.vJustify;
    TextPlace place;
    place.width = hJustify == LeftText && style.stroke ? 0 : widthIn(style, text);
    place.left = x - (hJustify == CenterText ? place.width / 2 : hJustify == RightText ? place.width : 0);
    if (style.stroke) {
        // Top: capitals start at y; centre: their middle is at y, so that a
        // caption sits in the middle of its box; bottom: baseline at y. The
        // descenders hang below in the height's lower part.
        place.y = vJustify == TopText      ? y + style.capRise
                  : vJustify == CenterText ? y + style.capRise / 2
                                           : y;
    } else {
        place.y = vJustify == TopText      ? y
                  : vJustify == CenterText ? y - style.height / 2
                                           : y - style.height + 1;
    }
    return place;
}

// Draws text with its reference point at (x, y) under the current
// justification; returns the width. Left-justified text needs no width
// before it is drawn: the stroked text measures itself as it goes.
int drawText(int x, int y, std::string_view text) {
    const TextStyle style = currentStyle();
    const TextPlace place = placeText(style, x, y, text);
    const int colour = screen.state.colour;
    if (style.stroke) {
        const int drawn = drawStrokeText(style, place.left, place.y, text, colour);
        if (drawingHooks.textDrawn)
            drawingHooks.textDrawn(drawnTexts().back(), strokeInk(style, place.left, place.y, text));
        return screen.state.hJustify == LeftText ? drawn : place.width;
    }
    drawBitmapText(style, place.left, place.y, text, colour);
    if (drawingHooks.textDrawn) drawingHooks.textDrawn(drawnTexts().back(), bitmapInk(style, place.left, place.y, text));
    return place.width;
}

Rect grown(const Rect& r, int x1, int y1, int x2, int y2) {
    return r.empty() ? Rect{x1, y1, x2, y2}
                     : Rect{std::min(r.x1, x1), std::min(r.y1, y1), std::max(r.x2, x2), std::max(r.y2, y2)};
}

}  // namespace

bool loadStrokedFont(int font, std::string& reason) {
    const auto source = strokeSource(font);
    if (!source) {
        reason = "no stroked font " + std::to_string(font);
        return false;
    }
    if (strokeFonts[font]) return true;
    StrokeFont parsed;
    const std::string_view data(reinterpret_cast<const char*>(source->data), source->size);
    if (!parseJhf(data, source->accentWeight, parsed, reason)) return false;
    strokeFonts[font] = std::move(parsed);
    return true;
}

void outtextxy(int x, int y, std::string_view text) {
    if (text.empty()) return;
    recordText(text, x, y);
    drawText(x, y, text);
    touch();
}

void outtext(std::string_view text) {
    if (text.empty()) return;
    const int x = screen.state.penX, y = screen.state.penY;
    recordText(text, x, y);
    const int width = drawText(x, y, text);
    touch();
    if (screen.state.hJustify == LeftText) screen.state.penX = x + width;
}

int textwidth(std::string_view text) { return widthIn(currentStyle(), text); }

Rect textbounds(int x, int y, std::string_view text) {
    const TextStyle style = currentStyle();
    const TextPlace place = placeText(style, x, y, text);
    Rect box{0, 0, -1, -1};
    if (style.stroke) {
        forEachGlyph(style, place.left, text, [&](const GlyphRaster& g, int originX) {
            box = grown(box, originX + g.x1, place.y + g.y1, originX + g.x2, place.y + g.y2);
        });
        return box;
    }
    const BitmapFont& font = bitmapFont();
    const int n = style.block;
    int left = place.left;
    for (std::size_t pos = 0; pos < text.size(); left += 8 * n) {
        const std::uint8_t* rows = bitmapRows(nextUtf8(text, pos));
        int first = -1, last = -1;
        unsigned columns = 0;
        for (int r = 0; r < font.height; ++r) {
            if (!rows[r]) continue;
            if (first < 0) first = r;
            last = r;
            columns |= rows[r];
        }
        if (first < 0) continue;
        const int c1 = std::countl_zero(static_cast<std::uint8_t>(columns));
        const int c2 = 7 - std::countr_zero(static_cast<std::uint8_t>(columns));
        box = grown(box, left + c1 * n, place.y + first * n, left + (c2 + 1) * n - 1, place.y + (last + 1) * n - 1);
    }
    return box;
}

int textheight(std::string_view) { return currentStyle().height; }

void settextaspect(int multY, int divY) {
    screen.textAspectMult = std::max(multY, 0);
    screen.textAspectDiv = divY > 0 ? divY : 1;
}

void settextfloor(int floor) { screen.textFloor = floor == LetterFloor ? LetterFloor : FigureFloor; }

}  // namespace platform
