// Placeholder until the fonts land.
#include "platform/graphics.h"
#include "platform/raster.h"
namespace platform {
bool loadStrokedFont(int, std::string&) { return true; }
void outtextxy(int x, int y, std::string_view text) { recordText(text, x, y); }
void outtext(std::string_view text) { recordText(text, screen.state.penX, screen.state.penY); }
int textwidth(std::string_view text) { return 8 * static_cast<int>(text.size()); }
int textheight(std::string_view) { return 8; }
}  // namespace platform
