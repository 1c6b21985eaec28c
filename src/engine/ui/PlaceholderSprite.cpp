/*
 * Paints icons and panels in memory as RGBA bytes, top row first. Make and Panel give their sprite
 * a closure that does the painting later, so building a sprite costs no pixels until they are
 * read. For an icon, ColorOf turns the name into the fill, then Paint tests each pixel against the
 * rounded square and asks InGlyph whether it takes the light ink. Panel has a painter of its own,
 * which copies repeated rows and columns instead of testing them again. Sizes of zero or less get
 * a sprite without a painter, so neither painter has to handle an empty picture.
 */
#include "engine/ui/PlaceholderSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

using Glyph = PlaceholderSprite::Glyph;

float Length(float u, float v) {
    return std::sqrt(u * u + v * v);
}

// (u, v) in the glyph's box, -1..1 each way, v pointing up.
bool InGlyph(Glyph glyph, float u, float v) {
    // Absolute values fold the box, so one test covers both sides of a symmetric shape; the signed
    // v is used where top and bottom differ.
    const float au = std::fabs(u), av = std::fabs(v);
    switch (glyph) {
        // A disc and a flat elliptical ring around it, e being 1 on the ellipse's rim. Along v =
        // 0, u = 0.9 gives e = 0.95, on the ring, while u = 0.7 gives 0.74 and lies past the disc
        // too, in the gap.
        case Glyph::Planet: {
            const float e = Length(u / 0.95f, v / 0.3f);
            return Length(u, v) <= 0.5f || (e >= 0.8f && e <= 1.0f);
        }
        case Glyph::Square:
            return au <= 0.65f && av <= 0.65f;
        // The half-width grows by 0.6 per unit below the tip at v = 0.8, reaching 0.9 at the base.
        case Glyph::Triangle:
            return v >= -0.7f && v <= 0.8f && au <= (0.8f - v) * 0.6f;
        // The body ends at v = 0.1, and the shackle is the upper half of a ring centred on that
        // edge.
        case Glyph::Lock: {
            const float r = Length(u, v - 0.1f);
            return (au <= 0.6f && v >= -0.8f && v <= 0.1f) || (v > 0.1f && r >= 0.25f && r <= 0.45f);
        }
        // The shoulders are the top of a circle that peaks at v = -0.1, below the head's lowest
        // point at 0.08, so a gap separates them.
        case Glyph::Person:
            return Length(u, v - 0.4f) <= 0.32f || (v <= -0.05f && Length(u, v + 0.85f) <= 0.75f);
        case Glyph::Diamond:
            return au + av <= 0.85f;
        case Glyph::Plus:
            return (au <= 0.22f && av <= 0.85f) || (av <= 0.22f && au <= 0.85f);
        case Glyph::Frame: {
            const float m = std::max(au, av);
            return m >= 0.6f && m <= 0.85f;
        }
        case Glyph::Ring: {
            const float r = Length(u, v);
            return r >= 0.5f && r <= 0.85f;
        }
        // The second test matches at both v = 0.6 and v = -0.6, which with the middle bar makes
        // three.
        case Glyph::Bars:
            return au <= 0.8f && (av <= 0.15f || std::fabs(av - 0.6f) <= 0.15f);
        case Glyph::Circle:
            return Length(u, v) <= 0.75f;
        case Glyph::PointDown:
            return v <= 0.7f && v >= -0.8f && au <= (0.8f + v) * 0.6f;
    }
    return false;
}

// The rounded square with its glyph, as RGBA rows; corners outside the square stay clear.
std::vector<std::uint8_t> Paint(int width, int height, Glyph glyph, Color fill) {
    // The ink lies three quarters of the way from the fill to white: a channel of 0.36 becomes
    // 0.36 + 0.64 * 0.75 = 0.84.
    const float light = 0.75f;
    const Color ink{fill.r + (1 - fill.r) * light, fill.g + (1 - fill.g) * light,
                    fill.b + (1 - fill.b) * light, 1};
    const float halfW = width / 2.0f, halfH = height / 2.0f;
    // Both measures follow the shorter side, so corners stay circular and the glyph keeps its
    // proportions in an oblong picture.
    const float radius = 0.25f * std::min(width, height);
    const float glyphHalf = 0.35f * std::min(width, height);

    const std::uint8_t fillBytes[4] = {math::UnitToByte(fill.r), math::UnitToByte(fill.g),
                                       math::UnitToByte(fill.b), 255};
    const std::uint8_t inkBytes[4] = {math::UnitToByte(ink.r), math::UnitToByte(ink.g),
                                      math::UnitToByte(ink.b), 255};
    // The vector starts zeroed, and the loop relies on it: pixels skipped outside the square stay
    // transparent.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        // Pixels are sampled at their centres. Row 0 is the top, so py is positive there and v
        // points up as InGlyph expects.
        const float py = halfH - (y + 0.5f);
        // The distance past the corner centre's line, zero along the straight sides, so the circle
        // test cuts just the corners. In a 64 x 64 icon the radius is 16 and pixel (0, 0) has dx =
        // dy = 15.5; 480.5 exceeds 256, so it stays clear.
        const float dy = std::max(std::fabs(py) - (halfH - radius), 0.0f);
        for (int x = 0; x < width; ++x, out += 4) {
            const float px = x + 0.5f - halfW;
            const float dx = std::max(std::fabs(px) - (halfW - radius), 0.0f);
            if (dx * dx + dy * dy > radius * radius) continue;  // outside the rounded square: clear
            const std::uint8_t* c = InGlyph(glyph, px / glyphHalf, py / glyphHalf) ? inkBytes : fillBytes;
            std::copy(c, c + 4, out);
        }
    }
    return rgba;
}

}  // namespace

