/*
 * Writes the framebuffer to a PNG through libpng, using the EGA palette as the file's palette so
 * that each pixel byte goes out unchanged as a colour index. An empty screen or a file that cannot
 * be opened gives false.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless_device.h"

namespace platform {

bool writePng(const Screen& s, const std::string& path) {
    if (s.width <= 0 || s.height <= 0) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure in any later call ends in this
    // branch. The file was opened before this point and is closed by its owner on return.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    // A palette image: 16 colours, 4 bits a pixel, exactly the framebuffer.
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        // The casts keep the low 8 bits: 0xAA5500 >> 8 is 0xAA55, stored as green 0x55.
        palette[i].red = static_cast<png_byte>(egaPalette[i] >> 16);
        palette[i].green = static_cast<png_byte>(egaPalette[i] >> 8);
        palette[i].blue = static_cast<png_byte>(egaPalette[i]);
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(s.pixels.data() + static_cast<std::size_t>(y) * s.width));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace platform
