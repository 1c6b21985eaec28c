/*
 * Turns a frame's draw list into a flat list of SDL operations and the pictures they use, and
 * replays it with plain SDL calls. Record does the mapping to output pixels, the culling and the
 * fill geometry once; Serialise and Deserialise carry the result as bytes. Program then builds its
 * textures in MakeTextures and replays the operations in Draw. Operations refer to pictures by
 * index, and the textures are kept in the same order as the pictures and operations, so those
 * lists must not be reordered or thinned out between the steps. MakeTextures has to run before
 * Draw, which indexes its results.
 */
#include "BareFrame.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Camera.h"
#include "engine/render/FillShape.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextSource.h"
#include "engine/ui/RichTextLabel.h"

namespace bare {
namespace {

using engine::DrawItem;
using engine::DrawKind;

// Channels are clamped before the cast, as a float outside a byte's range has no defined
// conversion. Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
SDL_Color ToSdl(engine::Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Builds the frame one item at a time. Items must be added in draw order, since the clip is
// recorded as a change from the item before. It keeps a reference to the view, which must outlive
// it.
class Recorder {
public:
    Recorder(const engine::RenderView& view, int outW, int outH, const std::string& labelFontPath)
        : m_view(view), m_outW(outW), m_outH(outH), m_labelFontPath(labelFontPath) {}

    void Add(const DrawItem& item) {
        // Without a camera a world position has no place on the screen. Leaving before Clip keeps
        // the skipped item from recording a clip change.
        if (item.space == engine::DrawSpace::World && !m_view.camera) return;
        Clip(item);
        const SDL_Color c = ToSdl(item.color);
        const SDL_FRect dest = RectOf(item);
        // A picture wholly off the output is left out, as the game's renderer leaves it out.
        const SDL_FRect output{-1, -1, static_cast<float>(m_outW) + 2, static_cast<float>(m_outH) + 2};
        // Clip has already run, so a culled item still leaves the recorded clip in step with
        // m_clip. The test comes before the picture is made, so a culled item adds none to the
        // frame. Empty rectangles are let through here.
        if ((item.kind == DrawKind::Sprite || item.kind == DrawKind::Text) && dest.w > 0 && dest.h > 0 &&
            !SDL_HasIntersectionF(&dest, &output))
            return;
        switch (item.kind) {
            case DrawKind::Rect:
                if (item.outline)
                    Outline(dest, c);
                else
                    Fill(item, dest, c, -1);
                Label(item, dest);
                break;
            case DrawKind::Sprite: {
                const int picture = SpritePicture(item);
                Fill(item, dest, c, picture);
                // A sprite without pixels is drawn as a plain rectangle, and its label is written
                // over it.
                if (picture < 0) Label(item, dest);
                break;
            }
            case DrawKind::Skeleton:
                // A skeleton without a mesh is shown as a crossed box with its label.
                if (item.shapes && !item.shapes->empty()) {
                    Shapes(item);
                    break;
                }
                Outline(dest, c);
                Line(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h, c);
                Line(dest.x + dest.w, dest.y, dest.x, dest.y + dest.h, c);
                Label(item, dest);
                break;
            case DrawKind::Text: {
                const int picture = TextPicture(item);
                // White leaves the texture's colours unchanged: the text colour is already in the
                // picture.
                if (picture >= 0) Copy(AtSize(dest, picture), picture, {255, 255, 255, 255});
                break;
            }
        }
    }

    Frame frame;

private:
    // Goes from the view's pixels, origin lower left, to output pixels, origin upper left. With a
    // 750 x 1334 view and a 375 x 667 output, (100, 200) becomes (50, 567). The lower bound of 1
    // avoids a division by zero for an empty view.
    SDL_FPoint Point(engine::Vector2 p, const DrawItem& item) const {
        const float sx = static_cast<float>(m_outW) / static_cast<float>(std::max(1, m_view.screenWidth));
        const float sy = static_cast<float>(m_outH) / static_cast<float>(std::max(1, m_view.screenHeight));
        if (item.space == engine::DrawSpace::World)
            p = m_view.camera->WorldToScreenPoint(engine::Vector3(p)).xy();
        return {p.x * sx, static_cast<float>(m_outH) - p.y * sy};
    }
    // Two opposite corners are mapped. As y is flipped, the upper corner has the smaller y and
    // gives the top: at half scale on a 667 high output, a 100 x 200 rectangle at the origin
    // becomes x 0, y 567, width 50, height 100.
    SDL_FRect RectOf(const DrawItem& item) const {
        const engine::Rect& r = item.rect;
        const SDL_FPoint low = Point({r.x, r.y}, item), up = Point({r.x + r.width, r.y + r.height}, item);
        return {low.x, up.y, up.x - low.x, low.y - up.y};
    }
    // A picture is copied at its own size when the rectangle rounds to it, as the game copies it.
    SDL_FRect AtSize(SDL_FRect dest, int picture) const {
        const Picture& p = frame.pictures[static_cast<std::size_t>(picture)];
        // A width of 99.6 for a 100 pixel picture becomes exactly 100. Left alone, Scaled would
        // cut it to 99 and resample the picture for nothing.
        if (std::lround(dest.w) == p.width && std::lround(dest.h) == p.height) {
            dest.w = static_cast<float>(p.width);
            dest.h = static_cast<float>(p.height);
        }
        return dest;
    }

    // Records an operation when the clip differs from the one in force, so a run of items under
    // one clip costs one operation. The state starts unclipped, which Draw matches by resetting
    // the clip first. The clip rectangle is taken in screen coordinates, even for world items.
    void Clip(const DrawItem& item) {
        const float sx = static_cast<float>(m_outW) / static_cast<float>(std::max(1, m_view.screenWidth));
        const float sy = static_cast<float>(m_outH) / static_cast<float>(std::max(1, m_view.screenHeight));
        SDL_Rect clip{};
        if (item.clipped)
            clip = {static_cast<int>(item.clip.x * sx),
                    static_cast<int>(static_cast<float>(m_outH) - (item.clip.y + item.clip.height) * sy),
                    static_cast<int>(item.clip.width * sx), static_cast<int>(item.clip.height * sy)};
        if (item.clipped == m_clipped && (!item.clipped || SDL_RectEquals(&clip, &m_clip))) return;
        m_clipped = item.clipped;
        m_clip = clip;
        Op op;
        op.kind = OpKind::Clip;
        op.clipped = item.clipped;
        op.clip = clip;
        frame.ops.push_back(std::move(op));
    }
    void Outline(SDL_FRect dest, SDL_Color c) {
        Op op;
        op.kind = OpKind::Outline;
        op.rect = dest;
        op.color = c;
        frame.ops.push_back(std::move(op));
    }
    void Line(float x0, float y0, float x1, float y1, SDL_Color c) {
        Op op;
        op.kind = OpKind::Line;
        // For a line the rectangle holds the two end points: w and h are x1 and y1, not a size.
        // Draw reads them the same way.
        op.rect = {x0, y0, x1, y1};
        op.color = c;
        frame.ops.push_back(std::move(op));
    }
    void Copy(SDL_FRect dest, int picture, SDL_Color tint) {
        Op op;
        op.kind = OpKind::Copy;
        op.rect = dest;
        op.picture = picture;
        op.color = tint;
        frame.ops.push_back(std::move(op));
    }
    // A rectangle, plain or of a picture, cut to its fill.
    void Fill(const DrawItem& item, SDL_FRect dest, SDL_Color c, int picture) {
        if (c.a == 0) return;
        if (engine::FillShape::IsFull(item.fill)) {
            if (picture >= 0) {
                Copy(AtSize(dest, picture), picture, c);
                return;
            }
            Op op;
            op.kind = OpKind::Fill;
            op.rect = dest;
            op.color = c;
            // An opaque fill needs no blending. This flag also tells MakeTextures to prepare a
            // texture for the translucent ones.
            op.blend = c.a != 255;
            frame.ops.push_back(std::move(op));
            return;
        }
        // The polygon's points are fractions of the rectangle with y upwards, so y is flipped for
        // both position and texture. In a 40 x 80 rectangle at (100, 200), the point (0.25, 0.75)
        // lands on (110, 220) and takes texture coordinates (0.25, 0.25). Fewer than three points
        // enclose no area.
        const std::vector<engine::Vector2> shape = engine::FillShape::Polygon(item.fill);
        if (shape.size() < 3) return;
        Op op;
        op.kind = OpKind::Geometry;
        op.picture = picture;
        for (engine::Vector2 p : shape)
            op.vertices.push_back({{dest.x + p.x * dest.w, dest.y + (1 - p.y) * dest.h}, c, {p.x, 1 - p.y}});
        // A fan around vertex 0: five vertices give the triangles 0 1 2, 0 2 3 and 0 3 4. This
        // suits a polygon whose whole outline is visible from its first point, as with a convex
        // one.
        for (std::size_t i = 1; i + 1 < op.vertices.size(); ++i)
            op.indices.insert(op.indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        frame.ops.push_back(std::move(op));
    }
    // Maps the origin and the ends of the two axes to output pixels, then places each mesh point
    // as a sum along those axes. This needs three projections per item instead of one per point,
    // and relies on the mapping keeping straight, even spacing across the shape.
    void Shapes(const DrawItem& item) {
        const engine::Color tint = item.color;
        if (tint.a <= 0) return;
        const SDL_FPoint o = Point(item.shapeOrigin, item);
        const SDL_FPoint x = Point(item.shapeOrigin + item.shapeAxisX, item);
        const SDL_FPoint y = Point(item.shapeOrigin + item.shapeAxisY, item);
        const SDL_FPoint ax{x.x - o.x, x.y - o.y}, ay{y.x - o.x, y.y - o.y};
        const engine::ShapeMesh& mesh = *item.shapes;
        const engine::Color* colors = mesh.ColorsOf(item.shapeSkin);
        Op op;
        op.kind = OpKind::Geometry;
        // Blending is dropped when neither the tint nor the mesh in this skin can let the
        // background through.
        op.blend = !(tint.a >= 1 && mesh.OpaqueIn(item.shapeSkin));
        for (std::size_t i = 0; i < mesh.points().size(); ++i) {
            const engine::Vector2 p = mesh.points()[i];
            const engine::Color c = colors[i];
            op.vertices.push_back({{o.x + ax.x * p.x + ay.x * p.y, o.y + ax.y * p.x + ay.y * p.y},
                                   ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}),
                                   {0, 0}});
        }
        op.indices = mesh.indices();
        frame.ops.push_back(std::move(op));
    }
    void Label(const DrawItem& item, SDL_FRect dest) {
        if (item.label.empty() || m_labelFontPath.empty()) return;
        const std::string text(item.label);
        // The size taken before the push is the index the new picture will get: with three
        // pictures recorded, a new label gets 3. Equal labels then share that picture.
        auto [found, made] = m_labels.try_emplace(text, static_cast<int>(frame.pictures.size()));
        if (made) {
            Picture picture;
            picture.text = text;
            picture.fontPath = m_labelFontPath;
            picture.fontSize = 14;
            frame.pictures.push_back(std::move(picture));
        }
        Op op;
        op.kind = OpKind::Copy;
        op.rect = dest;
        op.picture = found->second;
        // A label keeps its own size in the middle of the rectangle, so Draw measures its texture
        // and MakeTextures makes no scaled copy.
        op.centred = true;
        frame.ops.push_back(std::move(op));
    }
    // Gives the index of the sprite's picture, or -1 when it has no pixels. Pictures are shared by
    // version, so sprites with the same version are stored once.
    int SpritePicture(const DrawItem& item) {
        const engine::Sprite* sprite = item.sprite;
        if (!sprite || sprite->pixels().empty()) return -1;
        auto [found, made] =
            m_sprites.try_emplace(sprite->version(), static_cast<int>(frame.pictures.size()));
        if (made) {
            Picture picture;
            picture.width = sprite->width();
            picture.height = sprite->height();
            picture.rgba = sprite->pixels();
            const std::string svg = HALVORA_SOURCE_DIR "/assets/icons/" + sprite->name() + ".svg";
            // The pixels are recorded as well, but MakeTextures prefers the path when there is
            // one. Scaled still works from the pixels.
            if (!sprite->placeholder() && std::filesystem::exists(svg)) picture.svgPath = svg;
            frame.pictures.push_back(std::move(picture));
        }
        return found->second;
    }
    // Each text item gets a picture of its own, with no sharing. A null text also ends at the
    // cast, before its image is asked for. The runs are joined into one string with the label's
    // single colour and size, and the recorded image's width later sets where lines wrap.
    int TextPicture(const DrawItem& item) {
        const auto* label = dynamic_cast<const engine::RichTextLabel*>(item.text);
        if (!label || !label->font()) return -1;
        const engine::TextImage& image = item.text->image();
        if (image.rgba.empty()) return -1;
        Picture picture;
        picture.width = image.width;
        picture.height = image.height;
        picture.rgba = image.rgba;
        for (const auto& run : label->runs()) picture.text += run.text;
        picture.fontPath = label->font()->path();
        picture.fontSize = std::max(1, static_cast<int>(std::lround(label->shownFontSize())));
        picture.textColor = ToSdl(label->color());
        frame.pictures.push_back(std::move(picture));
        return static_cast<int>(frame.pictures.size()) - 1;
    }

    const engine::RenderView& m_view;
    int m_outW, m_outH;
    std::string m_labelFontPath;
    bool m_clipped = false;
    SDL_Rect m_clip{};
    std::unordered_map<std::uint64_t, int> m_sprites;
    std::map<std::string, int> m_labels;
};

// Everything drawn before an opaque, uncut rectangle over the whole output is painted over.
bool Covers(const DrawItem& item, const engine::RenderView& view, int outW, int outH) {
    // Each refused case could leave something below visible: an outline, a clip or a partial fill.
    if (item.kind != DrawKind::Rect || item.outline || item.clipped || !engine::FillShape::IsFull(item.fill))
        return false;
    // World rectangles are refused because the test below reads the rectangle as screen
    // coordinates. Alpha is judged after rounding to a byte, so 0.999 counts as opaque.
    if (item.space == engine::DrawSpace::World || ToSdl(item.color).a != 255) return false;
    const float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, view.screenWidth));
    const float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, view.screenHeight));
    const engine::Rect& r = item.rect;
    return r.x * sx <= 0 && r.y * sy <= 0 && (r.x + r.width) * sx >= static_cast<float>(outW) &&
           (r.y + r.height) * sy >= static_cast<float>(outH);
}

}  // namespace

