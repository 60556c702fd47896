#include "platform/sdl/desktop_picture.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The byte-shuffle conversion is chosen at run time, so the program runs on
// any x86-64 processor.
#if defined(__x86_64__) && defined(__GNUC__)
#define METAR_BYTE_SHUFFLE 1
#include <tmmintrin.h>
#else
#define METAR_BYTE_SHUFFLE 0
#endif

#include "platform/graphics.h"

namespace platform {

namespace {

// One source row into `scale` copies of each pixel. The palette is a local
// copy so the compiler knows the stores cannot change it.
template <int Scale>
void convertRow(const std::uint8_t* src, int w, std::uint32_t* out, const std::uint32_t* palette) {
    for (int x = 0; x < w; ++x) {
        const std::uint32_t c = palette[src[x] & 15];
        for (int k = 0; k < Scale; ++k) out[x * Scale + k] = c;
    }
}

void convertRowAnyScale(const std::uint8_t* src, int w, std::uint32_t* out, int scale, const std::uint32_t* palette) {
    for (int x = 0; x < w; ++x) {
        const std::uint32_t c = palette[src[x] & 15];
        std::uint32_t* p = out + static_cast<std::size_t>(x) * scale;
        for (int k = 0; k < scale; ++k) p[k] = c;
    }
}

// Copies n pixels into the window's pixels. The window system reads them
// next, from another process and mostly on another core: streaming stores
// go past this core's cache, so that no line has to be fetched for writing
// and then fetched back by the reader.
void streamPixels(std::uint32_t* dst, const std::uint32_t* src, int n) {
#if defined(__SSE2__)
    int i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i) dst[i] = src[i];
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    for (; i < n; ++i) dst[i] = src[i];
#else
    std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof *dst);
#endif
}

void convertRowScaled(const std::uint8_t* src, int n, std::uint32_t* out, int scale, const std::uint32_t* colours) {
    switch (scale) {
    case 1: convertRow<1>(src, n, out, colours); break;
    case 2: convertRow<2>(src, n, out, colours); break;
    case 3: convertRow<3>(src, n, out, colours); break;
    case 4: convertRow<4>(src, n, out, colours); break;
    default: convertRowAnyScale(src, n, out, scale, colours); break;
    }
}

// The portable conversion. A piece of a row is converted once into a
// buffer that stays in this core's cache, then streamed to each of its
// scale copies: one table look-up per source pixel, and no write reads its
// line first.
void convertRegionPortable(const Screen& s, int sx0, int sy0, int w, int sy1, std::uint32_t* dst, int pitch,
                           int scale, const std::uint32_t* colours) {
    constexpr int bufferPixels = 512;
    std::uint32_t buffer[bufferPixels];
    const int piece = std::max(bufferPixels / scale, 1);
    for (int y = sy0; y < sy1; ++y, dst += static_cast<std::ptrdiff_t>(pitch) * scale) {
        const std::uint8_t* src = s.pixels.data() + static_cast<std::size_t>(y) * s.width + sx0;
        if (scale > bufferPixels) {
            // A scale no display has: straight into the window.
            convertRowAnyScale(src, w, dst, scale, colours);
            for (int k = 1; k < scale; ++k)
                std::memcpy(dst + static_cast<std::ptrdiff_t>(k) * pitch, dst,
                            static_cast<std::size_t>(w) * scale * sizeof(std::uint32_t));
            continue;
        }
        for (int x = 0; x < w; x += piece) {
            const int n = std::min(piece, w - x);
            convertRowScaled(src + x, n, buffer, scale, colours);
            for (int k = 0; k < scale; ++k)
                streamPixels(dst + static_cast<std::ptrdiff_t>(k) * pitch + static_cast<std::ptrdiff_t>(x) * scale,
                             buffer, n * scale);
        }
    }
}

