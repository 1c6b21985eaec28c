#pragma once
// Draws the sorted draw list with SDL2 into a window's renderer or, headless, into an off-screen
// surface through SDL's software renderer. Screen items map from the engine screen's pixels to the
// output (scaled to fit), world items through the main camera. The last frame can be read back and
// saved as PNG; off-screen that always works, in a window only with SetKeepLastFrame (reading back
// a window after it was shown gives undefined pixels). A view with a blur has the picture read
// back once the items below its sharp order are drawn, blurred at the reduced size and scaled back
// with linear filtering before the rest is drawn. What lies under an opaque cover over the whole
// output is not drawn at all.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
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
struct DrawItem;

class SdlRenderer final : public Renderer {
public:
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
    bool SavePng(const std::string& path) const;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::string key;
        std::uint64_t version = 0;
        bool used = false;
        // Every pixel opaque or clear: scaled once per size, it draws the same as scaled each time.
        bool opaqueOrClear = false;
    };
    void DrawItemNow(const DrawItem& item, const RenderView& view, int outW, int outH);
    void DrawShapes(const DrawItem& item, SDL_FPoint o, SDL_FPoint axisX, SDL_FPoint axisY);
    SDL_Texture* SpriteTexture(const DrawItem& item, int& w, int& h);
    SDL_Texture* ScaledSpriteTexture(const DrawItem& item, const SDL_FRect& dest, SDL_Rect& at);
    SDL_Texture* TextTexture(const DrawItem& item, int& w, int& h);
    SDL_Texture* LabelTexture(const std::string& label, int& w, int& h);
    // Blends a translucent colour over a rectangle of the off-screen surface; false when there is
    // none to write to (SDL draws it then).
    bool BlendFillOnSurface(SDL_Rect rect, SDL_Color color);
    void EvictUnused();
    void BlurPictureSoFar(int resolution, int outW, int outH);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface = nullptr;
    std::shared_ptr<Font> m_labelFont;
    bool m_keepLastFrame = false;
    SDL_Surface* m_lastFrame = nullptr;
    bool m_clipped = false;
    SDL_Rect m_clip{};
    std::unordered_map<const void*, CachedTexture> m_textures;
    std::unordered_map<std::string, CachedTexture> m_labels;
    // Sprites drawn at another size than their own, by sprite and size.
    std::map<std::tuple<const void*, int, int>, CachedTexture> m_scaled;
    std::vector<std::uint8_t> m_blurPicture;
    // Reused by every shape mesh drawn, so drawing allocates nothing once it has grown.
    std::vector<SDL_Vertex> m_shapeVertices;
    SDL_Texture* m_blurTexture = nullptr;
    int m_blurWidth = 0;
    int m_blurHeight = 0;
};

}  // namespace engine
