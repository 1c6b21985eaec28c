#pragma once
// SDL2_image, opened on first use rather than linked: it links the libraries of every picture
// format it reads, and a run that draws no picture (headless, most tests) maps none of them.
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ImageLibrary {
    decltype(&::IMG_isSVG) isSVG;
    decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW;
    decltype(&::IMG_SaveJPG_RW) SaveJPG_RW;
};

// The library's functions, opened at the first call and kept; none, with the reason in `error`,
// when it cannot be opened (every later call says the same).
const ImageLibrary* Images(std::string& error);

// What `save` writes into an SDL stream, which it closes as the library's savers do, kept in memory
// so that the caller decides how the bytes reach the disk; false when the stream cannot be made or
// `save` fails (SDL_GetError says why).
bool SaveToMemory(const std::function<int(SDL_RWops*)>& save, std::vector<std::uint8_t>& bytes);

}  // namespace engine
