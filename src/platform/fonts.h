// Font data compiled into the program (see cmake/EmbedFonts.cmake).
#pragma once

namespace platform {
extern const unsigned char fontDataDefault[];
extern const unsigned fontDataDefaultSize;
extern const unsigned char fontDataTriplex[];
extern const unsigned fontDataTriplexSize;
extern const unsigned char fontDataSmall[];
extern const unsigned fontDataSmallSize;
extern const unsigned char fontDataSansSerif[];
extern const unsigned fontDataSansSerifSize;
}  // namespace platform
