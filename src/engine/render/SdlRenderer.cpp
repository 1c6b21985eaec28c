#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/render/FillShape.h"
#include "engine/render/Font.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/NoArt.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextSource.h"

namespace engine {
namespace {

constexpr int kLabelSize = 14;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The output rectangle an item covers.
// A point of the item's space in output pixels: engine screen pixels (origin lower left), or world
// units through the view's camera, to output pixels (origin upper left).
SDL_FPoint OutputPoint(Vector2 p, const DrawItem& item, const RenderView& view, int outW, int outH) {
    const float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, view.screenWidth));
    const float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, view.screenHeight));
    if (item.space == DrawSpace::World) p = view.camera->WorldToScreenPoint(Vector3(p)).xy();
    return SDL_FPoint{p.x * sx, static_cast<float>(outH) - p.y * sy};
}

SDL_FRect OutputRect(const DrawItem& item, const RenderView& view, int outW, int outH) {
    const Rect& r = item.rect;
    const SDL_FPoint lowLeft = OutputPoint({r.x, r.y}, item, view, outW, outH);
    const SDL_FPoint upRight = OutputPoint({r.x + r.width, r.y + r.height}, item, view, outW, outH);
    return {lowLeft.x, upRight.y, upRight.x - lowLeft.x, lowLeft.y - upRight.y};
}

// A fill rectangle in whole pixels, cut as SDL's software renderer cuts it.
SDL_Rect FillPixels(const SDL_FRect& dest) {
    return {static_cast<int>(dest.x), static_cast<int>(dest.y), std::max(static_cast<int>(dest.w), 1),
            std::max(static_cast<int>(dest.h), 1)};
}

// A texture whose destination rounds to its own size is drawn at that size: a plain copy, where
// a rectangle a fraction short of it would be scaled down by a pixel.
SDL_FRect AtTextureSize(SDL_FRect dest, int w, int h) {
    if (std::lround(dest.w) == w && std::lround(dest.h) == h) {
        dest.w = static_cast<float>(w);
        dest.h = static_cast<float>(h);
    }
    return dest;
}

// A picture wholly off the output shows nothing: it need not be painted, read or made into a texture
// (a panel parked below the screen would be, on the first frame). A pixel of slack for rounding.
bool OffOutput(const SDL_FRect& dest, int outW, int outH) {
    const SDL_FRect output{-1, -1, static_cast<float>(outW) + 2, static_cast<float>(outH) + 2};
    return dest.w > 0 && dest.h > 0 && !SDL_HasIntersectionF(&dest, &output);
}

// Everything drawn before an opaque, uncut rectangle over the whole output is painted over.
bool CoversOutput(const DrawItem& item, const RenderView& view, int outW, int outH) {
    if (item.kind != DrawKind::Rect || item.outline || item.clipped || !FillShape::IsFull(item.fill))
        return false;
    if (item.space == DrawSpace::World && !view.camera) return false;
    if (ToSdl(item.color).a != 255) return false;
    const SDL_Rect r = FillPixels(OutputRect(item, view, outW, outH));
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= outW && r.y + r.h >= outH;
}

// `count` pixels from one byte order to the other; the two never overlap, so the loop is vectorised.
void SwapRedAndBlue(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Uint32 v = 0;
        std::memcpy(&v, from + i * 4, 4);
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(to + i * 4, &v, 4);
    }
}

