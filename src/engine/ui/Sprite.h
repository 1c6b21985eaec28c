#pragma once
// A named image with its native size in pixels. Without art, sprites are drawn as placeholder
// shapes in their colour; `pixels` holds RGBA rows when an image exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace engine {

class Sprite final : public Resource {
public:
    Sprite(std::string name, int width, int height, Color placeholderColor = Color::white())
        : m_name(std::move(name)), m_width(width), m_height(height), m_placeholderColor(placeholderColor) {}

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Color placeholderColor() const { return m_placeholderColor; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    void SetPixels(std::vector<std::uint8_t> rgba) { m_pixels = std::move(rgba); }

private:
    std::string m_name;
    int m_width;
    int m_height;
    Color m_placeholderColor;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
