#pragma once
// The named particle effects, read once from one file (the program sets
// <assets>/effects/particles.json: an object of effects by name). A broken file is reported once, naming the
// file and the field, and then holds no effects.
#include <memory>
#include <string>

#include "engine/fx/ParticleEffectData.h"

namespace engine {

class ParticleEffects {
public:
    // The effect of that name, or none (logged) when the file lacks it.
    static const ParticleEffectData* Find(const std::string& name);
    // Whether the file loaded; on failure `error` names the file and the field.
    static bool LoadFile(const std::string& path, std::string& error);

    static void SetFile(const std::string& path);
    static const std::string& file();
};

}  // namespace engine