// RGBA rows as a texture of `format`, converted once here when that is another byte order.
SDL_Texture* TextureFromRgba(SDL_Renderer* renderer, Uint32 format, int w, int h, const std::uint8_t* rgba) {
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        // Red and blue trade places, written straight into the texture's own pixels: a plain loop
        // the compiler vectorises, where SDL's conversion unpacks and packs each pixel.
        SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) return nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        const std::size_t width = static_cast<std::size_t>(w);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* from = rgba + static_cast<std::size_t>(y) * width * 4;
            auto* to = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
            SwapRedAndBlue(from, to, width);
        }
        SDL_UnlockTexture(texture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    if (format == SDL_PIXELFORMAT_ABGR8888) {
        SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    } else {
        std::vector<std::uint8_t> converted(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, rgba, w * 4, format, converted.data(), w * 4);
        SDL_UpdateTexture(texture, nullptr, converted.data(), w * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Where each channel of a 32-bit pixel of `format` lies in memory, little-endian (-1: none).
struct ByteOrder {
    int r, g, b, a;
    explicit ByteOrder(const SDL_PixelFormat& format)
        : r(format.Rshift / 8),
          g(format.Gshift / 8),
          b(format.Bshift / 8),
          a(format.Amask ? format.Ashift / 8 : -1) {}
    bool rgba() const { return r == 0 && g == 1 && b == 2 && a == 3; }
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Opened now rather than inside the first frame, which rasterises the icons it shows.
    std::string error;
    Images(error);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // The software renderer blits fastest between pixels of one byte order.
    if (const SDL_Surface* window = WindowSurface())
        if (window->format->format == SDL_PIXELFORMAT_RGB888 ||
            window->format->format == SDL_PIXELFORMAT_ARGB8888)
            m_textureFormat = SDL_PIXELFORMAT_ARGB8888;
}

SDL_Surface* SdlRenderer::WindowSurface() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    if (!window) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return nullptr;
    // Eight bits a channel, each in a byte of its own (ByteOrder).
    const SDL_PixelFormat& f = *surface->format;
    const bool bytes = f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
                       f.Rshift % 8 == 0 && f.Gshift % 8 == 0 && f.Bshift % 8 == 0 &&
                       (!f.Amask || (f.Aloss == 0 && f.Ashift % 8 == 0));
    return bytes ? surface : nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    ENGINE_FAIL_RETURN(!surface, nullptr, "off-screen surface: ", SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("off-screen renderer: ", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto result = std::make_unique<SdlRenderer>(renderer);
    result->m_surface = surface;
    return result;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : m_sprites)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : m_texts) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : m_labels) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : m_scaled) SDL_DestroyTexture(cached.texture);
    if (m_blurTexture) SDL_DestroyTexture(m_blurTexture);
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_lastFrame) SDL_FreeSurface(m_lastFrame);
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

void SdlRenderer::Render(const DrawList& list, const RenderView& view) {
    const SDL_Color bg = ToSdl(view.background);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    m_target = m_surface ? m_surface : WindowSurface();
    const std::vector<DrawItem>& items = list.items();
    // Drawing starts at the last item that paints over the whole output; the clear, and a blur
    // of a picture painted over, are left out with what is below it.
    std::size_t i = items.size();
    while (i > 0 && !CoversOutput(items[i - 1], view, outW, outH)) --i;
    const bool covered = i > 0;
    if (covered)
        --i;
    else
        SDL_RenderClear(m_renderer);
    auto drawUntil = [&](auto stop) {
        for (; i < items.size() && !stop(items[i]); ++i)
            if (items[i].space == DrawSpace::Screen || view.camera) DrawItemNow(items[i], view, outW, outH);
    };
    if (view.blur && view.blurResolution > 0 && (!covered || items[i].canvasOrder < view.sharpFrom)) {
        // The list is sorted by canvas order first, so what is blurred is a prefix of it.
        drawUntil([&](const DrawItem& item) { return item.canvasOrder >= view.sharpFrom; });
        BlurPictureSoFar(view.blur, view.blurResolution, outW, outH);
    }
    drawUntil([](const DrawItem&) { return false; });
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    EvictUnused();
    if (m_keepLastFrame && !m_surface) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        if (m_lastFrame && (m_lastFrame->w != w || m_lastFrame->h != h)) {
            SDL_FreeSurface(m_lastFrame);
            m_lastFrame = nullptr;
        }
        if (!m_lastFrame) m_lastFrame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (m_lastFrame)
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, m_lastFrame->pixels,
                                 m_lastFrame->pitch);
    }
    SDL_RenderPresent(m_renderer);
}