// Searches backwards for the last covering item and starts there. With ten items and item 6
// covering, the loop stops at i = 7, steps back to 6 and records items 6 to 9, without a clear.
// When nothing covers, i ends at 0 and the whole list is recorded.
Frame Record(const engine::DrawList& list, const engine::RenderView& view, int outW, int outH,
             const std::string& labelFontPath) {
    Recorder recorder(view, outW, outH, labelFontPath);
    recorder.frame.background = ToSdl(view.background);
    const auto& items = list.items();
    std::size_t i = items.size();
    while (i > 0 && !Covers(items[i - 1], view, outW, outH)) --i;
    if (i > 0) {
        --i;
        recorder.frame.clear = false;
    }
    for (; i < items.size(); ++i) recorder.Add(items[i]);
    // The frame is a member, not a local, so without the move its pictures and operations would be
    // copied.
    return std::move(recorder.frame);
}

namespace {

// Plain values and their vectors and strings, in this machine's own byte order: both ends are the
// same program.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        // Raw bytes are a valid copy for trivially copyable types alone. Vectors and strings pick
        // the overloads below, which write a count first.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <class T>
    void Put(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(values.size());
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    void Put(const std::string& text) {
        Put(text.size());
        bytes.append(text);
    }
    std::string bytes;
};

// Reads in the order Writer wrote. The first failed read sets m_ok to false for good, so callers
// can make many reads and check once. It keeps a reference to the bytes, which must outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    template <class T>
    void Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        // Take has already moved m_at past the value, so its bytes begin sizeof value before it.
        // On failure the value is left as it was.
        if (Take(sizeof value)) std::memcpy(&value, m_bytes.data() + m_at - sizeof value, sizeof value);
    }
    template <class T>
    void Get(std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::size_t n = 0;
        Get(n);
        // Dividing first keeps n * sizeof(T) from overflowing and bounds the resize by the bytes
        // left: with 10 bytes and 4-byte elements, n may be at most 2.
        if (!m_ok || n > (m_bytes.size() - m_at) / sizeof(T) || !Take(n * sizeof(T))) {
            m_ok = false;
            return;
        }
        values.resize(n);
        std::memcpy(values.data(), m_bytes.data() + m_at - n * sizeof(T), n * sizeof(T));
    }
    void Get(std::string& text) {
        std::size_t n = 0;
        Get(n);
        if (!m_ok || !Take(n)) return;
        text.assign(m_bytes, m_at - n, n);
    }
    // Every byte read, and no more asked for.
    bool done() const { return m_ok && m_at == m_bytes.size(); }
    bool ok() const { return m_ok; }

