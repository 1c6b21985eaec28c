#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/fx/GaussianBlur.h"
#include "engine/render/DrawList.h"
#include "engine/render/FillShape.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RichTextLabel.h"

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

// Everything drawn before an opaque, uncut rectangle over the whole output is painted over.
bool CoversOutput(const DrawItem& item, const RenderView& view, int outW, int outH) {
    if (item.kind != DrawKind::Rect || item.outline || item.clipped || !FillShape::IsFull(item.fill))
        return false;
    if (item.space == DrawSpace::World && !view.camera) return false;
    if (ToSdl(item.color).a != 255) return false;
    const SDL_Rect r = FillPixels(OutputRect(item, view, outW, outH));
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= outW && r.y + r.h >= outH;
}

SDL_Texture* TextureFromRgba(SDL_Renderer* renderer, int w, int h, const std::uint8_t* rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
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
    for (auto& [key, cached] : m_textures) SDL_DestroyTexture(cached.texture);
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
    if (view.blurResolution > 0 && (!covered || items[i].canvasOrder < view.sharpFrom)) {
        // The list is sorted by canvas order first, so what is blurred is a prefix of it.
        drawUntil([&](const DrawItem& item) { return item.canvasOrder >= view.sharpFrom; });
        BlurPictureSoFar(view.blurResolution, outW, outH);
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
            drawLabel();
            break;
        case DrawKind::Sprite: {
            int w = 0, h = 0;
            SDL_Texture* texture = SpriteTexture(item, w, h);
            SDL_Rect at{};
            if (texture && FillShape::IsFull(item.fill) && c.r == 255 && c.g == 255 && c.b == 255 &&
                c.a == 255)
                if (SDL_Texture* scaled = ScaledSpriteTexture(item, AtTextureSize(dest, w, h), at)) {
                    SDL_RenderCopy(m_renderer, scaled, nullptr, &at);
                    break;
                }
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
            if (item.clipped && !SDL_HasIntersectionF(&area, &shown)) break;
            int w = 0, h = 0;
            // The label's colour, alpha included, is in its pixels already.
            if (SDL_Texture* texture = TextTexture(item, w, h)) {
                const SDL_FRect at = AtTextureSize(dest, w, h);
                SDL_RenderCopyF(m_renderer, texture, nullptr, &at);
            }
            break;
        }
        case DrawKind::Marker: {
            const float cx = dest.x + dest.w / 2, cy = dest.y + dest.h / 2;
            SDL_RenderDrawLineF(m_renderer, cx - 4, cy, cx + 4, cy);
            SDL_RenderDrawLineF(m_renderer, cx, cy - 4, cx, cy + 4);
            drawLabel();
            break;
        }
    }
}

// SDL's software renderer blends a translucent fill into this surface format one pixel at a time
// through its general path, milliseconds for a cover over the whole output. Off-screen the fill is
// blended here, with the same arithmetic (the colour premultiplied, then c = c * (255 - a) / 255 +
// premultiplied, alpha likewise), so the picture is the same.
bool SdlRenderer::BlendFillOnSurface(SDL_Rect rect, SDL_Color c) {
    if (!m_surface || m_surface->format->format != SDL_PIXELFORMAT_ABGR8888) return false;
    SDL_Rect bounds{0, 0, m_surface->w, m_surface->h};
    if (m_clipped && !SDL_IntersectRect(&bounds, &m_clip, &bounds)) return true;
    if (!SDL_IntersectRect(&rect, &bounds, &rect)) return true;
    // What is queued lands first.
    SDL_RenderFlush(m_renderer);
    // Sixteen bytes (four pixels) at a time in 16-bit steps, which the compiler turns into vector
    // code; v / 255 is (v + 1 + (v >> 8)) >> 8 for every product of two bytes.
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - c.a);
    const std::uint8_t premultiplied[4] = {static_cast<std::uint8_t>(c.r * c.a / 255),
                                           static_cast<std::uint8_t>(c.g * c.a / 255),
                                           static_cast<std::uint8_t>(c.b * c.a / 255), c.a};
    std::uint8_t add[16];
    for (int k = 0; k < 16; ++k) add[k] = premultiplied[k % 4];
    auto blend = [keep](std::uint8_t byte, std::uint8_t plus) {
        const auto v = static_cast<std::uint16_t>(byte * keep);
        return static_cast<std::uint8_t>(((v + 1 + (v >> 8)) >> 8) + plus);
    };
    auto* pixels = static_cast<std::uint8_t*>(m_surface->pixels);
    const int rowBytes = rect.w * 4;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * m_surface->pitch + rect.x * 4;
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
void SdlRenderer::BlurPictureSoFar(int resolution, int outW, int outH) {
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
    const std::vector<std::uint8_t> reduced =
        GaussianBlur::Reduced(m_blurPicture, outW, outH, resolution, rw, rh);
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

// Sprites with pixels become textures once; a sprite without pixels draws as its placeholder rect.
SDL_Texture* SdlRenderer::SpriteTexture(const DrawItem& item, int& w, int& h) {
    const Sprite* sprite = item.sprite;
    if (!sprite) return nullptr;
    const std::string key =
        sprite->name() + "#" + std::to_string(sprite->width()) + "x" + std::to_string(sprite->height());
    CachedTexture& cached = m_textures[sprite];
    if (!cached.texture || cached.key != key) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached = {};
        const auto& pixels = sprite->pixels();
        if (pixels.size() ==
                static_cast<std::size_t>(sprite->width()) * static_cast<std::size_t>(sprite->height()) * 4 &&
            !pixels.empty()) {
            cached.texture = TextureFromRgba(m_renderer, sprite->width(), sprite->height(), pixels.data());
            cached.opaqueOrClear = true;
            for (std::size_t i = 3; i < pixels.size() && cached.opaqueOrClear; i += 4)
                cached.opaqueOrClear = pixels[i] == 0 || pixels[i] == 255;
        }
        cached.width = sprite->width();
        cached.height = sprite->height();
        cached.key = key;
    }
    cached.used = true;
    w = cached.width;
    h = cached.height;
    return cached.texture;
}