void SdlRenderer::DrawItemNow(const DrawItem& item, const RenderView& view, int outW, int outH) {
    const float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, view.screenWidth));
    const float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, view.screenHeight));
    const SDL_FRect dest = OutputRect(item, view, outW, outH);
    // The clip is set only when it changes: each change ends the renderer's batch.
    SDL_Rect clip{};
    if (item.clipped)
        clip = {static_cast<int>(item.clip.x * sx),
                static_cast<int>(static_cast<float>(outH) - (item.clip.y + item.clip.height) * sy),
                static_cast<int>(item.clip.width * sx), static_cast<int>(item.clip.height * sy)};
    if (item.clipped != m_clipped || (item.clipped && !SDL_RectEquals(&clip, &m_clip))) {
        SDL_RenderSetClipRect(m_renderer, item.clipped ? &clip : nullptr);
        m_clipped = item.clipped;
        m_clip = clip;
    }
    const SDL_Color c = ToSdl(item.color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);

    // A textured or plain rectangle, cut to the fill.
    auto fillRect = [&](SDL_Texture* texture, int w, int h) {
        // Nothing shows, and the software renderer would still blend every pixel.
        if (c.a == 0) return;
        if (FillShape::IsFull(item.fill)) {
            if (texture) {
                const SDL_FRect at = AtTextureSize(dest, w, h);
                SDL_RenderCopyF(m_renderer, texture, nullptr, &at);
            } else if (c.a == 255) {
                // Blending an opaque colour gives the colour itself; without it the fill is a plain copy.
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(m_renderer, &dest);
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            } else if (!BlendFillOnSurface(FillPixels(dest), c)) {
                SDL_RenderFillRectF(m_renderer, &dest);
            }
            return;
        }
        const std::vector<Vector2> shape = FillShape::Polygon(item.fill);
        if (shape.size() < 3) return;
        // The vertices carry the tint, so the texture's own is left out.
        if (texture) SDL_SetTextureColorMod(texture, 255, 255, 255);
        if (texture) SDL_SetTextureAlphaMod(texture, 255);
        std::vector<SDL_Vertex> vertices;
        for (Vector2 p : shape)
            vertices.push_back({{dest.x + p.x * dest.w, dest.y + (1 - p.y) * dest.h}, c, {p.x, 1 - p.y}});
        std::vector<int> indices;
        // A quad is a fan too: both shapes are convex from their first point.
        for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    };
    auto drawLabel = [&]() {
        if (item.label.empty()) return;
        int w = 0, h = 0;
        if (SDL_Texture* texture = LabelTexture(std::string(item.label), w, h)) {
            const SDL_FRect at{dest.x + (dest.w - static_cast<float>(w)) / 2,
                               dest.y + (dest.h - static_cast<float>(h)) / 2, static_cast<float>(w),
                               static_cast<float>(h)};
            SDL_RenderCopyF(m_renderer, texture, nullptr, &at);
        }
    };

    switch (item.kind) {
        case DrawKind::Rect:
            if (item.outline)
                SDL_RenderDrawRectF(m_renderer, &dest);
            else
                fillRect(nullptr, 0, 0);
            // A named box stands in for something's picture.
            if (!item.label.empty()) NoArt::Report(item.label);
            drawLabel();
            break;
        case DrawKind::Sprite: {
            if (OffOutput(dest, outW, outH)) {
                if (item.sprite && item.sprite->placeholder()) NoArt::Report(item.sprite->name());
                break;
            }
            CachedTexture* source = SpriteSource(item);
            const int w = item.sprite ? item.sprite->width() : 0, h = item.sprite ? item.sprite->height() : 0;
            if (item.sprite && item.sprite->placeholder())
                NoArt::Report(item.sprite->name());
            else if (!source && !item.label.empty())
                NoArt::Report(item.label);
            // Nothing shows; a picture drawn only scaled by blending never needs a texture.
            if (source && c.a == 0) break;
            if (source && FillShape::IsFull(item.fill) &&
                DrawScaledSprite(item, *source, AtTextureSize(dest, w, h), c))
                break;
            SDL_Texture* texture = source ? SpriteTexture(*source, *item.sprite) : nullptr;
            if (texture) SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            if (texture) SDL_SetTextureAlphaMod(texture, c.a);
            fillRect(texture, w, h);
            if (!texture) drawLabel();
            break;
        }
        case DrawKind::Skeleton:
            if (item.shapes && !item.shapes->empty()) {
                const SDL_FPoint o = OutputPoint(item.shapeOrigin, item, view, outW, outH);
                const SDL_FPoint x = OutputPoint(item.shapeOrigin + item.shapeAxisX, item, view, outW, outH);
                const SDL_FPoint y = OutputPoint(item.shapeOrigin + item.shapeAxisY, item, view, outW, outH);
                DrawShapes(item, o, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y});
                break;
            }
            NoArt::Report(item.label);
            SDL_RenderDrawRectF(m_renderer, &dest);
            SDL_RenderDrawLineF(m_renderer, dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
            SDL_RenderDrawLineF(m_renderer, dest.x + dest.w, dest.y, dest.x, dest.y + dest.h);
            drawLabel();
            break;
        case DrawKind::Text: {
            // A label scrolled out of its view is not rasterised: a long list would build the text
            // of every row on its first frame. A pixel of slack for rounding to the texture.
            const SDL_FRect area{dest.x - 1, dest.y - 1, dest.w + 2, dest.h + 2};
            const SDL_FRect shown{static_cast<float>(clip.x), static_cast<float>(clip.y),
                                  static_cast<float>(clip.w), static_cast<float>(clip.h)};
            if ((item.clipped && !SDL_HasIntersectionF(&area, &shown)) || OffOutput(dest, outW, outH)) break;
            int w = 0, h = 0;
            // The label's colour, alpha included, is in its pixels already.
            if (SDL_Texture* texture = TextTexture(item, w, h)) {
                const SDL_FRect at = AtTextureSize(dest, w, h);
                SDL_RenderCopyF(m_renderer, texture, nullptr, &at);
            }
            break;
        }
    }
}

