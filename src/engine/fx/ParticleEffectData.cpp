/*
 * Turns the JSON of one effect into checked settings and tells whether such settings can emit at
 * all. Parsing fills a local copy that starts from the defaults, so a key left out keeps its
 * default. Problems go through one reader, which is asked at the end, and the caller's effect is
 * replaced only when nothing failed. The limits checked here are what the emitter's arithmetic
 * relies on.
 */
#include "engine/fx/ParticleEffectData.h"

#include <cmath>
#include <string>

#include "engine/anim/JsonFieldReader.h"
#include "engine/core/QuickJson.h"

namespace engine {

bool ParticleEffectData::EmitsAnything() const {
    if (maxParticles <= 0) return false;
    // A rate needs a cycle of some length to add up over, while a burst at time 0 also fires in an
    // effect of zero duration, so bursts are looked at separately.
    if (rate > 0 && duration > 0) return true;
    for (const ParticleBurst& b : bursts)
        if (b.count > 0) return true;
    return false;
}

bool ParticleEffectData::Parse(const JsonNode& json, const std::string& file, const std::string& name,
                               ParticleEffectData& out, std::string& error) {
    error.clear();
    JsonFieldReader read(file, error);
    if (!json.isObject()) return read.Fail(name, "must be an object");
    ParticleEffectData d;
    auto flag = [&](const char* key, bool& value) {
        if (const JsonNode* it = json.Find(key)) {
            if (it->isBoolean())
                value = it->boolean();
            else
                read.Fail(name + "." + key, "must be true or false");
        }
    };
    // A pair [min, max] (or [start, end]); one number stands for both.
    auto pair = [&](const char* key, float& a, float& b) {
        const JsonNode* it = json.Find(key);
        if (it == nullptr) return;
        if (it->isNumber()) {
            a = b = it->number<float>();
            return;
        }
        float v[2];
        if (read.Numbers(*it, name + "." + key, 2, v)) a = v[0], b = v[1];
    };
    auto colour = [&](const char* key, Color& c) {
        const JsonNode* it = json.Find(key);
        if (it == nullptr) return;
        float v[4];
        if (read.Numbers(*it, name + "." + key, 4, v)) c = {v[0], v[1], v[2], v[3]};
    };

    // Read before the bursts, whose times are checked against it.
    d.duration = read.Number(json, "duration", name, d.duration);
    if (d.duration < 0) read.Fail(name + ".duration", "must not be below 0");
    flag("loop", d.loop);
    flag("playOnAwake", d.playOnAwake);
    d.rate = read.Number(json, "rate", name, d.rate);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(d.rate >= 0 && d.rate <= kMaxRate))
        read.Fail(name + ".rate", "must lie in 0.." + std::to_string(static_cast<int>(kMaxRate)));
    if (const JsonNode* it = json.Find("bursts")) {
        if (!it->isArray()) read.Fail(name + ".bursts", "must be an array");
        // The array test is repeated in the condition because the failure above does not leave the
        // function.
        for (std::size_t i = 0; it->isArray() && i < it->size(); ++i) {
            const JsonNode& b = (*it)[i];
            const std::string field = name + ".bursts[" + std::to_string(i) + "]";
            if (!b.isObject()) {
                read.Fail(field, "must be an object");
                break;
            }
            ParticleBurst burst;
            burst.time = read.Number(b, "time", field, 0);
            const float count = read.Number(b, "count", field, 0);
            // Range first: a float past the int range has no int to compare with.
            if (!(count >= 0 && count <= kMaxParticles) || count != std::floor(count))
                read.Fail(field + ".count",
                          "must be a whole number from 0 to " + std::to_string(kMaxParticles));
            if (burst.time < 0 || burst.time > d.duration)
                read.Fail(field + ".time", "must lie within the duration");
            // This also stops after a failure in an earlier field, since the effect is refused
            // anyway. The cast below is reached only by a count known to be whole and in range.
            if (read.failed()) break;
            burst.count = static_cast<int>(count);
            d.bursts.push_back(burst);
        }
    }
    pair("lifetime", d.lifetimeMin, d.lifetimeMax);
    // Drawing divides a particle's age by its lifetime, so 0 must not get through.
    if (d.lifetimeMin <= 0 || d.lifetimeMax < d.lifetimeMin)
        read.Fail(name + ".lifetime", "must be above 0, the smaller first");
    pair("speed", d.speedMin, d.speedMax);
    if (d.speedMax < d.speedMin) read.Fail(name + ".speed", "must give the smaller first");
    d.direction = read.Number(json, "direction", name, d.direction);
    d.spread = read.Number(json, "spread", name, d.spread);
    // A start and an end rather than a range, so a shrinking particle such as [0.2, 0.05] is
    // valid.
    pair("size", d.startSize, d.endSize);
    if (d.startSize < 0 || d.endSize < 0) read.Fail(name + ".size", "must not be below 0");
    colour("color", d.startColor);
    colour("endColor", d.endColor);
    d.gravity = read.Number(json, "gravity", name, d.gravity);
    // Read as a float and range-checked before the cast, because converting a float outside the
    // int range is undefined. A fraction is cut, so 12.7 gives 12.
    const float maxParticles = read.Number(json, "maxParticles", name, static_cast<float>(d.maxParticles));
    if (!(maxParticles >= 0 && maxParticles <= kMaxParticles))
        read.Fail(name + ".maxParticles", "must lie in 0.." + std::to_string(kMaxParticles));
    else
        d.maxParticles = static_cast<int>(maxParticles);
    const float sortingOrder = read.Number(json, "sortingOrder", name, 0);
    // Bounds both signs at once and refuses NaN; the cast then cuts towards zero.
    if (!(std::fabs(sortingOrder) <= kMaxSortingOrder))
        read.Fail(name + ".sortingOrder", "must lie in -" + std::to_string(kMaxSortingOrder) + ".." +
                                              std::to_string(kMaxSortingOrder));
    else
        d.sortingOrder = static_cast<int>(sortingOrder);
    d.lengthScale = read.Number(json, "lengthScale", name, d.lengthScale);
    if (d.lengthScale < 0) read.Fail(name + ".lengthScale", "must not be below 0");
    // Nothing has been written to the caller's effect up to here, so a failed parse leaves it as
    // it was.
    if (read.failed()) return false;
    out = std::move(d);
    return true;
}

}  // namespace engine
