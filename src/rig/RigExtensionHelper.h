#pragma once
// Bone and tint operations on a skeletal animation whose skeleton is set. A missing bone is
// reported by a false result with neutral outputs, which callers use as they are. Positions,
// rotations and scales are the bones' as the animation poses them now. Nothing here allocates.
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "rig/RigSRT.h"

namespace zuGame {

class RigExtensionHelper {
public:
    RigExtensionHelper() = delete;

    static const engine::BoneData* FindBone(const engine::SkeletonAnimation& animation,
                                            std::string_view _name);
    // The bone's skeleton-space (x, y, 0) through the animation object's transform; zero without it.
    static bool GetBonePosition(const engine::SkeletonAnimation& animation, std::string_view _name,
                                engine::Vector3& _pos);
    // (0, 0, own rotation in degrees); zero without the bone.
    static bool GetBoneRotation(const engine::SkeletonAnimation& animation, std::string_view _name,
                                engine::Vector3& _rot);
    // (own x scale, own y scale, 1); one without the bone.
    static bool GetBoneScale(const engine::SkeletonAnimation& animation, std::string_view _name,
                             engine::Vector3& _scale);
    static bool GetBoneSRT(const engine::SkeletonAnimation& animation, std::string_view _name, RigSRT& _srt);

    static engine::Color GetColor(const engine::SkeletonAnimation& animation) { return animation.color(); }
    static void SetColor(engine::SkeletonAnimation& animation, engine::Color _color) {
        animation.SetColor(_color);
    }
};

}  // namespace zuGame
