// The floor the game's start-up is measured against (scripts/bench-game): a bare SDL2 program that
// starts SDL and SDL2_ttf, opens the game's Latin font and measures one line of text, then quits.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "start floor: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(path, 28);
    if (font == nullptr) {
        std::fprintf(stderr, "start floor: cannot open %s (%s)\n", path, TTF_GetError());
        return 1;
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "0123456789", &w, &h);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return w > 0 && h > 0 ? 0 : 1;
}