private:
    // m_at never passes the end, so the subtraction cannot wrap round.
    bool Take(std::size_t n) {
        if (!m_ok || n > m_bytes.size() - m_at) return m_ok = false;
        m_at += n;
        return true;
    }
    const std::string& m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

}  // namespace

// The bytes carry no field names or tags. A field added here must be added to Deserialise at the
// same place, with the same type.
std::string Serialise(const Frame& frame) {
    Writer out;
    out.Put(frame.background);
    out.Put(frame.clear);
    out.Put(frame.pictures.size());
    for (const Picture& p : frame.pictures) {
        out.Put(p.width);
        out.Put(p.height);
        out.Put(p.rgba);
        out.Put(p.svgPath);
        out.Put(p.text);
        out.Put(p.fontPath);
        out.Put(p.fontSize);
        out.Put(p.textColor);
    }
    out.Put(frame.ops.size());
    for (const Op& op : frame.ops) {
        out.Put(op.kind);
        out.Put(op.color);
        out.Put(op.blend);
        out.Put(op.rect);
        out.Put(op.clipped);
        out.Put(op.clip);
        out.Put(op.picture);
        out.Put(op.centred);
        out.Put(op.vertices);
        out.Put(op.indices);
    }
    return std::move(out.bytes);
}

// The frame is emptied first and filled as reading goes, so after a false result it may hold a
// partly read frame. Bytes left over at the end also give false.
bool Deserialise(const std::string& bytes, Frame& frame) {
    Reader in(bytes);
    frame = Frame{};
    in.Get(frame.background);
    in.Get(frame.clear);
    std::size_t pictures = 0;
    in.Get(pictures);
    // Testing ok() each round ends the loop at the first failed read, however large the count
    // claims to be.
    for (std::size_t i = 0; in.ok() && i < pictures; ++i) {
        Picture& p = frame.pictures.emplace_back();
        in.Get(p.width);
        in.Get(p.height);
        in.Get(p.rgba);
        in.Get(p.svgPath);
        in.Get(p.text);
        in.Get(p.fontPath);
        in.Get(p.fontSize);
        in.Get(p.textColor);
    }
    std::size_t ops = 0;
    in.Get(ops);
    for (std::size_t i = 0; in.ok() && i < ops; ++i) {
        Op& op = frame.ops.emplace_back();
        in.Get(op.kind);
        in.Get(op.color);
        in.Get(op.blend);
        in.Get(op.rect);
        in.Get(op.clipped);
        in.Get(op.clip);
        in.Get(op.picture);
        in.Get(op.centred);
        in.Get(op.vertices);
        in.Get(op.indices);
    }
    return in.done();
}