// SDL's software renderer blends a translucent fill one pixel at a time through its general path,
// milliseconds for a cover over the whole output. Into a surface whose pixels can be written (the
// off-screen one, a software-rendered window's) the fill is blended here, with the same arithmetic
// (the colour premultiplied, then c = c * (255 - a) / 255 + premultiplied, alpha likewise), so the
// picture is the same.
bool SdlRenderer::BlendFillOnSurface(SDL_Rect rect, SDL_Color c) {
    if (!m_target) return false;
    SDL_Rect bounds{0, 0, m_target->w, m_target->h};
    if (m_clipped && !SDL_IntersectRect(&bounds, &m_clip, &bounds)) return true;
    if (!SDL_IntersectRect(&rect, &bounds, &rect)) return true;
    // What is queued lands first.
    SDL_RenderFlush(m_renderer);
    // Sixteen bytes (four pixels) at a time in 16-bit steps, which the compiler turns into vector
    // code; v / 255 is (v + 1 + (v >> 8)) >> 8 for every product of two bytes.
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - c.a);
    const Uint32 pixel =
        SDL_MapRGBA(m_target->format, static_cast<Uint8>(c.r * c.a / 255),
                    static_cast<Uint8>(c.g * c.a / 255), static_cast<Uint8>(c.b * c.a / 255), c.a);
    std::uint8_t premultiplied[4];
    std::memcpy(premultiplied, &pixel, 4);
    std::uint8_t add[16];
    for (int k = 0; k < 16; ++k) add[k] = premultiplied[k % 4];
    auto blend = [keep](std::uint8_t byte, std::uint8_t plus) {
        const auto v = static_cast<std::uint16_t>(byte * keep);
        return static_cast<std::uint8_t>(((v + 1 + (v >> 8)) >> 8) + plus);
    };
    auto* pixels = static_cast<std::uint8_t*>(m_target->pixels);
    const int rowBytes = rect.w * 4;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * m_target->pitch + rect.x * 4;
        int j = 0;
        for (; j + 16 <= rowBytes; j += 16)
            for (int k = 0; k < 16; ++k) p[j + k] = blend(p[j + k], add[k]);
        for (; j < rowBytes; ++j) p[j] = blend(p[j], add[j % 4]);
    }
    return true;
}

