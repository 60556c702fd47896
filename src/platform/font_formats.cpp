/*
 * Turns font bytes into glyph tables and text bytes into code points. Each parser fills a local
 * font and hands it over as its last step, so a failed parse leaves the caller's font as it was
 * and gives a reason. The stroke parser reads its records first, measures the capital H, builds
 * the added glyphs from those measurements and finally widens the ink limits over them all. On
 * lookup, a character the bitmap font lacks gives a null pointer, while the stroke font falls back
 * to a box.
 */
#include "platform/font_formats.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Needs pos below text.size(), since the lead byte is read unchecked. Each return moves pos
// forward, so a loop over the text ends. Bytes C3 A9 give 3 from the lead, then (3 << 6) | 0x29 =
// 0xE9, and pos moves by 2.
char32_t nextUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    // The smallest code point that needs this length; a lower result is an overlong form. C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t code, least;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return ReplacementCharacter;
    }
    if (text.size() - pos < length) {
        ++pos;
        return ReplacementCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        // Stepping over the lead byte alone lets the byte that broke the sequence be decoded
        // afresh: C3 41 gives the replacement character, then 'A'.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return ReplacementCharacter;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return ReplacementCharacter;
    }
    pos += length;
    return code;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    // An invalid byte counts as one character, just as nextUtf8 reports it.
    for (std::size_t pos = 0; pos < text.size(); ++count) nextUtf8(text, pos);
    return count;
}

// ---- PSF1 ----------------------------------------------------------------

const std::uint8_t* BitmapFont::glyph(char32_t c) const {
    int index = -1;
    if (c < latin.size()) {
        index = latin[c];
    } else {
        // The binary search relies on the order parsePsf leaves in this table. It stops at the
        // first entry not below c, which may be a higher code point or the end, hence the test
        // that follows.
        auto it = std::lower_bound(others.begin(), others.end(), c,
                                   [](const auto& entry, char32_t key) { return entry.first < key; });
        if (it != others.end() && it->first == c) index = it->second;
    }
    if (index < 0) return nullptr;
    return rows.data() + static_cast<std::size_t>(index) * height;
}

bool parsePsf(std::span<const unsigned char> data, BitmapFont& font, std::string& reason) {
    constexpr unsigned char mode512 = 0x01, modeHasTable = 0x02, modeHasSequences = 0x04;
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        reason = "not a PSF1 font";
        return false;
    }
    const unsigned mode = data[2];
    const int height = data[3];
    const std::size_t count = (mode & mode512) ? 512 : 256;
    if (height == 0) {
        reason = "glyph height is 0";
        return false;
    }
    const std::size_t glyphBytes = count * static_cast<std::size_t>(height);
    // The size was checked to be at least 4 above, so this subtraction cannot wrap round.
    if (data.size() - 4 < glyphBytes) {
        reason = "glyph data is truncated";
        return false;
    }
    BitmapFont parsed;
    parsed.height = height;
    parsed.rows.assign(data.begin() + 4, data.begin() + 4 + static_cast<std::ptrdiff_t>(glyphBytes));
    // Zero is a valid glyph number, so absent characters need -1; left at zero they would all show
    // glyph 0.
    parsed.latin.fill(-1);

    // For the first 256 code points the first glyph wins at once; higher ones are collected with
    // their duplicates, which are removed after the sort.
    auto map = [&](char32_t c, std::size_t g) {
        if (c < parsed.latin.size()) {
            if (parsed.latin[c] < 0) parsed.latin[c] = static_cast<std::int16_t>(g);
        } else {
            parsed.others.emplace_back(c, static_cast<std::uint16_t>(g));
        }
    };
    if (mode & (modeHasTable | modeHasSequences)) {
        // Per glyph: 16-bit code points, then sequences each opened by
        // 0xFFFE (combining forms, not used here), closed by 0xFFFF.
        std::size_t pos = 4 + glyphBytes;
        for (std::size_t g = 0; g < count; ++g) {
            bool inSequence = false;
            for (;;) {
                // pos moves by 2 after this test has passed, so it never exceeds the size and the
                // subtraction stays valid.
                if (data.size() - pos < 2) {
                    reason = "Unicode table is truncated";
                    return false;
                }
                // Low byte first: 41 00 is 0x41.
                const char32_t code = data[pos] | (data[pos + 1] << 8);
                pos += 2;
                if (code == 0xFFFF) break;
                if (code == 0xFFFE) inSequence = true;
                else if (!inSequence) map(code, g);
            }
        }
        // Keep the first glyph given for a code point, as for Latin-1.
        std::stable_sort(parsed.others.begin(), parsed.others.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Removes neighbours with equal code points and keeps the first. The stable sort has left
        // those in glyph order, so the lowest glyph number wins.
        parsed.others.erase(std::unique(parsed.others.begin(), parsed.others.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; }),
                            parsed.others.end());
    } else {
        // Without a table the glyph number is the code point. In a 512-glyph font the upper half
        // then stays unmapped.
        for (std::size_t g = 0; g < std::min<std::size_t>(count, 256); ++g) map(static_cast<char32_t>(g), g);
    }
    font = std::move(parsed);
    return true;
}

