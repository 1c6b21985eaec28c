#pragma once
// A named image with its native size in pixels. Without art, sprites are drawn as placeholder
// shapes in their colour; `pixels` holds RGBA rows when an image exists. A sprite may be given a
// painter instead of pixels: it runs on the first read of the pixels, so that pictures nobody looks
// at cost nothing at start. A sprite may instead read its art on that first read (a file, say), with a
// painter to fall back on when the art cannot be read: it then counts as a placeholder. `version` names the
// sprite's pixels: never shared by two sprites (nor reused when one is freed) and renewed when they are
// replaced, so a renderer may keep what it made of them by it (a repaintable sprite's pixels, let go
// and painted again, are the same pixels). A sprite may be made on any thread (start-up
// makes the icons beside its reads); past that, main thread only, as the rest of the scene.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace engine {

class Sprite final : public Resource {
public:
    using Painter = std::function<std::vector<std::uint8_t>()>;
    // Gives the art's RGBA rows, or none when there is no art to read.
    using ArtReader = std::function<std::optional<std::vector<std::uint8_t>>()>;

    Sprite(std::string name, int width, int height, Color placeholderColor = Color::white())
        : m_name(std::move(name)),
          m_width(width),
          m_height(height),
          m_placeholderColor(placeholderColor),
          m_version(NextVersion()) {}
    Sprite(std::string name, int width, int height, Color placeholderColor, Painter painter)
        : Sprite(std::move(name), width, height, placeholderColor) {
        m_painter = std::move(painter);
    }
    Sprite(std::string name, int width, int height, Color placeholderColor, ArtReader art, Painter fallback)
        : Sprite(std::move(name), width, height, placeholderColor, std::move(fallback)) {
        m_art = std::move(art);
    }

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Color placeholderColor() const { return m_placeholderColor; }
    // Stands in for art that does not exist yet (PlaceholderSprite), so screens may caption it. Art
    // read on first use that could not be read makes it one from that read on.
    bool placeholder() const { return m_placeholder; }
    void SetPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    const std::vector<std::uint8_t>& pixels() const {
        if (m_art) {
            std::optional<std::vector<std::uint8_t>> art = m_art();
            m_art = nullptr;
            if (art) {
                m_pixels = std::move(*art);
                m_painter = nullptr;
            } else {
                m_placeholder = true;
            }
        }
        if (m_painter && !m_painted) {
            m_pixels = m_painter();
            m_painted = true;
            if (!m_repaintable) m_painter = nullptr;
        }
        return m_pixels;
    }
    // Pixels set here replace the painter's, painted or not.
    void SetPixels(std::vector<std::uint8_t> rgba) {
        m_art = nullptr;
        m_painter = nullptr;
        m_pixels = std::move(rgba);
        m_version = NextVersion();
    }
    // The painter gives the same pixels whenever it runs: it is kept, so the pixels may be let go.
    void SetRepaintable() { m_repaintable = true; }
    // Lets painted pixels go when the painter can paint them again on the next read: a renderer
    // that holds them in a texture of its own asks it, so a large picture is not kept twice.
    void ReleasePixels() const {
        if (!m_repaintable || !m_painter || m_art) return;
        std::vector<std::uint8_t>().swap(m_pixels);
        m_painted = false;
    }
    std::uint64_t version() const { return m_version; }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> s_versions = 0;
        return s_versions.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::string m_name;
    int m_width;
    int m_height;
    Color m_placeholderColor;
    mutable bool m_placeholder = false;
    mutable bool m_painted = false;
    bool m_repaintable = false;
    mutable ArtReader m_art;
    mutable Painter m_painter;
    mutable std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version;
};

}  // namespace engine
