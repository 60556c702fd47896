// metar-bench-window WIDTH HEIGHT RRGGBB
// The floor of the desktop program's start-up: the least an SDL2 program
// does to show its first pixels, a window of the course's size filled with
// one colour, shown until it is closed. metar-bench starts it and looks for
// that colour the way it looks for the course's credits.
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) return 64;
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
    if (width <= 0 || height <= 0) return 64;
    // Its pixels in memory, drawn into by the program, as the course's are.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("METAR bench window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    // Painted again whenever something happens to the window, as the course
    // paints its own when it is exposed.
    for (SDL_Event event;;) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
            SDL_UpdateWindowSurface(window);
        }
        if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