// ---- Hershey .jhf -----------------------------------------------------------

int StrokeFont::glyphIndex(char32_t c) const {
    // The dense index runs from 0 for ' ' to 94 for '~', then 95 to 99 for the five extra glyphs,
    // and 100 for the missing-character box.
    if (c >= U' ' && c <= U'~') return static_cast<int>(c - U' ');
    for (std::size_t i = 0; i < extra.size(); ++i)
        if (extra[i].first == c) return static_cast<int>(ascii.size() + i);
    return glyphCount - 1;
}

const StrokeGlyph& StrokeFont::glyphAt(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i < ascii.size()) return ascii[i];
    // The box's own index, 100, fails this test as 5 < 5 and so reaches the fallback.
    if (i - ascii.size() < extra.size()) return extra[i - ascii.size()].second;
    return missing;
}

namespace {

struct JhfReader {
    std::string_view data;
    std::size_t pos = 0;

    void skipLineBreaks() {
        while (pos < data.size() && (data[pos] == '\n' || data[pos] == '\r')) ++pos;
    }
    // The next character of a record, records running on over line breaks.
    bool next(char& c) {
        // Skips line breaks but not blanks, because a blank is a valid coordinate character.
        skipLineBreaks();
        if (pos >= data.size()) return false;
        c = data[pos++];
        return true;
    }
    // Skips blank lines; true when another record starts.
    bool atRecord() {
        for (;;) {
            // Looks ahead with a copy: blanks in front of a record belong to its fixed-width
            // number field, so pos must stay before them.
            std::size_t p = pos;
            while (p < data.size() && (data[p] == ' ' || data[p] == '\t')) ++p;
            if (p >= data.size()) return false;
            if (data[p] != '\n' && data[p] != '\r') return true;
            pos = p + 1;
        }
    }
};

// A fixed-width decimal field, blanks before the digits allowed.
bool numberField(std::string_view field, int& value) {
    // "  12" gives 12; an all-blank field, or a blank after a digit, fails. The fields passed in
    // are at most five characters wide, so the value cannot overflow.
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i == field.size()) return false;
    value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        value = value * 10 + (field[i] - '0');
    }
    return true;
}

std::string glyphName(std::size_t index) {
    return "glyph " + std::to_string(index + 1);
}

