#include "rig/RigExtensionHelper.h"

namespace zuGame {

const engine::BoneData* RigExtensionHelper::FindBone(const engine::SkeletonAnimation& animation,
                                                     const std::string& _name) {
    return animation.FindBone(_name);
}

bool RigExtensionHelper::GetBonePosition(const engine::SkeletonAnimation& animation, const std::string& _name,
                                         engine::Vector3& _pos) {
    return animation.GetBoneWorldPosition(_name, _pos);
}

bool RigExtensionHelper::GetBoneRotation(const engine::SkeletonAnimation& animation, const std::string& _name,
                                         engine::Vector3& _rot) {
    _rot = {};
    const engine::BoneData* bone = FindBone(animation, _name);
    if (!bone) return false;
    _rot.z = bone->rotation;
    return true;
}

bool RigExtensionHelper::GetBoneScale(const engine::SkeletonAnimation& animation, const std::string& _name,
                                      engine::Vector3& _scale) {
    _scale = engine::Vector3::one();
    const engine::BoneData* bone = FindBone(animation, _name);
    if (!bone) return false;
    _scale.x = bone->scaleX;
    _scale.y = bone->scaleY;
    return true;
}

bool RigExtensionHelper::GetBoneSRT(const engine::SkeletonAnimation& animation, const std::string& _name,
                                    RigSRT& _srt) {
    _srt = RigSRT{};
    if (!GetBonePosition(animation, _name, _srt.position)) return false;
    GetBoneRotation(animation, _name, _srt.localEulerAngles);
    GetBoneScale(animation, _name, _srt.localScale);
    return true;
}

}  // namespace zuGame
