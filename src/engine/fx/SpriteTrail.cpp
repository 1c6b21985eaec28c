/*
 * Steps and draws the fading copies behind a sprite. Enabling a trail puts it in a set shared by
 * all trails, and a single frame phase, added when the engine does not have it yet, advances the
 * members by scaled time. Advance drops faded copies before it may leave a new one, and SubmitDraw
 * reads what is left without changing it.
 */
#include "engine/fx/SpriteTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActiveSet.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

ActiveSet<SpriteTrail>& Active() {
    static ActiveSet<SpriteTrail> set;
    return set;
}

}  // namespace

SpriteTrail::~SpriteTrail() {
    Active().Leave(m_slot);
}

void SpriteTrail::OnEnable() {
    Engine& engine = Engine::Current();
    if (!engine.phases().Has(kPhaseName)) {
        engine.phases().Add(FrameSlot::Animation, kPhaseName, [&engine] {
            // The copies only show: a run that draws nothing leaves them out.
            if (!engine.drawsFrames()) return;
            const float delta = Time::deltaTime();
            Active().ForEach([delta](SpriteTrail& t) {
                if (!t.IsPendingDestroy()) t.Advance(delta);
            });
        });
    }
    Active().Join(this, m_slot);
}

void SpriteTrail::OnDisable() {
    Active().Leave(m_slot);
    // The copies go at once, but the emitting flag and the spawn timer stay, so a trail enabled
    // again carries on emitting.
    m_copies.clear();
}

void SpriteTrail::SetEmitting(bool emitting) {
    m_emitting = emitting;
    // The first copy comes one full interval after switching on, not at once.
    if (emitting) m_spawnTimer = 0;
}

void SpriteTrail::SetEmitting(bool emitting, Color color) {
    m_color = color;
    SetEmitting(emitting);
}

Vector2 SpriteTrail::CopySize() const {
    const Vector3 scale = transform()->lossyScale();
    Vector2 size = m_size;
    if (m_sprite)
        size = {static_cast<float>(m_sprite->width()) * kUnitsPerPixel,
                static_cast<float>(m_sprite->height()) * kUnitsPerPixel};
    // The absolute values keep a mirrored object's copies from getting a negative size.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void SpriteTrail::Advance(float delta) {
    // Ages and drops the faded in one walk, keeping the order.
    std::size_t kept = 0;
    // Each copy is read by value and written at or before its own place, so none is overwritten
    // unread.
    for (Copy c : m_copies) {
        c.age += delta;
        if (!(c.age >= m_trailTime)) m_copies[kept++] = c;
    }
    m_copies.resize(kept);
    if (!m_emitting || m_segments <= 0 || m_trailTime <= 0) return;
    // With the defaults this is 0.5 / 5 = 0.1 s; a step of 0.25 s then leaves one copy, not two.
    const float interval = m_trailTime / static_cast<float>(m_segments);
    m_spawnTimer += delta;
    if (m_spawnTimer < interval) return;
    // The time beyond the interval is dropped: at most one copy a step.
    m_spawnTimer = 0;
    m_copies.push_back({transform()->position().xy(), CopySize(), m_color, 0});
}

void SpriteTrail::SubmitDraw(DrawList& list) {
    if (m_copies.empty() || !isActiveAndEnabled()) return;
    for (const Copy& c : m_copies) {
        const float t = math::Clamp01(c.age / m_trailTime);
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.space = DrawSpace::World;
        item.orderInLayer = m_sortingOrder;
        item.sprite = m_sprite.get();
        item.rect = {c.position.x - c.size.x * 0.5f, c.position.y - c.size.y * 0.5f, c.size.x, c.size.y};
        item.color = c.color;
        // From alpha 1, a copy at half its time shows at about 0.6.
        item.color.a = c.color.a + (kEndAlpha - c.color.a) * t;
        list.Add(item);
    }
}

}  // namespace engine