bool readGlyph(JhfReader& in, std::size_t index, StrokeGlyph& glyph, std::string& reason) {
    // Without a further line break the search gives npos, which min turns into the end of the
    // data. The eight header characters must stand on one line, unlike the coordinates.
    const std::size_t lineEnd = std::min(in.data.find_first_of("\r\n", in.pos), in.data.size());
    if (lineEnd - in.pos < 8) {
        reason = glyphName(index) + ": record header is incomplete";
        return false;
    }
    int number = 0, pairs = 0;
    // The record number is checked for being numeric but not compared with the glyph's position;
    // the order of the records decides the character.
    if (!numberField(in.data.substr(in.pos, 5), number) || !numberField(in.data.substr(in.pos + 5, 3), pairs)) {
        reason = glyphName(index) + ": record header is not numeric";
        return false;
    }
    if (pairs < 1) {
        reason = glyphName(index) + ": no margins";
        return false;
    }
    in.pos += 8;
    glyph = StrokeGlyph{};
    bool penUp = true;
    for (int p = 0; p < pairs; ++p) {
        char a, b;
        if (!in.next(a) || !in.next(b)) {
            reason = "font data ends inside " + glyphName(index);
            return false;
        }
        if (a < ' ' || a > '~' || b < ' ' || b > '~') {
            reason = glyphName(index) + ": invalid coordinate";
            return false;
        }
        // Coordinates are offsets from 'R'. The first pair holds the margins: "JZ" gives left -8
        // and right 8, an advance of 16.
        if (p == 0) {
            glyph.left = a - 'R';
            glyph.right = b - 'R';
        } else if (a == ' ' && b == 'R') {
            penUp = true;
        } else {
            // A stroke is opened when a point arrives, not at the pen-up mark, so repeated marks
            // leave no empty strokes, and back() has a stroke to return.
            if (penUp) glyph.strokes.emplace_back();
            penUp = false;
            glyph.strokes.back().push_back({static_cast<float>(a - 'R'), static_cast<float>(b - 'R')});
        }
    }
    if (glyph.right < glyph.left) {
        reason = glyphName(index) + ": right margin left of the left one";
        return false;
    }
    // Only blanks may follow the coordinates on their line.
    while (in.pos < in.data.size() && (in.data[in.pos] == ' ' || in.data[in.pos] == '\t')) ++in.pos;
    // A pair count that is too small is caught here; otherwise the leftover coordinates would be
    // read as the next record's header.
    if (in.pos < in.data.size() && in.data[in.pos] != '\n' && in.data[in.pos] != '\r') {
        reason = glyphName(index) + ": more coordinates than its count";
        return false;
    }
    return true;
}

struct Box {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool empty = true;
};

Box inkBox(const StrokeGlyph& g) {
    Box box;
    for (const auto& stroke : g.strokes)
        for (const auto& p : stroke) {
            // Starting from the first point keeps the origin out of the box unless the glyph
            // reaches it. A glyph without strokes, such as a space, stays marked empty.
            if (box.empty) box = {p.x, p.y, p.x, p.y, false};
            box.x1 = std::min(box.x1, p.x), box.x2 = std::max(box.x2, p.x);
            box.y1 = std::min(box.y1, p.y), box.y2 = std::max(box.y2, p.y);
        }
    return box;
}

using Stroke = std::vector<StrokePoint>;

// The added marks are drawn 'weight' times, one unit apart along (dx, dy),
// so that they carry the same weight as the strokes of the font.
void addStroke(StrokeGlyph& g, const Stroke& stroke, int weight, float dx, float dy) {
    for (int w = 0; w < weight; ++w) {
        Stroke shifted = stroke;
        for (auto& p : shifted) p.x += w * dx, p.y += w * dy;
        g.strokes.push_back(std::move(shifted));
    }
}

// A dot centred on (x, y), 'weight' units across: a square, so that it
// keeps some body when the font is enlarged.
void addDot(StrokeGlyph& g, float x, float y, int weight) {
    // Weight 2 gives a square from -1 to 1 about the centre, with a diagonal through it.
    const float h = weight / 2.0f;
    g.strokes.push_back({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}});
    if (weight > 1) g.strokes.push_back({{x - h, y - h}, {x + h, y + h}});
}

Stroke circlePath(float cx, float cy, float r) {
    constexpr int segments = 16;
    Stroke path;
    // Runs to segments inclusive: the 17th point returns to the first and closes the circle.
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        path.push_back({cx + static_cast<float>(r * std::cos(a)), cy + static_cast<float>(r * std::sin(a))});
    }
    return path;
}