// The mesh in one geometry call: its points mapped by the item's placement (already through the
// camera: output = o + x * axisX + y * axisY), its colours of the item's skin times the tint.
void SdlRenderer::DrawShapes(const DrawItem& item, SDL_FPoint o, SDL_FPoint axisX, SDL_FPoint axisY) {
    const Color tint = item.color;
    if (tint.a <= 0) return;
    const ShapeMesh& mesh = *item.shapes;
    const std::vector<Vector2>& points = mesh.points();
    const Color* colors = mesh.ColorsOf(item.shapeSkin);
    m_shapeVertices.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = points[i];
        const Color c = colors[i];
        m_shapeVertices[i] = {{o.x + axisX.x * p.x + axisY.x * p.y, o.y + axisX.y * p.x + axisY.y * p.y},
                              ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}),
                              {0, 0}};
    }
    // Opaque triangles overwrite what is below: a plain copy is cheaper than blending.
    const bool opaque = tint.a >= 1 && mesh.OpaqueIn(item.shapeSkin);
    if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_renderer, nullptr, m_shapeVertices.data(), static_cast<int>(m_shapeVertices.size()),
                       mesh.indices().data(), static_cast<int>(mesh.indices().size()));
    if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// The picture drawn so far, read back, blurred at the reduced size and scaled back over the whole
// output with linear filtering (the last step of the blur).
void SdlRenderer::BlurPictureSoFar(PictureBlur blur, int resolution, int outW, int outH) {
    if (outW <= 0 || outH <= 0) return;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    m_blurPicture.resize(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH) * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, m_blurPicture.data(), outW * 4) !=
        0) {
        Log::Error("blur: the frame cannot be read back: ", SDL_GetError());
        return;
    }
    int rw = 0, rh = 0;
    const std::vector<std::uint8_t> reduced = blur(m_blurPicture, outW, outH, resolution, rw, rh);
    if (reduced.empty()) return;
    if (!m_blurTexture || m_blurWidth != rw || m_blurHeight != rh) {
        if (m_blurTexture) SDL_DestroyTexture(m_blurTexture);
        m_blurTexture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, rw, rh);
        m_blurWidth = rw;
        m_blurHeight = rh;
        ENGINE_FAIL_RETURN(!m_blurTexture, , "blur texture: ", SDL_GetError());
        SDL_SetTextureBlendMode(m_blurTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_blurTexture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(m_blurTexture, nullptr, reduced.data(), rw * 4);
    SDL_RenderCopy(m_renderer, m_blurTexture, nullptr, nullptr);
}

// A sprite with pixels is kept by the version of its pixels; one without draws as its placeholder
// rect.
SdlRenderer::CachedTexture* SdlRenderer::SpriteSource(const DrawItem& item) {
    const Sprite* sprite = item.sprite;
    if (!sprite) return nullptr;
    if (const auto found = m_sprites.find(sprite->version()); found != m_sprites.end()) {
        found->second.frame = m_frame;
        return &found->second;
    }
    const int w = sprite->width(), h = sprite->height();
    const auto& pixels = sprite->pixels();
    if (pixels.empty() || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return nullptr;
    CachedTexture& cached = m_sprites[sprite->version()];
    cached.width = w;
    cached.height = h;
    cached.frame = m_frame;
    return &cached;
}

// Made when the sprite is first copied from: one only ever drawn scaled is blended from its pixels.
SDL_Texture* SdlRenderer::SpriteTexture(CachedTexture& source, const Sprite& sprite) {
    if (source.texture) return source.texture;
    SDL_Texture* texture =
        TextureFromRgba(m_renderer, m_textureFormat, source.width, source.height, sprite.pixels().data());
    if (!texture) return nullptr;
    sprite.ReleasePixels();
    return Keep(source, texture, source.width, source.height);
}

// SDL's software renderer scales a blended sprite pixel by pixel with a division per channel, many
// times the cost of a plain blit. A sprite whose pixels are each opaque or clear, untinted, at a
// size it keeps from one frame to the next, is scaled once per size by that same blit onto a clear
// picture, which leaves the source pixel or nothing, and then copied plainly: the same pixels.
// Into a surface whose pixels can be written, any other is blended straight with SDL's own arithmetic,
// sampling the source pixels SDL's scaled copy samples. A rectangle cut by the clip or the output's edge is
// left to SDL, whose scaled blit then samples the cut part anew.
bool SdlRenderer::DrawScaledSprite(const DrawItem& item, CachedTexture& source, const SDL_FRect& dest,
                                   SDL_Color tint) {
    // The rectangle as SDL's software renderer takes a copy's.
    const SDL_Rect at{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                      static_cast<int>(dest.h)};
    if (at.w <= 0 || at.h <= 0 || (at.w == source.width && at.h == source.height)) return false;
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetRendererOutputSize(m_renderer, &bounds.w, &bounds.h);
    if (m_clipped && !SDL_IntersectRect(&bounds, &m_clip, &bounds)) return false;
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&at, &bounds, &inside) || !SDL_RectEquals(&inside, &at)) return false;

    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (untinted && source.alpha == CachedTexture::Alpha::Unknown) {
        const std::vector<std::uint8_t>& pixels = item.sprite->pixels();
        source.alpha = CachedTexture::Alpha::OpaqueOrClear;
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            if (pixels[i] != 0 && pixels[i] != 255) {
                source.alpha = CachedTexture::Alpha::Blended;
                break;
            }
    }
    if (untinted && source.alpha == CachedTexture::Alpha::OpaqueOrClear)
        if (SDL_Texture* scaled = ScaledSpriteTexture(item, source, at)) {
            SDL_RenderCopy(m_renderer, scaled, nullptr, &at);
            return true;
        }
    return BlendScaledOnSurface(item.sprite->pixels(), source.width, source.height, at, tint);
}

