#pragma once
// Draws the frame's sorted draw list. SDL2 is one implementation (window or off-screen); tests run
// with none or with a recording one.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

// The blur a camera asks for, as its owner supplies it: the picture drawn so far (RGBA rows of
// width x height) blurred and reduced by `resolution`, at the reduced size it reports; empty
// leaves the picture as it is. The renderer scales the result back over the whole output.
using PictureBlur = std::vector<std::uint8_t> (*)(const std::vector<std::uint8_t>& rgba, int width,
                                                  int height, int resolution, int& reducedWidth,
                                                  int& reducedHeight);

// What the list is seen through: world items map through the camera (none: world items are not
// drawn), screen items from the engine screen's pixels. With a blur and a blur resolution above 0,
// the items below the canvas order sharpFrom (world items are below every canvas) are drawn, the
// picture so far is blurred, and the remaining items are drawn over it.
struct RenderView {
    const Camera* camera = nullptr;
    int screenWidth = 750;
    int screenHeight = 1334;
    Color background = Color::black();
    PictureBlur blur = nullptr;
    int blurResolution = 0;
    int sharpFrom = INT_MAX;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list, const RenderView& view) = 0;

    // Screen read-back (a share picture): RGBA rows from the top of the last rendered frame, or
    // none. A renderer that shows its frames may need SetKeepLastFrame before the frame is drawn.
    virtual std::vector<std::uint8_t> ReadPixels(int& width, int& height) const {
        width = height = 0;
        return {};
    }
    virtual void SetKeepLastFrame(bool keep) {}
    virtual bool keepLastFrame() const { return false; }
};

}  // namespace engine
