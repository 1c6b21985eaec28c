/*
 * Runs particle emitters: one shared frame phase walks the enabled systems and advances each, and
 * drawing later turns the live particles into squares. A step first ages and moves existing
 * particles, then emits what fell due, so new ones start at age 0 where they were emitted. Each
 * system works on its own copy of the settings. Playing governs only emission: particles already
 * out live on after a stop unless cleared, while disabling the component removes them.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActiveSet.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffects.h"

namespace engine {
namespace {

ActiveSet<ParticleSystem>& Active() {
    static ActiveSet<ParticleSystem> set;
    return set;
}

// Before the first step of a cycle, so that bursts at time 0 are due on that step.
constexpr float kCycleNotStarted = -1;
// One step wraps at most this many cycles of a short looping effect.
constexpr int kMaxCyclesPerStep = 16;

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Leaves the shared set here as well as on disable, so the frame walk cannot meet a destroyed
// system.
ParticleSystem::~ParticleSystem() {
    Active().Leave(m_slot);
}

bool ParticleSystem::SetEffect(const std::string& name) {
    const ParticleEffectData* data = ParticleEffects::Find(name);
    if (!data) return false;
    SetSettings(*data);
    // Must follow SetSettings, which clears the name.
    m_effectName = name;
    return true;
}

// Ends the current emission but keeps live particles, which go on under the new settings.
void ParticleSystem::SetSettings(const ParticleEffectData& settings) {
    m_settings = settings;
    m_effectName.clear();
    m_playing = false;
    if (m_settings.playOnAwake && isActiveAndEnabled()) Play(false);
}

void ParticleSystem::OnEnable() {
    Engine& engine = Engine::Current();
    // The first system enabled on an engine adds the phase, and later ones find it by name, so no
    // system is advanced twice in a frame.
    if (!engine.phases().Has(kPhaseName)) {
        engine.phases().Add(FrameSlot::Animation, kPhaseName, [&engine] {
            const float delta = Time::deltaTime();
            const float unscaled = Time::unscaledDeltaTime();
            const bool shown = engine.drawsFrames();
            Active().ForEach([delta, unscaled, shown](ParticleSystem& p) {
                if (p.IsPendingDestroy()) return;
                // When no frames are drawn, positions and velocities are skipped, while ages,
                // counts and random draws go on as usual.
                p.m_shown = shown;
                p.Advance(p.m_unscaledTime ? unscaled : delta);
            });
        });
    }
    Active().Join(this, m_slot);
    if (m_settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Active().Leave(m_slot);
    m_playing = false;
    m_particles.clear();
}

// Restarts the cycle without removing live particles. The child list covers the whole subtree, so
// children are played without their own children.
void ParticleSystem::Play(bool withChildren) {
    m_playing = true;
    m_time = kCycleNotStarted;
    m_rateCarry = 0;
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    m_particles.clear();
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) child->Clear(false);
}

void ParticleSystem::Emit(int count) {
    // No more turns than there is room for.
    const int room = m_settings.maxParticles - static_cast<int>(m_particles.size());
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return m_playing && m_settings.EmitsAnything();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Live particles first: told without asking the settings.
    if (!m_particles.empty() || isEmitting()) return true;
    if (!withChildren) return false;
    // Asked every frame for every running effect, so the walk stops at the first live one.
    return FindInSubtree(gameObject(), false, [this](GameObject* go) {
               for (const auto& c : go->components()) {
                   const ParticleSystem* p = c->As<ParticleSystem>();
                   if (p && p != this && (p->isEmitting() || p->particleCount() > 0)) return true;
               }
               return false;
           }) != nullptr;
}

float ParticleSystem::NextUnit() {
    // xorshift32: the effects' own sequence, so visuals never move the game's shared generator.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0 up to but not including 1. The
    // state must not be 0, as xorshift would then stay there.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= m_settings.maxParticles) return;
    const ParticleEffectData& s = m_settings;
    const Transform* t = transform();
    // Centres the spread on the direction turned by the object: direction 90, spread 60 and no
    // rotation give 60 to 120 degrees. The draws for angle, speed and lifetime are made whether or
    // not the particle is shown, so the sequence stays the same.
    const float degrees = s.direction + t->eulerAngles().z + (NextUnit() - 0.5f) * s.spread;
    const float speed = s.speedMin + (s.speedMax - s.speedMin) * NextUnit();
    Particle p;
    if (m_shown) {
        p.position = t->position().xy();
        p.velocity = {std::cos(degrees * math::kDeg2Rad) * speed, std::sin(degrees * math::kDeg2Rad) * speed};
    }
    p.lifetime = s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * NextUnit();
    m_particles.push_back(p);
}

// Bursts due in (from, to] of the cycle, and the rate's share of that span.
void ParticleSystem::EmitDue(float from, float to) {
    // The open start keeps a burst that fired exactly at the end of one step from firing again in
    // the next.
    for (const ParticleBurst& b : m_settings.bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
    if (m_settings.rate <= 0) return;
    // Fractions are carried over: rate 30 over 0.05 s gives 1.5, so one particle leaves and 0.5
    // stays; the next such step reaches 2 and emits two. The max keeps the not-started mark of -1
    // from counting as a second of emission.
    m_rateCarry += m_settings.rate * (to - std::max(from, 0.0f));
    const int count = static_cast<int>(m_rateCarry);
    m_rateCarry -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::Advance(float delta) {
    if (delta > 0) {
        // Moves and drops the expired in one walk, keeping the order.
        std::size_t kept = 0;
        // Works on a copy of each particle and writes it at or before its old place, so nothing
        // unread is overwritten.
        for (Particle p : m_particles) {
            p.age += delta;
            if (m_shown) {
                // Velocity changes before position, so gravity already acts on this step's
                // movement.
                p.velocity.y += m_settings.gravity * delta;
                p.position = p.position + p.velocity * delta;
            }
            if (!(p.age >= p.lifetime)) m_particles[kept++] = p;
        }
        m_particles.resize(kept);
    }
    if (!m_playing) return;
    const float d = m_settings.duration;
    float from = m_time;
    float to = std::max(m_time, 0.0f) + delta;
    // Finishes every cycle the step passes, up to the cap. With duration 0.5, looping, at 0.4 and
    // a step of 0.7, the end is 1.1: it emits for 0.4 to 0.5, then a whole cycle, then 0 to 0.1.
    for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
        if (to < d || d <= 0) break;
        EmitDue(from, d);
        if (!m_settings.loop) {
            m_playing = false;
            m_time = d;
            return;
        }
        // The next cycle begins before 0 again, so its bursts at time 0 fire.
        from = kCycleNotStarted;
        to -= d;
    }
    if (d <= 0) {
        // A zero-length effect is one instant of emission.
        EmitDue(from, 0);
        m_playing = false;
        return;
    }
    // Time beyond the cap is dropped here instead of piling up for later frames.
    to = std::min(to, d);
    EmitDue(from, to);
    m_time = to;
}

void ParticleSystem::SubmitDraw(DrawList& list) {
    if (m_particles.empty() || !isActiveAndEnabled()) return;
    const ParticleEffectData& s = m_settings;
    // A streak is drawn as squares spaced along it, at most this many.
    constexpr int kMaxStreakDots = 16;
    for (const Particle& p : m_particles) {
        // Share of life used up, which drives both the size and the colour.
        const float t = math::Clamp01(p.age / p.lifetime);
        const float size = s.startSize + (s.endSize - s.startSize) * t;
        DrawItem item;
        item.kind = DrawKind::Rect;
        item.space = DrawSpace::World;
        item.canvasOrder = m_drawCanvasOrder;
        item.orderInLayer = s.sortingOrder;
        item.color = Lerp(s.startColor, s.endColor, t);
        const Vector2 back = Vector3(p.velocity).Normalized().xy() * -1.0f;
        const float length = s.lengthScale * size;
        int dots = 1;
        // Size 0.2 with lengthScale 4 gives a length of 0.8 and 4 squares, their centres 0.8 / 3
        // apart from the particle backwards. A zero size would divide by zero, and without a
        // direction there is nowhere to trail, so both keep one square.
        if (length > size && size > 0 && back != Vector2{})
            dots = std::min(kMaxStreakDots, static_cast<int>(std::ceil(length / size)));
        for (int i = 0; i < dots; ++i) {
            const float along = dots > 1 ? length * static_cast<float>(i) / static_cast<float>(dots - 1) : 0;
            const Vector2 at = p.position + back * along;
            item.rect = {at.x - size * 0.5f, at.y - size * 0.5f, size, size};
            list.Add(item);
        }
    }
}

}  // namespace engine
