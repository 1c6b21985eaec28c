#pragma once
// One spot: a circle on the battle field, shown for a while. The first character the player drags
// into it takes it and keeps its effect until it leaves the circle (with a little slack), the spot's
// time runs out, or the spot is stopped. Characters are known by id: 0 the captain, a crew member
// its `CrewNameDef` value, -1 nobody. Its time runs on scaled time.
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ITriggerHandler.h"

namespace zuGame {

class Spot final : public engine::Behaviour, public engine::ITriggerHandler {
public:
    static constexpr int s_noCharacter = -1;
    static constexpr float s_inactiveTime = -1;
    // Squared world units beyond the radius a holder may stray before it loses the spot.
    static constexpr float s_leaveSqrSlack = 0.05f;

    void ExecuteSpot(float _effectTime);
    void StopSpot();
    void OnSpotEffect(int _id);
    void OffSpotEffect();

    int characterID() const { return m_characterID; }
    float effectTime() const { return m_effectTime; }
    const std::vector<int>& inSpotCharacterList() const { return m_inSpotCharacterList; }
    engine::SkeletonAnimation* skeletonAnimation() const { return m_skeAnimation.get(); }

    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerExit(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayAnimation(const char* _name, bool _loop);
    void OnCompleteAnimation(const engine::TrackEntry& _entry);
    // Squared distance in x and y from the circle's centre to the character's object; none when the
    // character is not on the field.
    bool SqrDistanceTo(int _id, float& _sqr) const;

    engine::Ref<engine::SkeletonAnimation> m_skeAnimation;
    int m_characterID = s_noCharacter;
    std::vector<int> m_inSpotCharacterList;
    float m_effectTime = s_inactiveTime;
    float m_colOffsetY = 0;
    float m_colSqrRadius = 0;
};

}  // namespace zuGame
