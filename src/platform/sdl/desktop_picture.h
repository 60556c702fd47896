// The screen's palette indices turned into the window's 32-bit pixels: at a
// whole scale each screen pixel becomes a block of its colour; at any other
// size the picture is scaled sharp, each pixel a block of its colour with
// only the window pixels on the blocks' edges blending two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/desktop_geometry.h"

namespace platform {

struct Screen;

// Converts the palette indices of the whole screen into 32-bit pixels,
// each source pixel becoming scale x scale pixels. dst has pitchPixels
// 32-bit pixels per row and room for height * scale rows. palette holds the
// 16 colours in the destination's pixel format; by default egaPalette,
// which is XRGB8888.
void convertFrame(const Screen& screen, std::uint32_t* dst, int pitchPixels, int scale,
                  const std::uint32_t* palette = nullptr);

// How frames are converted: at scales 1 to 4 a byte-shuffle table look-up
// where the processor has one (SSSE3), chosen at start; else, and at other
// scales, the portable conversion. Both give the same pixels; false when
// the processor lacks the one asked for.
enum class Conversion { Portable, ByteShuffle };
bool useConversion(Conversion c);

// A rectangle of pixels, x0 .. x1-1 by y0 .. y1-1.
struct Band {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The screen pixels of band at a whole scale; dst is where the band's
// top-left pixel lands.
void convertBand(const Screen& screen, const Band& band, std::uint32_t* dst, int pitchPixels, int scale,
                 const std::uint32_t* palette);

// Rows and columns of the screen that differ from what was shown, within
// the visible part (a band of screen pixels). Nearby rows share a band, so
// a change of many short lines is sent in a few rectangles.
void changedBands(const Screen& screen, const std::vector<std::uint8_t>& shown, const Band& visible,
                  std::vector<Band>& bands);

// Sharp scaling along one axis, as a scaling that first repeats each
// screen pixel by the whole factor just above the picture's own and then
// filters that bilinearly down to the picture's size: window pixel d shows
// screen pixel source, blended with weight (of 256) with the next one.
struct SharpSample {
    int source = 0;
    int weight = 0;
    friend constexpr bool operator==(const SharpSample&, const SharpSample&) = default;
};
SharpSample sharpSample(int d, int screenSize, int pictureSize);

// Both axes of a picture's sharp scaling, worked out once for every window
// pixel; and the window pixels that each screen pixel reaches, so that a
// changed band is converted with the edges it blends into.
struct SharpScaling {
    struct Axis {
        std::vector<SharpSample> samples;  // for each window pixel of the picture
        std::vector<int> first, last;      // for each screen pixel, the window pixels showing any of it
    };
    Axis x, y;
    int screenWidth = 0, screenHeight = 0;
};
SharpScaling sharpScaling(const Letterbox& box);
// The picture's pixels (from its top-left corner) that show any of band.
Band sharpBand(const SharpScaling& scaling, const Band& band);
// Picture pixels area (from the picture's top-left corner); dst is where
// the area's top-left pixel lands.
void convertSharp(const Screen& screen, const SharpScaling& scaling, const Band& area, std::uint32_t* dst,
                  int pitchPixels, const std::uint32_t* palette);

// The whole picture of box, box.width x box.height pixels: a whole scale
// as convertFrame does, any other size sharp.
void convertPicture(const Screen& screen, const Letterbox& box, std::uint32_t* dst, int pitchPixels,
                    const std::uint32_t* palette = nullptr);
// One pixel of that picture, (wx, wy) from its top-left corner, of a screen
// given by its palette indices, box.screenWidth by box.screenHeight.
std::uint32_t picturePixel(const std::uint8_t* pixels, const Letterbox& box, int wx, int wy,
                           const std::uint32_t* palette = nullptr);

}  // namespace platform
