#pragma once
// Draws the sorted draw list with SDL2 into a window's renderer or, headless, into an off-screen
// surface through SDL's software renderer. Screen items map from the engine screen's pixels to the
// output (scaled to fit), world items through the main camera. The last frame can be read back and
// saved as PNG; off-screen that always works, in a window only with SetKeepLastFrame (reading back
// a window after it was shown gives undefined pixels). A view with a blur has the picture read
// back once the items below its sharp order are drawn, blurred at the reduced size and scaled back
// with linear filtering before the rest is drawn. What lies under an opaque cover over the whole
// output is not drawn at all. Translucent fills and scaled blends are written straight into the
// pixels where they can be (off-screen, or a window SDL's software renderer draws into), and a
// software-rendered window gets its textures in its own byte order, which SDL blits fastest.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Font;
class Sprite;
struct DrawItem;

class SdlRenderer final : public Renderer {
public:
    // Bytes of sprite and text textures kept past the frames they are drawn in.
    static constexpr std::size_t kTextureBudget = 64u << 20;

    // Takes ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // A renderer drawing into a surface of its own; none (with the reason logged) when SDL cannot
    // make one.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list, const RenderView& view) override;

    // The font placeholder names are written in; without one they are left out.
    void SetLabelFont(std::shared_ptr<Font> font) { m_labelFont = std::move(font); }
    void SetKeepLastFrame(bool keep) override { m_keepLastFrame = keep; }
    bool keepLastFrame() const override { return m_keepLastFrame; }
    int outputWidth() const;
    int outputHeight() const;
    // RGBA rows from the top of the last rendered frame; empty when there is none to read.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const override;
    // The last frame as PNG bytes, for the caller to write; false with the reason in `error` when
    // there is no frame or it cannot be encoded.
    bool EncodePng(std::vector<std::uint8_t>& png, std::string& error) const;
    // The last frame straight into a PNG file (pictures the tests keep); false, logged, when it cannot.
    bool SavePng(const std::string& path) const;
    // Bytes of the sprite and text textures kept.
    std::size_t textureBytes() const { return m_textureBytes; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::string key;
        // Labels: drawn this frame.
        bool used = false;
        // Sprites and texts: the last frame drawn in.
        std::uint64_t frame = 0;
        // Sprites: every pixel opaque or clear, so that scaled once per size it draws the same as
        // scaled each time. Found out the first time it is drawn scaled: most sprites never are.
        enum class Alpha : std::uint8_t { Unknown, OpaqueOrClear, Blended };
        Alpha alpha = Alpha::Unknown;
    };
    void DrawItemNow(const DrawItem& item, const RenderView& view, int outW, int outH);
    void DrawShapes(const DrawItem& item, SDL_FPoint o, SDL_FPoint axisX, SDL_FPoint axisY);
    CachedTexture* SpriteSource(const DrawItem& item);
    SDL_Texture* SpriteTexture(CachedTexture& source, const Sprite& sprite);
    // Draws a sprite at another size than its own as SDL would, but cheaper; false when it is left
    // to SDL.
    bool DrawScaledSprite(const DrawItem& item, CachedTexture& source, const SDL_FRect& dest, SDL_Color tint);
    SDL_Texture* ScaledSpriteTexture(const DrawItem& item, const CachedTexture& source, const SDL_Rect& at);
    bool BlendScaledOnSurface(const std::vector<std::uint8_t>& rgba, int width, int height,
                              const SDL_Rect& at, SDL_Color tint);
    // Which source column (or row) each output column (row) of SDL's scaled copy samples.
    const std::vector<int>& SampledFrom(bool rows, int from, int to);
    SDL_Texture* TextTexture(const DrawItem& item, int& w, int& h);
    SDL_Texture* LabelTexture(const std::string& label, int& w, int& h);
    // Blends a translucent colour over a rectangle of the off-screen surface; false when there is
    // none to write to (SDL draws it then).
    bool BlendFillOnSurface(SDL_Rect rect, SDL_Color color);
    SDL_Texture* Keep(CachedTexture& cached, SDL_Texture* texture, int width, int height);
    void Release(CachedTexture& cached);
    void EvictUnused();
    void BlurPictureSoFar(PictureBlur blur, int resolution, int outW, int outH);

    // The window's surface when this is SDL's software renderer drawing into a window, else none.
    SDL_Surface* WindowSurface() const;

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface = nullptr;
    // What the frame is drawn into, when its pixels can be written: the off-screen surface or a
    // software-rendered window's surface.
    SDL_Surface* m_target = nullptr;
    // Of sprite and text textures: the output's byte order where the software renderer blits a
    // window's pixels, else RGBA bytes.
    std::uint32_t m_textureFormat = SDL_PIXELFORMAT_ABGR8888;
    std::shared_ptr<Font> m_labelFont;
    bool m_keepLastFrame = false;
    SDL_Surface* m_lastFrame = nullptr;
    bool m_clipped = false;
    SDL_Rect m_clip{};
    // Sprites' and texts' textures by the version of their pixels, which no other picture ever
    // has: kept while the textures of all fit the budget, the least recently drawn let go first. A
    // sprite's texture is made when it is first copied from; one only drawn scaled may have none.
    std::unordered_map<std::uint64_t, CachedTexture> m_sprites;
    std::unordered_map<std::uint64_t, CachedTexture> m_texts;
    std::unordered_map<std::string, CachedTexture> m_labels;
    // Sprites drawn at another size than their own, by sprite version and size, made once a size
    // is drawn two frames running (sizes in an animation are each drawn once).
    using ScaledKey = std::tuple<std::uint64_t, int, int>;
    std::map<ScaledKey, CachedTexture> m_scaled;
    std::set<ScaledKey> m_scaledThisFrame;
    std::set<ScaledKey> m_scaledLastFrame;
    std::map<std::tuple<bool, int, int>, std::vector<int>> m_sampled;
    std::uint64_t m_frame = 1;
    std::size_t m_textureBytes = 0;
    std::vector<std::uint8_t> m_blurPicture;
    // Reused by every shape mesh drawn, so drawing allocates nothing once it has grown.
    std::vector<SDL_Vertex> m_shapeVertices;
    SDL_Texture* m_blurTexture = nullptr;
    int m_blurWidth = 0;
    int m_blurHeight = 0;
};

}  // namespace engine
