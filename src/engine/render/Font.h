#pragma once
// A font file of the rich-text renderer (SDL2_ttf). Faces are opened per pixel size on first use
// and kept. A font whose file cannot be opened stays unloaded: labels then estimate their size and
// draw nothing, so a machine without the font files still runs headless.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resource.h"

struct _TTF_Font;

namespace engine {

class Font final : public Resource {
public:
    // Opens the file at once (logging an error naming it when it cannot be opened). `faceIndex`
    // picks a face of a collection (.ttc).
    static std::shared_ptr<Font> Open(std::string name, std::string path, long faceIndex = 0);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    bool loaded() const { return !m_faces.empty(); }

    // The face at a pixel size (at least 1) with kerning on or off; none when unloaded.
    _TTF_Font* Face(int pixelSize, bool kerning) const;

    // A glyph as SDL2_ttf draws it alone: how much of each pixel it covers, a byte a pixel in rows
    // of `width`.
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> alpha;
    };
    // `cp` on `face`, one of this font's faces; none when SDL2_ttf cannot draw it. Drawn once and
    // kept: labels set the same characters again and again.
    const Coverage* GlyphCoverage(_TTF_Font* face, char32_t cp) const;

private:
    Font(std::string name, std::string path, long faceIndex);

    std::string m_name;
    std::string m_path;
    long m_faceIndex;
    mutable std::map<std::pair<int, bool>, _TTF_Font*> m_faces;
    mutable std::map<std::pair<_TTF_Font*, char32_t>, std::optional<Coverage>> m_glyphs;
};

}  // namespace engine
