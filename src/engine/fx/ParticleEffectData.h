#pragma once
// How one named particle effect emits: a small data-driven emitter. Particles live in world space
// (they stay where they were emitted when the effect moves), fly straight under gravity and fade
// from the start to the end colour while their size goes from the start to the end size.
//
// Shape of one effect in assets/effects/particles.json (every member may be left out):
//   {"duration": 0.5, "loop": false, "playOnAwake": true, "rate": 0,
//    "bursts": [{"time": 0, "count": 12}], "lifetime": [0.3, 0.6], "speed": [2, 5],
//    "direction": 90, "spread": 360, "size": [0.2, 0.05], "color": [1, 1, 1, 1],
//    "endColor": [1, 1, 1, 0], "gravity": 0, "maxParticles": 100, "sortingOrder": 200,
//    "lengthScale": 0}
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class JsonNode;

struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct ParticleEffectData {
    // Seconds of one emission cycle; a looping effect repeats it until stopped.
    float duration = 1;
    bool loop = false;
    // Plays when its object is first made active.
    bool playOnAwake = true;
    // Particles per second, spread evenly over the cycle.
    float rate = 0;
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 0.5f, lifetimeMax = 0.5f;
    float speedMin = 1, speedMax = 1;
    // Degrees, 0 along +x, counter-clockwise; particles leave within direction +/- spread / 2.
    float direction = 90, spread = 360;
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};
    // World units per second squared along y.
    float gravity = 0;
    int maxParticles = 100;
    int sortingOrder = 0;
    // Above 0 each particle draws as a streak behind it along its flight, lengthScale times its
    // size long; 0 draws squares.
    float lengthScale = 0;

    // Far above any real effect: a burst or a system holds at most kMaxParticles, a rate emits at
    // most kMaxRate a second, and a sorting order stays well inside the int range.
    static constexpr int kMaxParticles = 100000;
    static constexpr float kMaxRate = 100000;
    static constexpr int kMaxSortingOrder = 1000000;

    // Whether it ever emits a particle.
    bool EmitsAnything() const;

    // Reads one effect; on failure `error` names the file and the field ("<file>: <name>.<field> ...").
    static bool Parse(const JsonNode& json, const std::string& file, const std::string& name,
                      ParticleEffectData& out, std::string& error);
};

}  // namespace engine
