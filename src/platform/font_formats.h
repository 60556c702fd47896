// The two font formats compiled into the program, parsed into the forms the
// text drawing uses: a PSF1 bitmap font with its Unicode table, and Hershey
// stroke fonts (.jhf text). Also the UTF-8 decoding that every text
// measurement shares, so that widths count characters, not bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the character at pos and moves pos past it. A byte that does not
// start a valid sequence (stray continuation, overlong form, surrogate,
// truncated sequence) gives ReplacementCharacter and consumes that one byte.
char32_t nextUtf8(std::string_view text, std::size_t& pos);
std::size_t utf8Length(std::string_view text);

struct BitmapFont {
    int height = 0;                          // rows a glyph; glyphs are 8 wide
    std::vector<std::uint8_t> rows;          // glyph g at rows[g * height], bit 7 leftmost
    std::array<std::int16_t, 256> latin{};   // glyph of U+0000..U+00FF, -1 when absent
    std::vector<std::pair<char32_t, std::uint16_t>> others;  // sorted by code point
    // The rows of c's glyph, or nullptr when the font has none.
    const std::uint8_t* glyph(char32_t c) const;
};

// Parses a PSF1 file (256 or 512 glyphs, 8 wide, optional Unicode table).
bool parsePsf(std::span<const unsigned char> data, BitmapFont& font, std::string& reason);

struct StrokePoint {
    float x, y;  // font units, y downwards
};

struct StrokeGlyph {
    int left = 0, right = 0;  // margins; the advance is right - left
    std::vector<std::vector<StrokePoint>> strokes;  // polylines; one point is a dot
    int advance() const { return right - left; }
};

struct StrokeFont {
    std::array<StrokeGlyph, 95> ascii;  // ' ' to '~'
    // Characters the Hershey sets lack, built from their own strokes: é è ê ë °.
    std::vector<std::pair<char32_t, StrokeGlyph>> extra;
    StrokeGlyph missing;     // drawn for every other character
    int capTop = 0;          // top of the capitals ('H'), font units
    int baseline = 0;        // bottom of the capitals
    // The ink of every glyph lies between these: brackets and slashes reach
    // a little above the capitals, descenders below the baseline.
    int inkTop = 0, inkBottom = 0;
    int capHeight() const { return baseline - capTop; }
    int inkHeight() const { return inkBottom - inkTop; }

    // Glyphs by a dense index (ascii, then extra, then missing), so that
    // per-glyph data can be kept alongside.
    static constexpr int glyphCount = 95 + 5 + 1;
    int glyphIndex(char32_t c) const;
    const StrokeGlyph& glyphAt(int index) const;
    const StrokeGlyph& glyph(char32_t c) const { return glyphAt(glyphIndex(c)); }
};

// Parses Hershey .jhf text: one glyph per record ("NNNNNCCC" then CCC
// coordinate pairs, the first pair being the margins), records possibly
// wrapped over several lines, at least the 95 printable ASCII glyphs from
// ' '. accentWeight is the number of parallel strokes of the added accents
// (2 matches a bold face).
bool parseJhf(std::string_view data, int accentWeight, StrokeFont& font, std::string& reason);

}  // namespace platform
