#pragma once
// Plays one skeleton on a scene object: animation tracks, skin, tint and time scale, bones seen
// through the object's transform. The bones stand as the tracks' animations pose them (the rest
// pose where none keys them; a later track over an earlier one), worked out when first asked for
// after the tracks change, so a skeleton nobody looks at or draws costs no posing. Every active and enabled
// one is advanced on scaled time by the frame phase "SkeletalAnimation" (after the step sequences), on
// unscaled time when asked (so it plays while the game is paused), and drawn as its file's shapes in its tint
// and skin colours, or without shapes as a placeholder: its bounds in its tint with the skeleton's name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Math.h"

namespace engine {

class SkeletonAnimation final : public Behaviour, public DrawSource {
public:
    static constexpr const char* kPhaseName = "SkeletalAnimation";

    ~SkeletonAnimation() override;

    // Takes the skeleton of that name (assets/skeletons/<name>.json, loaded once): the first skin,
    // the file's tint, empty tracks. False, with the skeleton left unset, when it cannot load.
    bool SetSkeleton(const std::string& name);
    bool valid() const { return m_data != nullptr; }
    const SkeletonData* data() const { return m_data.get(); }
    const std::string& skeletonName() const;

    AnimationState& state() { return m_state; }
    const AnimationState& state() const { return m_state; }

    // Multiplies the scaled frame time; 0 holds the animation.
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale > 0 ? scale : 0; }
    // Stepped by the unscaled frame time instead of the scaled one.
    bool unscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    const std::string& skin() const { return m_skin; }
    // False, with the skin unchanged, for a name the skeleton lacks.
    bool SetSkin(const std::string& name);

    // Sort key among world items (higher draws in front).
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // The canvas order it draws at: kWorldCanvasOrder (the default) keeps it among the world
    // items; a higher one puts it in front of the screen canvases below it, for a world view
    // shown inside a menu.
    int drawCanvasOrder() const { return m_drawCanvasOrder; }
    void SetDrawCanvasOrder(int order) { m_drawCanvasOrder = order; }

    // The bone as authored (its rest pose).
    const BoneData* FindBone(std::string_view name) const;
    // The bone as posed now; none without it.
    const BonePose* FindBonePose(std::string_view name) const;
    // The posed bone's position (z 0) through the object's transform; false and zero without it.
    bool GetBoneWorldPosition(std::string_view name, Vector3& out) const;

    // Advances the tracks by `delta` scaled seconds times the time scale, at once.
    void Advance(float delta) { m_state.Update(delta * m_timeScale); }

    void SubmitDraw(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The pose of every bone, by the skeleton's bone order.
    const BonePose& PoseAt(int bone) const;
    void Pose() const;

    std::shared_ptr<const SkeletonData> m_data;
    AnimationState m_state;
    std::string m_skin;
    // m_skin's place among the skeleton's skins: the row of its shapes' colours.
    int m_skinIndex = 0;
    Color m_color = Color::white();
    float m_timeScale = 1;
    bool m_unscaledTime = false;
    int m_sortingOrder = 0;
    int m_drawCanvasOrder = kWorldCanvasOrder;
    int m_slot = -1;
    mutable std::vector<BonePose> m_pose;
    // What m_pose was worked out from: per track, its animation and its time in it (0 for one that
    // holds still or a track without one).
    mutable std::vector<std::pair<const AnimationData*, float>> m_poseInputs;
    // The state's version m_pose was worked out for.
    mutable std::uint64_t m_posedAt = UINT64_MAX;
    // The bone last looked up by name (none for a name the skeleton lacks), while m_foundBoneAsked.
    mutable std::string m_foundBoneName;
    mutable const BoneData* m_foundBone = nullptr;
    mutable bool m_foundBoneAsked = false;
};

}  // namespace engine