// A size seen for the first time may be one frame of an animation: it is made only when it is
// drawn again the next frame.
SDL_Texture* SdlRenderer::ScaledSpriteTexture(const DrawItem& item, const CachedTexture& source,
                                              const SDL_Rect& at) {
    const ScaledKey key{item.sprite->version(), at.w, at.h};
    if (const auto found = m_scaled.find(key); found != m_scaled.end()) {
        found->second.frame = m_frame;
        return found->second.texture;
    }
    if (!m_scaledLastFrame.count(key)) {
        m_scaledThisFrame.insert(key);
        return nullptr;
    }
    // Only read from.
    auto* pixels = const_cast<std::uint8_t*>(item.sprite->pixels().data());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, source.width, source.height, 32,
                                                           source.width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* texture = nullptr;
    if (from && scaled) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_FillRect(scaled, nullptr, 0);
        SDL_Rect whole{0, 0, at.w, at.h};
        if (SDL_BlitScaled(from, nullptr, scaled, &whole) == 0 && scaled->pitch == at.w * 4)
            texture = TextureFromRgba(m_renderer, m_textureFormat, at.w, at.h,
                                      static_cast<const std::uint8_t*>(scaled->pixels));
    }
    if (from) SDL_FreeSurface(from);
    if (scaled) SDL_FreeSurface(scaled);
    if (!texture) return nullptr;
    CachedTexture& cached = m_scaled[key];
    cached.width = at.w;
    cached.height = at.h;
    cached.frame = m_frame;
    return Keep(cached, texture, at.w, at.h);
}

// SDL's scaled copy of these formats (a nearest pick, then with a tint c = c * tint / 255 and
// a = a * tint / 255, then c = c * a / 255 when a < 255, then c = c + (255 - a) * dest / 255, alpha
// likewise), written straight into the off-screen surface. Which pixel each output pixel picks is
// asked of SDL itself, once per size.
bool SdlRenderer::BlendScaledOnSurface(const std::vector<std::uint8_t>& rgba, int width, int height,
                                       const SDL_Rect& at, SDL_Color tint) {
    if (!m_target) return false;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
    const std::vector<int>& columns = SampledFrom(false, width, at.w);
    const std::vector<int>& rows = SampledFrom(true, height, at.h);
    if (columns.size() != static_cast<std::size_t>(at.w) || rows.size() != static_cast<std::size_t>(at.h))
        return false;
    // What is queued lands first.
    SDL_RenderFlush(m_renderer);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const ByteOrder order(*m_target->format);
    const bool sameOrder = order.rgba();
    auto* out = static_cast<std::uint8_t*>(m_target->pixels);
    for (int y = 0; y < at.h; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(rows[static_cast<std::size_t>(y)]) *
                                                    static_cast<std::size_t>(width) * 4;
        std::uint8_t* d = out + static_cast<std::ptrdiff_t>(at.y + y) * m_target->pitch + at.x * 4;
        for (int x = 0; x < at.w; ++x, d += 4) {
            const std::uint8_t* p = row + static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]) * 4;
            if (sameOrder && !tinted && (p[3] == 0 || p[3] == 255)) {
                if (p[3] == 255) std::memcpy(d, p, 4);
                continue;
            }
            unsigned r = p[0], g = p[1], b = p[2], a = p[3];
            if (tinted) {
                r = r * tint.r / 255;
                g = g * tint.g / 255;
                b = b * tint.b / 255;
                a = a * tint.a / 255;
            }
            if (a == 0) continue;
            if (a == 255) {
                d[order.r] = static_cast<std::uint8_t>(r);
                d[order.g] = static_cast<std::uint8_t>(g);
                d[order.b] = static_cast<std::uint8_t>(b);
                if (order.a >= 0) d[order.a] = 255;
                continue;
            }
            const unsigned keep = 255 - a;
            d[order.r] = static_cast<std::uint8_t>(r * a / 255 + keep * d[order.r] / 255);
            d[order.g] = static_cast<std::uint8_t>(g * a / 255 + keep * d[order.g] / 255);
            d[order.b] = static_cast<std::uint8_t>(b * a / 255 + keep * d[order.b] / 255);
            if (order.a >= 0) d[order.a] = static_cast<std::uint8_t>(a + keep * d[order.a] / 255);
        }
    }
    return true;
}