#if METAR_BYTE_SHUFFLE
// The byte-shuffle conversion, for scales 1 to 4 on processors with
// SSSE3: the 16 colours split into four tables of one byte each, so that
// one shuffle looks up a byte of 16 pixels at once; interleaved back into
// 32-bit pixels, each repeated to the scale, and stored straight into the
// window, every window row on its own.
struct Planes {
    __m128i byte[4];
};

Planes planesOf(const std::uint32_t* colours) {
    alignas(16) std::uint8_t bytes[4][16];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 4; ++k) bytes[k][i] = static_cast<std::uint8_t>(colours[i] >> (8 * k));
    Planes p;
    for (int k = 0; k < 4; ++k) p.byte[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes[k]));
    return p;
}

// The 32-bit colours of 16 source pixels, four in each register.
struct Sixteen {
    __m128i p0, p1, p2, p3;
};

__attribute__((target("ssse3"))) inline Sixteen lookUp16(const std::uint8_t* src, const Planes& p) {
    const __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), _mm_set1_epi8(15));
    const __m128i b0 = _mm_shuffle_epi8(p.byte[0], index), b1 = _mm_shuffle_epi8(p.byte[1], index);
    const __m128i b2 = _mm_shuffle_epi8(p.byte[2], index), b3 = _mm_shuffle_epi8(p.byte[3], index);
    const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
    const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
    return {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23), _mm_unpacklo_epi16(hi01, hi23),
            _mm_unpackhi_epi16(hi01, hi23)};
}

template <bool Stream>
inline void store(__m128i* at, __m128i v) {
    if constexpr (Stream) _mm_stream_si128(at, v);
    else _mm_storeu_si128(at, v);
}

// Pixels i .. of one window row, 16 source pixels a step,
// while 16 are left; returns where it stopped.
template <int Scale, bool Stream>
__attribute__((target("ssse3"))) int shuffleSteps(const std::uint8_t* src, int i, int n, std::uint32_t* dst,
                                                  const Planes& planes) {
    const Planes p = planes;  // in registers: the stores might alias a reference
    // Four pixels, each repeated Scale times.
    auto put = [](__m128i*& out, __m128i q) {
        if constexpr (Scale == 1) {
            store<Stream>(out++, q);
        } else if constexpr (Scale == 2) {
            store<Stream>(out++, _mm_unpacklo_epi32(q, q));
            store<Stream>(out++, _mm_unpackhi_epi32(q, q));
        } else if constexpr (Scale == 3) {
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(1, 0, 0, 0)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(2, 2, 1, 1)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(3, 3, 3, 2)));
        } else {
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(0, 0, 0, 0)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(1, 1, 1, 1)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(2, 2, 2, 2)));
            store<Stream>(out++, _mm_shuffle_epi32(q, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    };
    for (; i + 16 <= n; i += 16) {
        const Sixteen c = lookUp16(src + i, p);
        __m128i* out = reinterpret_cast<__m128i*>(dst + i * Scale);
        put(out, c.p0);
        put(out, c.p1);
        put(out, c.p2);
        put(out, c.p3);
    }
    return i;
}

// One window row of n source pixels. Streaming stores want 16-byte
// alignment: the first pixels go one by one until the row gets there; a
// row that never can (an odd pixel at an even scale) is stored unaligned.
template <int Scale>
void shuffleRow(const std::uint8_t* src, int n, std::uint32_t* dst, const Planes& p, const std::uint32_t* colours) {
    auto aligned = [dst](int at) { return (reinterpret_cast<std::uintptr_t>(dst + at * Scale) & 15) == 0; };
    int head = 0;
    while (head < n && head < 4 && !aligned(head)) ++head;
    const bool stream = aligned(head);
    if (!stream) head = 0;
    for (int i = 0; i < head; ++i)
        for (int k = 0; k < Scale; ++k) dst[i * Scale + k] = colours[src[i] & 15];
    const int i = stream ? shuffleSteps<Scale, true>(src, head, n, dst, p) : shuffleSteps<Scale, false>(src, head, n, dst, p);
    for (int x = i; x < n; ++x)
        for (int k = 0; k < Scale; ++k) dst[x * Scale + k] = colours[src[x] & 15];
}

