/*
 * Thin static queries over a skeletal animation: each looks a bone up by name and copies its
 * current pose into the caller's output.
 */
#include "rig/RigExtensionHelper.h"

#include "engine/core/Transform.h"

namespace zuGame {

const engine::BoneData* RigExtensionHelper::FindBone(const engine::SkeletonAnimation& animation,
                                                     std::string_view _name) {
    return animation.FindBone(_name);
}

bool RigExtensionHelper::GetBonePosition(const engine::SkeletonAnimation& animation, std::string_view _name,
                                         engine::Vector3& _pos) {
    return animation.GetBoneWorldPosition(_name, _pos);
}

bool RigExtensionHelper::GetBoneRotation(const engine::SkeletonAnimation& animation, std::string_view _name,
                                         engine::Vector3& _rot) {
    // Cleared before the lookup, so a miss leaves zero and not the caller's old value.
    _rot = {};
    const engine::BonePose* bone = animation.FindBonePose(_name);
    if (!bone) return false;
    _rot.z = bone->rotation;
    return true;
}

bool RigExtensionHelper::GetBoneScale(const engine::SkeletonAnimation& animation, std::string_view _name,
                                      engine::Vector3& _scale) {
    // A scale of one is the neutral result; a zero left here would collapse whatever uses it.
    _scale = engine::Vector3::one();
    const engine::BonePose* bone = animation.FindBonePose(_name);
    if (!bone) return false;
    _scale.x = bone->scaleX;
    _scale.y = bone->scaleY;
    return true;
}

bool RigExtensionHelper::GetBoneSRT(const engine::SkeletonAnimation& animation, std::string_view _name,
                                    RigSRT& _srt) {
    _srt = RigSRT{};
    // Looked up once: the ship asks for its muzzle every frame.
    const engine::BonePose* bone = animation.FindBonePose(_name);
    // The default RigSRT above is the answer on a miss: zero position and rotation, scale one.
    if (!bone) return false;
    // Only the position goes to world space; rotation and scale below stay the bone's own.
    _srt.position = animation.transform()->TransformPoint({bone->worldX, bone->worldY, 0});
    _srt.localEulerAngles.z = bone->rotation;
    _srt.localScale.x = bone->scaleX;
    _srt.localScale.y = bone->scaleY;
    return true;
}

}  // namespace zuGame
