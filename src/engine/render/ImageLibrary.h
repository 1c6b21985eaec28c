#pragma once
// SDL2_image, opened on first use rather than linked: it links the libraries of every picture
// format it reads, and a run that draws no picture (headless, most tests) maps none of them.
#include <SDL_image.h>

#include <string>

namespace engine {

struct ImageLibrary {
    decltype(&::IMG_isSVG) isSVG;
    decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
    decltype(&::IMG_SavePNG) SavePNG;
    decltype(&::IMG_SaveJPG_RW) SaveJPG_RW;
};

// The library's functions, opened at the first call and kept; none, with the reason in `error`,
// when it cannot be opened (every later call says the same).
const ImageLibrary* Images(std::string& error);

}  // namespace engine
