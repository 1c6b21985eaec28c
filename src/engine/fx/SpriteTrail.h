#pragma once
// A trail of fading copies behind a moving sprite: every trail time / segments seconds of scaled
// time it leaves a copy at the object's current place, which fades from the trail colour to alpha
// 50/255 over the trail time and then goes. So about `segments` copies show at once; 0 segments
// (or a trail time of 0) means no trail. Stepped in the frame phase "SpriteTrails".
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteTrail final : public Behaviour, public DrawSource {
public:
    static constexpr const char* kPhaseName = "SpriteTrails";
    // The alpha a copy has fallen to when it goes.
    static constexpr float kEndAlpha = 50.0f / 255.0f;
    // World units per sprite pixel.
    static constexpr float kUnitsPerPixel = 0.01f;

    ~SpriteTrail() override;

    void SetSegments(int segments) { m_segments = segments; }
    int segments() const { return m_segments; }
    void SetTrailTime(float seconds) { m_trailTime = seconds; }
    float trailTime() const { return m_trailTime; }
    // The copies' picture; none draws them as placeholders of `size`.
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    // World size of a copy at unit scale when there is no sprite.
    void SetSize(Vector2 size) { m_size = size; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Switches the trail on or off; on restarts the spawn timer. Existing copies fade out either way.
    void SetEmitting(bool emitting);
    void SetEmitting(bool emitting, Color color);
    bool emitting() const { return m_emitting; }
    Color color() const { return m_color; }

    int segmentCount() const { return static_cast<int>(m_copies.size()); }
    // Drops every copy at once (a pooled mover starting a new flight).
    void Clear() {
        m_copies.clear();
        m_spawnTimer = 0;
    }

    void Advance(float delta);
    void SubmitDraw(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Copy {
        Vector2 position;
        Vector2 size;
        Color color;
        float age = 0;
    };
    Vector2 CopySize() const;

    int m_segments = 5;
    float m_trailTime = 0.5f;
    std::shared_ptr<const Sprite> m_sprite;
    Vector2 m_size{0.2f, 0.2f};
    int m_sortingOrder = 0;
    bool m_emitting = false;
    Color m_color = Color::white();
    float m_spawnTimer = 0;
    std::vector<Copy> m_copies;
    int m_slot = -1;
};

}  // namespace engine
