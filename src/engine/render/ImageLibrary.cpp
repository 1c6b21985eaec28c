#include "engine/render/ImageLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

BoundFunctions<ImageLibrary> Open() {
    // SDL2_image's ABI name on every 2.x release.
    SharedLibrary library("libSDL2_image-2.0.so.0");
    BoundFunctions<ImageLibrary> opened;
    ImageLibrary& f = opened.functions;
    library.Bind(f.isSVG, "IMG_isSVG");
    library.Bind(f.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
    library.Bind(f.SavePNG, "IMG_SavePNG");
    library.Bind(f.SaveJPG_RW, "IMG_SaveJPG_RW");
    opened.error = library.error();
    return opened;
}

}  // namespace

const ImageLibrary* Images(std::string& error) {
    static const BoundFunctions<ImageLibrary> opened = Open();
    return opened.Get(error);
}

}  // namespace engine