// A line of opaque pixels numbering themselves, scaled by SDL's own blended copy: each output pixel
// is then the number of the one it took. Empty when SDL cannot do it.
const std::vector<int>& SdlRenderer::SampledFrom(bool rows, int from, int to) {
    auto [it, made] = m_sampled.try_emplace({rows, from, to});
    std::vector<int>& sampled = it->second;
    if (!made) return sampled;
    SDL_Surface* line =
        SDL_CreateRGBSurfaceWithFormat(0, rows ? 1 : from, rows ? from : 1, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, rows ? 1 : to, rows ? to : 1, 32, SDL_PIXELFORMAT_ABGR8888);
    if (line && scaled && from < (1 << 24)) {
        for (int i = 0; i < from; ++i) {
            auto* p = static_cast<std::uint8_t*>(line->pixels) + (rows ? i * line->pitch : i * 4);
            const Uint32 numbered = 0xFF000000u | static_cast<Uint32>(i);
            std::memcpy(p, &numbered, 4);
        }
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_FillRect(scaled, nullptr, 0);
        SDL_Rect whole{0, 0, scaled->w, scaled->h};
        if (SDL_BlitScaled(line, nullptr, scaled, &whole) == 0) {
            sampled.resize(static_cast<std::size_t>(to));
            for (int i = 0; i < to; ++i) {
                Uint32 v = 0;
                std::memcpy(
                    &v, static_cast<const std::uint8_t*>(scaled->pixels) + (rows ? i * scaled->pitch : i * 4),
                    4);
                const int index = static_cast<int>(v & 0xFFFFFFu);
                if ((v >> 24) != 255 || index >= from) {
                    sampled.clear();
                    break;
                }
                sampled[static_cast<std::size_t>(i)] = index;
            }
        }
    }
    if (line) SDL_FreeSurface(line);
    if (scaled) SDL_FreeSurface(scaled);
    return sampled;
}

// A text's texture is made again only when its image changed.
SDL_Texture* SdlRenderer::TextTexture(const DrawItem& item, int& w, int& h) {
    if (!item.text) return nullptr;
    const TextImage* image = &item.text->image();
    w = image->width;
    h = image->height;
    if (const auto found = m_texts.find(image->version); found != m_texts.end()) {
        found->second.frame = m_frame;
        return found->second.texture;
    }
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* texture = TextureFromRgba(m_renderer, m_textureFormat, w, h, image->rgba.data());
    if (!texture) return nullptr;
    CachedTexture& cached = m_texts[image->version];
    cached.width = w;
    cached.height = h;
    cached.frame = m_frame;
    return Keep(cached, texture, w, h);
}

