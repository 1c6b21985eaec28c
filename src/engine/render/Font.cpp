#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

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

}  // namespace

Font::Font(std::string name, std::string path, long faceIndex)
    : m_name(std::move(name)), m_path(std::move(path)), m_faceIndex(faceIndex) {}

std::shared_ptr<Font> Font::Open(std::string name, std::string path, long faceIndex) {
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(path), faceIndex));
    if (!EnsureTtf()) return font;
    if (TTF_Font* face = TTF_OpenFontIndex(font->m_path.c_str(), kProbeSize, faceIndex)) {
        TTF_SetFontKerning(face, 1);
        font->m_faces[{kProbeSize, true}] = face;
    } else {
        Log::Error("font '", font->m_name, "': cannot open ", font->m_path, " (", TTF_GetError(),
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
    TTF_Font* face = TTF_OpenFontIndex(m_path.c_str(), pixelSize, m_faceIndex);
    if (face)
        TTF_SetFontKerning(face, kerning ? 1 : 0);
    else  // kept as none, so the failure is reported once per size
        Log::Error("font '", m_name, "': cannot open ", m_path, " at size ", pixelSize, " (", TTF_GetError(),
                   ")");
    m_faces[{pixelSize, kerning}] = face;
    return face;
}

}  // namespace engine
