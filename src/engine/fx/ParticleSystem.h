#pragma once
// A particle effect on a scene object: emits by its settings while playing, moves its particles on
// scaled time (or, when asked, unscaled time) in the frame phase "Particles" (after the step sequences) and
// draws each as a small square in its colour. An effect is alive while it may still emit or has live
// particles; one that emits nothing is finished at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleEffectData.h"

namespace engine {

class ParticleSystem final : public Behaviour, public DrawSource {
public:
    static constexpr const char* kPhaseName = "Particles";

    ~ParticleSystem() override;

    // Takes the named effect's settings (ParticleEffects); false, keeping the current ones, when
    // there is none. New settings restart the emission, playing at once when they play on awake
    // and the system is active and enabled; particles already out live on.
    bool SetEffect(const std::string& name);
    void SetSettings(const ParticleEffectData& settings);
    const ParticleEffectData& settings() const { return m_settings; }
    const std::string& effectName() const { return m_effectName; }

    // Starts (or restarts) a cycle of emission; with children, every system below does the same.
    void Play(bool withChildren = true);
    // Ends emission; the particles already out live on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // May still emit, or has live particles; with children, any system below counts too.
    bool IsAlive(bool withChildren = true) const;
    bool finished() const { return !IsAlive(true); }

    // The start colour of particles emitted from now on.
    void SetStartColor(Color color) { m_settings.startColor = color; }
    // The streak length of every live particle, from the next draw on (see ParticleEffectData).
    float lengthScale() const { return m_settings.lengthScale; }
    void SetLengthScale(float scale) { m_settings.lengthScale = scale > 0 ? scale : 0; }
    // The canvas order the particles draw at: kWorldCanvasOrder (the default) keeps them among
    // the world items; a higher one puts them in front of the screen canvases below it, for a
    // world view shown inside a menu.
    int drawCanvasOrder() const { return m_drawCanvasOrder; }
    void SetDrawCanvasOrder(int order) { m_drawCanvasOrder = order; }

    // Stepped by the unscaled frame time instead of the scaled one, so it moves while the game is
    // paused.
    bool unscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    // Moves the effect `delta` seconds on, at once.
    void Advance(float delta);

    void SubmitDraw(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
    };
    float NextUnit();
    void EmitOne();
    void EmitDue(float from, float to);

    ParticleEffectData m_settings;
    std::string m_effectName;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_awoken = false;
    bool m_unscaledTime = false;
    // Seconds into the current emission cycle; negative before the first step of a cycle.
    float m_time = -1;
    float m_rateCarry = 0;
    std::uint32_t m_random = 0x9E3779B9u;
    int m_slot = -1;
    int m_drawCanvasOrder = kWorldCanvasOrder;
    // Whether the frames are drawn: where they are not, particles only age (their places only show).
    bool m_shown = true;
};

}  // namespace engine