SDL_Texture* SdlRenderer::LabelTexture(const std::string& label, int& w, int& h) {
    if (!m_labelFont || !m_labelFont->loaded()) return nullptr;
    CachedTexture& cached = m_labels[label];
    if (!cached.used && !cached.texture && cached.key.empty()) {
        cached.key = label;
        if (TTF_Font* face = m_labelFont->Face(kLabelSize, true)) {
            if (SDL_Surface* text =
                    TTF_RenderUTF8_Blended(face, label.c_str(), SDL_Color{255, 255, 255, 255})) {
                cached.texture = SDL_CreateTextureFromSurface(m_renderer, text);
                cached.width = text->w;
                cached.height = text->h;
                SDL_FreeSurface(text);
            }
        }
    }
    cached.used = true;
    w = cached.width;
    h = cached.height;
    return cached.texture;
}

SDL_Texture* SdlRenderer::Keep(CachedTexture& cached, SDL_Texture* texture, int width, int height) {
    cached.texture = texture;
    if (texture) m_textureBytes += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return texture;
}

void SdlRenderer::Release(CachedTexture& cached) {
    if (!cached.texture) return;
    SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
    m_textureBytes -= static_cast<std::size_t>(cached.width) * static_cast<std::size_t>(cached.height) * 4;
}

// Labels not drawn this frame are let go; the textures of sprites and texts stay while they fit the
// budget, the least recently drawn let go first.
void SdlRenderer::EvictUnused() {
    for (auto it = m_labels.begin(); it != m_labels.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_labels.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    std::swap(m_scaledLastFrame, m_scaledThisFrame);
    m_scaledThisFrame.clear();
    if (m_sampled.size() > 4096) m_sampled.clear();
    if (m_textureBytes > kTextureBudget) {
        // Down to three quarters, so that this is not done again every frame.
        std::vector<std::tuple<std::uint64_t, int, const void*>> oldest;
        auto gather = [&](auto& cache, int which) {
            for (auto& [key, cached] : cache)
                if (cached.frame != m_frame) oldest.emplace_back(cached.frame, which, &key);
        };
        gather(m_sprites, 0);
        gather(m_texts, 1);
        gather(m_scaled, 2);
        std::sort(oldest.begin(), oldest.end(),
                  [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        for (const auto& [frame, which, key] : oldest) {
            if (m_textureBytes <= kTextureBudget / 4 * 3) break;
            if (which == 0) {
                const auto k = *static_cast<const std::uint64_t*>(key);
                Release(m_sprites[k]);
                m_sprites.erase(k);
            } else if (which == 1) {
                const auto k = *static_cast<const std::uint64_t*>(key);
                Release(m_texts[k]);
                m_texts.erase(k);
            } else {
                const auto k = *static_cast<const ScaledKey*>(key);
                Release(m_scaled[k]);
                m_scaled.erase(k);
            }
        }
    }
    ++m_frame;
}

std::vector<std::uint8_t> SdlRenderer::ReadPixels(int& width, int& height) const {
    const SDL_Surface* frame = m_surface ? m_surface : m_lastFrame;
    width = height = 0;
    if (!frame) return {};
    width = frame->w;
    height = frame->h;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The off-screen renderer draws straight into its surface; ABGR8888 is RGBA bytes in memory.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                    static_cast<const std::uint8_t*>(frame->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(frame->pitch),
                    static_cast<std::size_t>(width) * 4);
    return rgba;
}

bool SdlRenderer::EncodePng(std::vector<std::uint8_t>& png, std::string& error) const {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba = ReadPixels(w, h);
    if (rgba.empty()) {
        error = "no frame to save (was a frame drawn, and is the last frame kept?)";
        return false;
    }
    const ImageLibrary* images = Images(error);
    if (!images) {
        error = "no PNG writer (" + error + ")";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool encoded =
        SaveToMemory([&](SDL_RWops* stream) { return images->SavePNG_RW(surface, stream, 1); }, png);
    SDL_FreeSurface(surface);
    if (!encoded) error = std::string("the picture cannot be encoded: ") + SDL_GetError();
    return encoded;
}

bool SdlRenderer::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> png;
    std::string error;
    ENGINE_FAIL_RETURN(!EncodePng(png, error), false, "screenshot '", path, "': ", error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    ENGINE_FAIL_RETURN(!file, false, "screenshot '", path, "' could not be written: ", std::strerror(errno));
    return true;
}

}  // namespace engine