void convertRegionShuffled(const Screen& s, int sx0, int sy0, int w, int sy1, std::uint32_t* dst, int pitch, int scale,
                           const std::uint32_t* colours) {
    const Planes planes = planesOf(colours);
    for (int y = sy0; y < sy1; ++y) {
        const std::uint8_t* src = s.pixels.data() + static_cast<std::size_t>(y) * s.width + sx0;
        for (int k = 0; k < scale; ++k, dst += pitch) {
            switch (scale) {
            case 1: shuffleRow<1>(src, w, dst, planes, colours); break;
            case 2: shuffleRow<2>(src, w, dst, planes, colours); break;
            case 3: shuffleRow<3>(src, w, dst, planes, colours); break;
            default: shuffleRow<4>(src, w, dst, planes, colours); break;
            }
        }
    }
}

bool byteShuffleAvailable() {
    // Asked for while static objects are made: the detection runs first.
    static const bool available = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    return available;
}
#else
bool byteShuffleAvailable() { return false; }
#endif

Conversion conversionInUse = byteShuffleAvailable() ? Conversion::ByteShuffle : Conversion::Portable;

// Rows sy0 .. sy1-1, columns sx0 .. sx1-1 of the screen; dst is where pixel
// (sx0, sy0) lands.
void convertRegion(const Screen& s, int sx0, int sy0, int sx1, int sy1, std::uint32_t* dst, int pitch, int scale,
                   const std::uint32_t* palette) {
    const int w = sx1 - sx0;
    if (w <= 0 || sy1 <= sy0) return;
    std::uint32_t colours[16];
    std::memcpy(colours, palette, sizeof colours);
#if METAR_BYTE_SHUFFLE
    if (conversionInUse == Conversion::ByteShuffle && scale <= 4)
        convertRegionShuffled(s, sx0, sy0, w, sy1, dst, pitch, scale, colours);
    else
#endif
        convertRegionPortable(s, sx0, sy0, w, sy1, dst, pitch, scale, colours);
#if defined(__SSE2__)
    _mm_sfence();  // the streamed pixels are in memory before the window system is told
#endif
}

}  // namespace

void changedBands(const Screen& s, const std::vector<std::uint8_t>& shown, const Band& visible,
                  std::vector<Band>& bands) {
    const int vx0 = visible.x0, vy0 = visible.y0, vx1 = visible.x1, vy1 = visible.y1;
    constexpr int mergeGap = 8;
    constexpr std::size_t maxBands = 32;
    if (vx1 <= vx0 || vy1 <= vy0) return;
    for (int y = vy0; y < vy1; ++y) {
        const std::uint8_t* now = s.pixels.data() + static_cast<std::size_t>(y) * s.width;
        const std::uint8_t* was = shown.data() + static_cast<std::size_t>(y) * s.width;
        if (std::memcmp(now + vx0, was + vx0, static_cast<std::size_t>(vx1 - vx0)) == 0) continue;
        int x0 = vx0, x1 = vx1;
        while (now[x0] == was[x0]) ++x0;
        while (now[x1 - 1] == was[x1 - 1]) --x1;
        if (!bands.empty() && y - bands.back().y1 <= mergeGap) {
            Band& b = bands.back();
            b.y1 = y + 1;
            b.x0 = std::min(b.x0, x0);
            b.x1 = std::max(b.x1, x1);
        } else {
            bands.push_back(Band{x0, y, x1, y + 1});
        }
    }
    if (bands.size() > maxBands) {
        Band all = bands.front();
        for (const Band& b : bands) {
            all.x0 = std::min(all.x0, b.x0);
            all.x1 = std::max(all.x1, b.x1);
        }
        all.y1 = bands.back().y1;
        bands.assign(1, all);
    }
}

bool useConversion(Conversion c) {
    if (c == Conversion::ByteShuffle && !byteShuffleAvailable()) return false;
    conversionInUse = c;
    return true;
}