Color PlaceholderSprite::ColorOf(const std::string& name) {
    // 32-bit FNV-1a, whose product wraps by design. Reading the bytes as unsigned keeps the colour
    // of a non-ASCII name the same whether or not char is signed.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The hue in sixths of the colour circle, from 0 to just under 6. For h % 360 = 210 it is 3.5:
    // sector 3, x = 0.22, and the result is (0.36, 0.58, 0.8).
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.55f, v = 0.8f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

// The closure captures by value because it can run long after this call has returned.
std::shared_ptr<Sprite> PlaceholderSprite::Make(const std::string& name, int width, int height, Glyph glyph) {
    const Color fill = ColorOf(name);
    auto sprite = width <= 0 || height <= 0 ? std::make_shared<Sprite>(name, width, height, fill)
                                            : std::make_shared<Sprite>(name, width, height, fill, [=] {
                                                  return Paint(width, height, glyph, fill);
                                              });
    sprite->SetPlaceholder(true);
    return sprite;
}

std::shared_ptr<Sprite> PlaceholderSprite::Panel(const std::string& name, int width, int height, Color fill,
                                                 Color edge) {
    // Unlike Make, this does not mark its sprite as a placeholder.
    if (width <= 0 || height <= 0) return std::make_shared<Sprite>(name, width, height, fill);
    auto panel = std::make_shared<Sprite>(name, width, height, fill, [=] {
        const float halfW = width / 2.0f, halfH = height / 2.0f;
        // The cap at half the shorter side keeps opposite corners from overlapping: a panel 20
        // pixels high gets a radius of 10.
        const float radius = std::min(16.0f, 0.5f * std::min(width, height));
        constexpr float kEdge = 3;
        const std::uint8_t fillBytes[4] = {math::UnitToByte(fill.r), math::UnitToByte(fill.g),
                                           math::UnitToByte(fill.b), math::UnitToByte(fill.a)};
        const std::uint8_t edgeBytes[4] = {math::UnitToByte(edge.r), math::UnitToByte(edge.g),
                                           math::UnitToByte(edge.b), math::UnitToByte(edge.a)};
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        // Rows clear of the corners and of the top and bottom edges are all alike: painted once.
        // Within a row, the columns clear of the corners and of the side edges are alike too: the
        // first of them is painted and the rest copied from it. Each row is painted apart and
        // appended, so the picture's pixels are written once, never cleared first.
        int midFirst = width, midLast = -1;
        // Finds the columns that need no corner or side-edge test. A panel 100 wide with radius 16
        // gets 16 to 83; if none qualifies, midLast stays -1 and the copying below never starts.
        for (int x = 0; x < width; ++x)
            if (std::fabs(x + 0.5f - halfW) - (halfW - radius) <= 0 && x + 0.5f >= kEdge &&
                width - x - 0.5f >= kEdge) {
                midFirst = std::min(midFirst, x);
                midLast = x;
            }
        std::vector<std::uint8_t> rgba;
        rgba.reserve(rowBytes * static_cast<std::size_t>(height));
        std::vector<std::uint8_t> row(rowBytes), plainRow;
        for (int y = 0; y < height; ++y) {
            const float dy = std::max(std::fabs(halfH - (y + 0.5f)) - (halfH - radius), 0.0f);
            const bool plain = dy == 0 && y + 0.5f >= kEdge && height - y - 0.5f >= kEdge;
            if (plain && !plainRow.empty()) {
                rgba.insert(rgba.end(), plainRow.begin(), plainRow.end());
                continue;
            }
            // The buffer is reused from row to row, and corner pixels are skipped rather than
            // written, so the last row's bytes must go first.
            std::fill(row.begin(), row.end(), 0);
            std::uint8_t* out = row.data();
            for (int x = 0; x < width; ++x, out += 4) {
                // Column midFirst has just been painted and sits at out - 4. With columns 16 to
                // 83, x = 17 copies it 67 times; out then stops on the last copy, because the
                // loop's own step moves x and out past it.
                if (x > midFirst && x <= midLast) {
                    const std::size_t run = static_cast<std::size_t>(midLast - x + 1) * 4;
                    for (std::size_t k = 0; k < run; k += 4) std::copy(out - 4, out, out + k);
                    out += run - 4;
                    x = midLast;
                    continue;
                }
                const float dx = std::max(std::fabs(x + 0.5f - halfW) - (halfW - radius), 0.0f);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Outside the corner arc: the pixel keeps its zero bytes.
                if (d > radius) continue;
                // Distance to the nearest edge: the corner arc, or the straight sides.
                const float inside =
                    std::min({radius - d, x + 0.5f, width - x - 0.5f, y + 0.5f, height - y - 0.5f});
                const std::uint8_t* c = inside < kEdge ? edgeBytes : fillBytes;
                std::copy(c, c + 4, out);
            }
            // The first plain row is kept, and later plain rows are appended from it without being
            // painted.
            if (plain) plainRow = row;
            rgba.insert(rgba.end(), row.begin(), row.end());
        }
        return rgba;
    });
    // Panels are the largest pictures and drawn at their size: held once, in the renderer's texture.
    panel->SetRepaintable();
    return panel;
}

}  // namespace engine
