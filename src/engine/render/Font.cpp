#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Size of the face opened to test the file.
constexpr int kProbeSize = 32;

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    Log::Error("SDL2_ttf could not start: ", TTF_GetError());
    return false;
}

std::optional<Font::Coverage> DrawnAlone(TTF_Font* face, char32_t cp) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return std::nullopt;
    // Only the coverage is read: the alpha byte of a pixel in either format.
    const bool direct = rendered->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* rgba = direct ? rendered : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!direct) SDL_FreeSurface(rendered);
    if (!rgba) return std::nullopt;
    Font::Coverage coverage{rgba->w, rgba->h, {}};
    coverage.alpha.resize(static_cast<std::size_t>(std::max(rgba->w, 0)) *
                          static_cast<std::size_t>(std::max(rgba->h, 0)));
    SDL_LockSurface(rgba);
    std::uint8_t* out = coverage.alpha.data();
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            *out++ = direct ? static_cast<std::uint8_t>(pixel >> 24) : row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return coverage;
}

// Every face opens the file anew, each time through the check, so that no FIFO or device is read.
TTF_Font* OpenFace(const std::string& path, int pixelSize, long faceIndex, std::string& error) {
    SDL_RWops* file = OpenAssetStream(path, AssetKind::Font, error);
    if (!file) return nullptr;
    TTF_Font* face = TTF_OpenFontIndexRW(file, 1, pixelSize, faceIndex);
    if (!face) error = TTF_GetError();
    return face;
}

}  // namespace

Font::Font(std::string name, std::string path, long faceIndex)
    : m_name(std::move(name)), m_path(std::move(path)), m_faceIndex(faceIndex) {}

std::shared_ptr<Font> Font::Open(std::string name, std::string path, long faceIndex) {
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(path), faceIndex));
    if (!EnsureTtf()) return font;
    std::string error;
    if (TTF_Font* face = OpenFace(font->m_path, kProbeSize, faceIndex, error)) {
        TTF_SetFontKerning(face, 1);
        font->m_faces[{kProbeSize, true}] = face;
    } else {
        Log::Error("font '", font->m_name, "': cannot open ", font->m_path, " (", error,
                   "); its text is measured by estimate and not drawn");
    }
    return font;
}

Font::~Font() {
    // SDL2_ttf is started once and never stopped, so a face can be closed whenever its font goes.
    for (auto& [key, face] : m_faces)
        if (face) TTF_CloseFont(face);
}

TTF_Font* Font::Face(int pixelSize, bool kerning) const {
    if (m_faces.empty()) return nullptr;
    pixelSize = std::max(pixelSize, 1);
    auto it = m_faces.find({pixelSize, kerning});
    if (it != m_faces.end()) return it->second;
    std::string error;
    TTF_Font* face = OpenFace(m_path, pixelSize, m_faceIndex, error);
    if (face)
        TTF_SetFontKerning(face, kerning ? 1 : 0);
    else  // kept as none, so the failure is reported once per size
        Log::Error("font '", m_name, "': cannot open ", m_path, " at size ", pixelSize, " (", error, ")");
    m_faces[{pixelSize, kerning}] = face;
    return face;
}

const Font::Coverage* Font::GlyphCoverage(TTF_Font* face, char32_t cp) const {
    if (!face) return nullptr;
    // A face is closed only with its font, so its address names it for as long as this is kept.
    auto [it, added] = m_glyphs.try_emplace({face, cp});
    if (added) it->second = DrawnAlone(face, cp);
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