void convertFrame(const Screen& screen, std::uint32_t* dst, int pitchPixels, int scale, const std::uint32_t* palette) {
    convertRegion(screen, 0, 0, screen.width, screen.height, dst, pitchPixels, std::max(scale, 1),
                  palette ? palette : egaPalette);
}

void convertBand(const Screen& screen, const Band& band, std::uint32_t* dst, int pitchPixels, int scale,
                 const std::uint32_t* palette) {
    convertRegion(screen, band.x0, band.y0, band.x1, band.y1, dst, pitchPixels, scale, palette);
}

namespace {

int floorDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// Each byte of a and b mixed, weight of 256 on b: the four bytes of a pixel
// in two pairs, so that any order of the colour bytes blends alike.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t even = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
    const std::uint32_t odd = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight;
    return (even & 0x00FF00FFu) | (odd & 0xFF00FF00u);
}

// The columns of an area as one screen row is scaled across them: the
// screen pixel each shows, then the few that straddle an edge blended.
struct Columns {
    std::vector<int> source;
    struct Blend {
        int at, source, weight;
    };
    std::vector<Blend> blends;
};

Columns columnsOf(const SharpSample* xs, int n) {
    Columns c;
    c.source.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        c.source[static_cast<std::size_t>(i)] = xs[i].source;
        if (xs[i].weight) c.blends.push_back({i, xs[i].source, xs[i].weight});
    }
    return c;
}

void sharpRow(const std::uint8_t* src, const Columns& columns, std::uint32_t* out, const std::uint32_t* colours) {
    const int n = static_cast<int>(columns.source.size());
    const int* source = columns.source.data();
    for (int i = 0; i < n; ++i) out[i] = colours[src[source[i]] & 15];
    for (const Columns::Blend& b : columns.blends)
        out[b.at] = blend(out[b.at], colours[src[b.source + 1] & 15], static_cast<std::uint32_t>(b.weight));
}

// Two rows mixed, weight of 256 on the lower, into the window.
void blendRows(const std::uint32_t* upper, const std::uint32_t* lower, int n, std::uint32_t* out, int weight) {
    int i = 0;
#if defined(__SSE2__)
    // Eight bytes at a time as 16-bit lanes: byte times weight fits.
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight)), keep = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w)),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w)),
                                          8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = blend(upper[i], lower[i], static_cast<std::uint32_t>(weight));
}

}  // namespace

SharpSample sharpSample(int d, int screenSize, int pictureSize) {
    const int factor = std::max(1, (pictureSize + screenSize - 1) / screenSize);
    const long long repeated = 1LL * factor * screenSize;
    // The centre of window pixel d, among the repeated pixels, less half a
    // pixel: the repeated pixel at or before it and how far past it.
    const long long n = (2LL * d + 1) * repeated - pictureSize, denominator = 2LL * pictureSize;
    const long long before = floorDiv(n, denominator);
    if (before < 0) return {0, 0};
    if (before + 1 >= repeated) return {screenSize - 1, 0};
    const int a = static_cast<int>(before / factor), b = static_cast<int>((before + 1) / factor);
    if (a == b) return {a, 0};
    const long long past = n - before * denominator;
    const int weight = static_cast<int>((512 * past + denominator) / (2 * denominator));
    if (weight == 0) return {a, 0};
    if (weight == 256) return {b, 0};
    return {a, weight};
}

namespace {

SharpScaling::Axis sharpAxis(int screenSize, int pictureSize) {
    SharpScaling::Axis axis;
    axis.samples.resize(static_cast<std::size_t>(pictureSize));
    axis.first.assign(static_cast<std::size_t>(screenSize), pictureSize);
    axis.last.assign(static_cast<std::size_t>(screenSize), -1);
    for (int d = 0; d < pictureSize; ++d) {
        const SharpSample s = sharpSample(d, screenSize, pictureSize);
        axis.samples[static_cast<std::size_t>(d)] = s;
        for (int k = s.source; k <= s.source + (s.weight > 0); ++k) {
            axis.first[static_cast<std::size_t>(k)] = std::min(axis.first[static_cast<std::size_t>(k)], d);
            axis.last[static_cast<std::size_t>(k)] = std::max(axis.last[static_cast<std::size_t>(k)], d);
        }
    }
    return axis;
}

}  // namespace