// A picture copied at another size than its own, scaled once to the size it is copied at, as a
// program that loads its art at the sizes it shows it; none for one drawn at its own size.
SDL_Texture* Program::Scaled(const Op& op, const Picture& picture, Uint32 format) {
    // Cutting to whole pixels matches the floor in Draw, so the scaled copy is later drawn one to
    // one: 99.6 gives 99 in both places. On a null result Draw uses the unscaled texture.
    const int w = static_cast<int>(op.rect.w), h = static_cast<int>(op.rect.h);
    if (picture.rgba.empty() || w <= 0 || h <= 0 || (w == picture.width && h == picture.height))
        return nullptr;
    // SDL asks for a writable pointer, but this surface is just the source of the blit. It borrows
    // the pixels, so freeing it leaves the picture intact.
    auto* pixels = const_cast<std::uint8_t*>(picture.rgba.data());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width, picture.height, 32,
                                                           picture.width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    SDL_Texture* texture = nullptr;
    if (from && to) {
        // Without this the blit would blend with the blank target instead of copying alpha as it
        // is.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(from, nullptr, to, nullptr) == 0)
            texture = SDL_CreateTextureFromSurface(m_renderer, to);
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The textures belong to this program and the renderer does not, so the renderer must still exist
// here.
Program::~Program() {
    for (SDL_Texture* texture : m_textures)
        if (texture) SDL_DestroyTexture(texture);
    for (SDL_Texture* texture : m_fills)
        if (texture) SDL_DestroyTexture(texture);
}

// Pixels are uploaded in the window's byte order, where the software renderer blits fastest; text
// is set with its font, as a program that shows it first does; a translucent fill is an opaque
// picture of its colour copied with alpha modulation, the software renderer's fast blended copy.
void Program::MakeTextures() {
    Uint32 format = SDL_PIXELFORMAT_ABGR8888;
    if (SDL_Window* window = SDL_RenderGetWindow(m_renderer))
        if (const SDL_Surface* surface = SDL_GetWindowSurface(window))
            if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                surface->format->format == SDL_PIXELFORMAT_ARGB8888)
                format = SDL_PIXELFORMAT_ARGB8888;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    for (const Picture& picture : m_frame.pictures) {
        SDL_Texture* texture = nullptr;
        if (!picture.text.empty()) {
            // A reference into the map, so a font opened here is kept for the next picture with
            // the same path and size.
            TTF_Font*& font = fonts[{picture.fontPath, picture.fontSize}];
            if (!font) font = TTF_OpenFont(picture.fontPath.c_str(), picture.fontSize);
            SDL_Surface* surface =
                font ? TTF_RenderUTF8_Blended_Wrapped(font, picture.text.c_str(), picture.textColor,
                                                      static_cast<Uint32>(std::max(picture.width, 0)))
                     : nullptr;
            if (surface) {
                texture = SDL_CreateTextureFromSurface(m_renderer, surface);
                SDL_FreeSurface(surface);
            }
        } else if (!picture.svgPath.empty()) {
            std::string error;
            const engine::ImageLibrary* images = engine::Images(error);
            SDL_RWops* file = images ? SDL_RWFromFile(picture.svgPath.c_str(), "rb") : nullptr;
            SDL_Surface* surface =
                file ? images->LoadSizedSVG_RW(file, picture.width, picture.height) : nullptr;
            // The SVG loader leaves the stream open, so it is closed here whether or not loading
            // worked.
            if (file) SDL_RWclose(file);
            if (surface) {
                texture = SDL_CreateTextureFromSurface(m_renderer, surface);
                SDL_FreeSurface(surface);
            }
        } else if (!picture.rgba.empty()) {
            std::vector<std::uint8_t> pixels(picture.rgba.size());
            SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_ABGR8888, picture.rgba.data(),
                              picture.width * 4, format, pixels.data(), picture.width * 4);
            texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, picture.width,
                                        picture.height);
            if (texture) SDL_UpdateTexture(texture, nullptr, pixels.data(), picture.width * 4);
        }
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // A failed picture is pushed as null, which keeps texture indices equal to picture
        // indices. Draw skips a copy whose texture is null.
        m_textures.push_back(texture);
    }
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    for (const Op& op : m_frame.ops) {
        SDL_Texture* fill = nullptr;
        if (op.kind == OpKind::Copy && !op.centred && op.picture >= 0)
            fill = Scaled(op, m_frame.pictures[static_cast<std::size_t>(op.picture)], format);
        if (op.kind == OpKind::Fill && op.blend) {
            // Rounded up and at least 1, since a texture cannot have a zero side: a fill 0.4 wide
            // gets one pixel.
            const int w = std::max(1, static_cast<int>(std::ceil(op.rect.w)));
            const int h = std::max(1, static_cast<int>(std::ceil(op.rect.h)));
            if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {
                SDL_FillRect(surface, nullptr,
                             SDL_MapRGB(surface->format, op.color.r, op.color.g, op.color.b));
                fill = SDL_CreateTextureFromSurface(m_renderer, surface);
                SDL_FreeSurface(surface);
            }
            if (fill) {
                SDL_SetTextureBlendMode(fill, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(fill, op.color.a);
            }
        }
        // One entry per operation, null for most kinds, so that Draw can look it up by the
        // operation's index.
        m_fills.push_back(fill);
    }
}

