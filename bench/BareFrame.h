#pragma once
// The floor of a drawn frame: what one frame of the game put on the screen (its fills, outlines,
// shapes, picture and text copies, clips), taken from its sorted draw list, drawn again as a bare
// SDL2 program draws it: pictures made into textures once (text set with SDL2_ttf), then each frame
// a clear and one plain SDL call an item, with no layout, sorting or caching of its own. What an
// opaque cover over the whole output hides, and a picture wholly off the output, are left out, as the
// game's renderer leaves them out.
// Pictures drawn at another size are scaled once to it.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"

namespace bare {

// A picture a copy draws: its pixels (sprites) or its text, set when the textures are made. A sprite
// the game reads from an SVG file names it: the texture is made from the file, read then at the
// sprite's size, as the game reads it on the frame it first draws it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string svgPath;
    std::string text;
    std::string fontPath;
    int fontSize = 0;
    SDL_Color textColor{255, 255, 255, 255};
};

enum class OpKind : std::uint8_t { Clip, Fill, Outline, Line, Copy, Geometry };

struct Op {
    OpKind kind = OpKind::Fill;
    SDL_Color color{255, 255, 255, 255};
    bool blend = true;
    SDL_FRect rect{};
    // Clip: the clip, or none.
    bool clipped = false;
    SDL_Rect clip{};
    // Copy and Geometry: the picture, or -1; a centred copy sits at its own size in the middle of
    // the rectangle (a placeholder's name).
    int picture = -1;
    bool centred = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct Frame {
    SDL_Color background{0, 0, 0, 255};
    bool clear = true;
    std::vector<Picture> pictures;
    std::vector<Op> ops;
};

// The frame of `list` seen through `view` on an output of outW x outH; `labelFontPath` sets the
// names placeholders carry (none: left out, as the game leaves them out without a font).
Frame Record(const engine::DrawList& list, const engine::RenderView& view, int outW, int outH,
             const std::string& labelFontPath);

// A frame as bytes, to hand it from the process that recorded it to one that never ran the game;
// false when the bytes are not a whole frame.
std::string Serialise(const Frame& frame);
bool Deserialise(const std::string& bytes, Frame& frame);

// The bare program on an SDL renderer: MakeTextures once (text set then), then Draw each frame.
class Program {
public:
    Program(SDL_Renderer* renderer, const Frame& frame) : m_renderer(renderer), m_frame(frame) {}
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    void MakeTextures();
    void Draw();

private:
    SDL_Renderer* m_renderer;
    const Frame& m_frame;
    std::vector<SDL_Texture*> m_textures;
    SDL_Texture* Scaled(const Op& op, const Picture& picture, Uint32 format);

    // By op: a translucent fill's picture, or a picture scaled to the size it is copied at.
    std::vector<SDL_Texture*> m_fills;
};

}  // namespace bare