SharpScaling sharpScaling(const Letterbox& box) {
    SharpScaling s;
    s.x = sharpAxis(box.screenWidth, box.width);
    s.y = sharpAxis(box.screenHeight, box.height);
    s.screenWidth = box.screenWidth;
    s.screenHeight = box.screenHeight;
    return s;
}

Band sharpBand(const SharpScaling& scaling, const Band& band) {
    auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    return Band{at(scaling.x.first, band.x0), at(scaling.y.first, band.y0), at(scaling.x.last, band.x1 - 1) + 1,
                at(scaling.y.last, band.y1 - 1) + 1};
}

void convertSharp(const Screen& screen, const SharpScaling& scaling, const Band& area, std::uint32_t* dst,
                  int pitchPixels, const std::uint32_t* palette) {
    const int n = area.x1 - area.x0;
    if (n <= 0 || area.y1 <= area.y0) return;
    std::uint32_t colours[16];
    std::memcpy(colours, palette, sizeof colours);
    const Columns columns = columnsOf(scaling.x.samples.data() + area.x0, n);
    // Each screen row the area needs, scaled across once; the rows go down,
    // so of two rows kept the upper one is the one to give up.
    std::vector<std::uint32_t> rows[2] = {std::vector<std::uint32_t>(static_cast<std::size_t>(n)),
                                          std::vector<std::uint32_t>(static_cast<std::size_t>(n))};
    int kept[2] = {-1, -1};
    auto row = [&](int y) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (kept[k] == y) return rows[k].data();
        const int k = kept[0] < kept[1] ? 0 : 1;
        kept[k] = y;
        sharpRow(screen.pixels.data() + static_cast<std::size_t>(y) * screen.width, columns, rows[k].data(), colours);
        return rows[k].data();
    };
    for (int wy = area.y0; wy < area.y1; ++wy, dst += pitchPixels) {
        const SharpSample s = scaling.y.samples[static_cast<std::size_t>(wy)];
        const std::uint32_t* upper = row(s.source);
        if (s.weight == 0) {
            streamPixels(dst, upper, n);
            continue;
        }
        const std::uint32_t* lower = row(s.source + 1);
        upper = row(s.source);
        blendRows(upper, lower, n, dst, s.weight);
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void convertPicture(const Screen& screen, const Letterbox& box, std::uint32_t* dst, int pitchPixels,
                    const std::uint32_t* palette) {
    if (!palette) palette = egaPalette;
    if (box.scale > 0) {
        convertFrame(screen, dst, pitchPixels, box.scale, palette);
        return;
    }
    convertSharp(screen, sharpScaling(box), Band{0, 0, box.width, box.height}, dst, pitchPixels, palette);
}

std::uint32_t picturePixel(const std::uint8_t* pixels, const Letterbox& box, int wx, int wy,
                           const std::uint32_t* palette) {
    if (!palette) palette = egaPalette;
    const int w = box.screenWidth;
    auto colour = [&](int x, int y) { return palette[pixels[static_cast<std::size_t>(y) * w + x] & 15]; };
    if (box.scale > 0) return colour(wx / box.scale, wy / box.scale);
    const SharpSample sx = sharpSample(wx, box.screenWidth, box.width);
    const SharpSample sy = sharpSample(wy, box.screenHeight, box.height);
    auto across = [&](int y) {
        const std::uint32_t c = colour(sx.source, y);
        return sx.weight ? blend(c, colour(sx.source + 1, y), static_cast<std::uint32_t>(sx.weight)) : c;
    };
    const std::uint32_t upper = across(sy.source);
    return sy.weight ? blend(upper, across(sy.source + 1), static_cast<std::uint32_t>(sy.weight)) : upper;
}

}  // namespace platform