// é è ê ë on the font's own 'e', the degree sign, and the box for every
// character the font does not have.
void addExtraGlyphs(StrokeFont& font, int weight) {
    const StrokeGlyph& e = font.ascii['e' - ' '];
    const Box eBox = inkBox(e);
    // An 'e' without ink still gets a usable height, a third of the capital height below the
    // capitals' top. With y downwards, smaller values are higher.
    const float xHeightTop = eBox.empty ? font.capTop + font.capHeight() / 3.0f : eBox.y1;
    const float cx = eBox.empty ? (e.left + e.right) / 2.0f : std::round((eBox.x1 + eBox.x2) / 2);
    // Accents sit between the x-height and the capital height.
    const float low = xHeightTop - 3;
    const float high = static_cast<float>(font.capTop - 1);
    // With capitals starting at -12 and the 'e' at -5, low is -8, high is -13, and mid is -10.5
    // rounded to -11.
    const float mid = std::round((low + high) / 2);
    const float offset = weight > 1 ? 0.5f : 0.0f;  // centre the doubled strokes

    // Copying the whole 'e' keeps its margins, so the accented letters advance exactly as the
    // plain one does.
    StrokeGlyph acute = e, grave = e, circumflex = e, diaeresis = e;
    addStroke(acute, {{cx - 2 - offset, low}, {cx + 2 - offset, high}}, weight, 1, 0);
    addStroke(grave, {{cx - 2 - offset, high}, {cx + 2 - offset, low}}, weight, 1, 0);
    addStroke(circumflex, {{cx - 4, low}, {cx, high + 1}, {cx + 4, low}}, weight, 0, 1);
    addDot(diaeresis, cx - 3, mid, weight);
    addDot(diaeresis, cx + 3, mid, weight);

    StrokeGlyph degree;
    const float r = std::max(2.0f, std::round(font.capHeight() / 7.0f));
    degree.left = -static_cast<int>(r) - 3;
    degree.right = static_cast<int>(r) + 3;
    // The centre lies one radius below the capitals' top, so the circle touches that line. A
    // capital height of 21 gives a radius of 3.
    degree.strokes.push_back(circlePath(0, font.capTop + r, r));
    if (weight > 1) degree.strokes.push_back(circlePath(0, font.capTop + r, r - 1));

    // The number of entries must match the 5 in StrokeFont::glyphCount, or the last index would no
    // longer mean the box.
    font.extra = {{U'é', acute}, {U'è', grave}, {U'ê', circumflex}, {U'ë', diaeresis}, {U'°', degree}};

    StrokeGlyph& box = font.missing;
    const float half = std::round(font.capHeight() / 4.0f);
    box = StrokeGlyph{};
    box.left = -static_cast<int>(half) - 3;
    box.right = static_cast<int>(half) + 3;
    // Halfway between the top of the capitals and that of the small letters. The box stands on the
    // baseline.
    const float top = std::round(xHeightTop - (xHeightTop - font.capTop) / 2);
    const float bottom = static_cast<float>(font.baseline);
    box.strokes.push_back({{-half, top}, {half, top}, {half, bottom}, {-half, bottom}, {-half, top}});
}

}  // namespace

bool parseJhf(std::string_view data, int accentWeight, StrokeFont& font, std::string& reason) {
    JhfReader in{data};
    StrokeFont parsed;
    std::size_t count = 0;
    // Reading stops once the ASCII table is full. The count is tested first, so atRecord does not
    // look at what follows.
    for (; count < parsed.ascii.size() && in.atRecord(); ++count)
        if (!readGlyph(in, count, parsed.ascii[count], reason)) return false;
    if (count < parsed.ascii.size()) {
        reason = "only " + std::to_string(count) + " glyphs, " + std::to_string(parsed.ascii.size()) + " needed";
        return false;
    }
    // Glyphs past '~' are not used.
    const Box capital = inkBox(parsed.ascii['H' - ' ']);
    // Every later measurement derives from the height of 'H', so a flat or empty one cannot be
    // accepted.
    if (capital.empty || capital.y2 <= capital.y1) {
        reason = "the capital H has no height";
        return false;
    }
    // The parsed coordinates are whole numbers, so these casts lose nothing.
    parsed.capTop = static_cast<int>(capital.y1);
    parsed.baseline = static_cast<int>(capital.y2);
    // Has to come after capTop and baseline are set, which it reads, and before the ink limits are
    // widened over the glyphs it adds.
    addExtraGlyphs(parsed, std::max(accentWeight, 1));
    parsed.inkTop = parsed.capTop;
    parsed.inkBottom = parsed.baseline;
    auto extend = [&](const StrokeGlyph& g) {
        const Box box = inkBox(g);
        if (box.empty) return;
        // Rounded outwards, since added strokes can have fractional coordinates: a top of -13.5
        // extends the limit to -14.
        parsed.inkTop = std::min(parsed.inkTop, static_cast<int>(std::floor(box.y1)));
        parsed.inkBottom = std::max(parsed.inkBottom, static_cast<int>(std::ceil(box.y2)));
    };
    for (const StrokeGlyph& g : parsed.ascii) extend(g);
    for (const auto& [c, g] : parsed.extra) extend(g);
    extend(parsed.missing);
    font = std::move(parsed);
    return true;
}

}  // namespace platform