// SDL's software renderer scales a blended sprite pixel by pixel with a division per channel, many
// times the cost of a plain blit. A sprite whose pixels are each opaque or clear, untinted, is
// scaled once per size by that same blit onto a clear picture, which leaves the source pixel or
// nothing, and then copied plainly: the same pixels. A rectangle cut by the clip or the output's
// edge is left to SDL, whose scaled blit then samples the cut part anew.
SDL_Texture* SdlRenderer::ScaledSpriteTexture(const DrawItem& item, const SDL_FRect& dest, SDL_Rect& at) {
    const auto found = m_textures.find(item.sprite);
    if (found == m_textures.end() || !found->second.texture || !found->second.opaqueOrClear) return nullptr;
    const CachedTexture& source = found->second;
    // The rectangle as SDL's software renderer takes a copy's.
    at = {static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
          static_cast<int>(dest.h)};
    if (at.w <= 0 || at.h <= 0 || (at.w == source.width && at.h == source.height)) return nullptr;
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetRendererOutputSize(m_renderer, &bounds.w, &bounds.h);
    if (m_clipped && !SDL_IntersectRect(&bounds, &m_clip, &bounds)) return nullptr;
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&at, &bounds, &inside) || !SDL_RectEquals(&inside, &at)) return nullptr;

    CachedTexture& cached = m_scaled[{item.sprite, at.w, at.h}];
    if (!cached.texture || cached.key != source.key) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached = {};
        cached.key = source.key;
        std::vector<std::uint8_t> pixels = item.sprite->pixels();
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), source.width, source.height, 32,
                                                               source.width * 4, SDL_PIXELFORMAT_ABGR8888);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (from && scaled) {
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
            SDL_FillRect(scaled, nullptr, 0);
            SDL_Rect whole{0, 0, at.w, at.h};
            if (SDL_BlitScaled(from, nullptr, scaled, &whole) == 0 && scaled->pitch == at.w * 4)
                cached.texture =
                    TextureFromRgba(m_renderer, at.w, at.h, static_cast<const std::uint8_t*>(scaled->pixels));
        }
        if (from) SDL_FreeSurface(from);
        if (scaled) SDL_FreeSurface(scaled);
        cached.width = at.w;
        cached.height = at.h;
    }
    cached.used = true;
    return cached.texture;
}

// A text's texture is made again only when its image changed.
SDL_Texture* SdlRenderer::TextTexture(const DrawItem& item, int& w, int& h) {
    if (!item.text) return nullptr;
    const TextImage* image = &item.text->image();
    CachedTexture& cached = m_textures[item.text];
    if (cached.version != image->version) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached = {};
        if (image->width > 0 && image->height > 0)
            cached.texture = TextureFromRgba(m_renderer, image->width, image->height, image->rgba.data());
        cached.width = image->width;
        cached.height = image->height;
        cached.version = image->version;
    }
    cached.used = true;
    w = cached.width;
    h = cached.height;
    return cached.texture;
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

// Textures of sprites, labels and names not drawn this frame are let go, so a freed sprite's
// address reused by another never shows the old picture for long.
void SdlRenderer::EvictUnused() {
    auto evict = [](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (!it->second.used) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    };
    evict(m_textures);
    evict(m_labels);
    evict(m_scaled);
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

bool SdlRenderer::SavePng(const std::string& path) const {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba = ReadPixels(w, h);
    ENGINE_FAIL_RETURN(rgba.empty(), false, "screenshot '", path,
                       "': no frame to save (was a frame drawn, and is the last frame kept?)");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    ENGINE_FAIL_RETURN(!surface, false, "screenshot '", path, "': ", SDL_GetError());
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    ENGINE_FAIL_RETURN(!saved, false, "screenshot '", path, "' could not be written: ", IMG_GetError());
    return true;
}

}  // namespace engine