void Program::Draw() {
    const SDL_Color bg = m_frame.background;
    // The renderer keeps the clip of the last frame drawn. It would cut the first items, which
    // have no clip operation of their own when unclipped.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_frame.clear) {
        SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(m_renderer);
    }
    for (std::size_t i = 0; i < m_frame.ops.size(); ++i) {
        const Op& op = m_frame.ops[i];
        const SDL_Color c = op.color;
        // These two settings serve fills, outlines, lines and untextured geometry. Textures use
        // their own blend mode and modulation.
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(m_renderer, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_Texture* texture = op.picture >= 0 ? m_textures[static_cast<std::size_t>(op.picture)] : nullptr;
        switch (op.kind) {
            case OpKind::Clip:
                SDL_RenderSetClipRect(m_renderer, op.clipped ? &op.clip : nullptr);
                break;
            case OpKind::Fill:
                // An opaque fill has no texture and is drawn directly, as is a translucent one
                // whose texture could not be made.
                if (m_fills[i])
                    SDL_RenderCopyF(m_renderer, m_fills[i], nullptr, &op.rect);
                else
                    SDL_RenderFillRectF(m_renderer, &op.rect);
                break;
            case OpKind::Outline:
                SDL_RenderDrawRectF(m_renderer, &op.rect);
                break;
            case OpKind::Line:
                SDL_RenderDrawLineF(m_renderer, op.rect.x, op.rect.y, op.rect.w, op.rect.h);
                break;
            case OpKind::Copy: {
                if (!texture) break;
                SDL_FRect at = op.rect;
                if (op.centred) {
                    int w = 0, h = 0;
                    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
                    // A 40 x 20 label in a 100 x 50 rectangle at the origin goes to (30, 15). A
                    // larger one sticks out equally on both sides.
                    at = {at.x + (at.w - static_cast<float>(w)) / 2,
                          at.y + (at.h - static_cast<float>(h)) / 2, static_cast<float>(w),
                          static_cast<float>(h)};
                }
                if (m_fills[i]) {
                    texture = m_fills[i];
                    // Whole pixels make the target the size of the scaled texture, so it is not
                    // resampled.
                    at = {std::floor(at.x), std::floor(at.y), std::floor(at.w), std::floor(at.h)};
                }
                // Set for each copy, because operations sharing a texture may use different tints.
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyF(m_renderer, texture, nullptr, &at);
                break;
            }
            case OpKind::Geometry:
                // The tint is already in the vertices. A modulation left by an earlier copy of
                // this texture would be multiplied in as well.
                if (texture) SDL_SetTextureColorMod(texture, 255, 255, 255);
                if (texture) SDL_SetTextureAlphaMod(texture, 255);
                SDL_RenderGeometry(m_renderer, texture, op.vertices.data(),
                                   static_cast<int>(op.vertices.size()), op.indices.data(),
                                   static_cast<int>(op.indices.size()));
                break;
        }
    }
    SDL_RenderPresent(m_renderer);
}

}  // namespace bare
