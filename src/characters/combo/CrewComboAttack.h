#pragma once
// The crew combo and the combo fever. Every 5 to 10 s a team of crew members of one attack kind,
// then the ship, asks for taps: a bubble shows over each in turn, and a tap on the bubbled
// character in time moves on to the next. A full team fires the ship's combo launcher of that kind
// at the combo level and adds 1 to the fever value. The fever (started by the HUD's gauge) pops
// bubbles over random members for its seconds, and each tapped one fires a level-1 launch at once.
// A warp stops both and takes every launch off.
//
// A scene component with a static instance; the static queries answer false while there is none.
// Every timer counts scaled time.
#include <array>
#include <cstdint>
#include <vector>

#include "data/CrewAttackDef.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zuGame {

class Captain;

class CrewComboAttack : public engine::Behaviour {
public:
    static constexpr int TEAM_ATTACK_MAX_NUM = 3;
    static constexpr int kSlotCount = 6;
    static constexpr int kMaxComboLevel = 5;
    // Seconds without a free bubble slot that fail a combo.
    static constexpr float kSlotWaitLimit = 2;
    static constexpr float kOutTime = 1;
    static constexpr float kFeverCoolDown = 2;

    // One bubble slot.
    struct WorkVfxData {
        engine::Ref<engine::SkeletonAnimation> aniVfx;
        // The character under the bubble (0 the ship, 1..25 crew); -1 when free.
        int idTarget = -1;
        // 0 free, 1 waiting for a tap, 2 tapped.
        int waitTap = 0;
        float elaspedTime = 0;
        // Seconds left of "out_none" after the wait; -1 when not leaving.
        float outTime = -1;
        bool busy = false;
        // Finished: the slot is freed once the bubble's animation has ended.
        bool endCheck = false;
    };

    // Editor-set.
    float teamAttackMinInterval = 5;
    float teamAttackMaxInterval = 10;
    float teamAttackFailedTime = 3;
    std::vector<engine::Ref<engine::SkeletonAnimation>> m_aniComboMelee;
    std::vector<engine::Ref<engine::SkeletonAnimation>> m_aniComboRanged;
    std::vector<engine::Ref<engine::SkeletonAnimation>> m_aniComboSpecial;

    static CrewComboAttack* instance() { return m_instance.get(); }
    // The fever value the HUD's gauge shows; setting is ignored while a fever or its cool-down runs.
    static int comboFeverValue() { return m_comboFeverValue; }
    static void comboFeverValue(int _value);
    static bool CanComboFeverValue();
    static float comboFeverCoolDown() { return m_comboFeverCoolDown; }
    static bool IsCrewCombPlaying();
    static bool IsCrewCombFever();
    // A finger down on character `_id`: true when a waiting bubble over it took the tap.
    static bool OnTouch(int _id);

    // Where the crew-combo lesson's pointer goes: hidden while no combo runs, else over the first
    // bubble still waiting for a tap (`_world`: its character's position plus the offset); with
    // none waiting it stays where it is. The guide, above this library, places its icon by it.
    enum class GuidePlace { Hidden, At, Unchanged };
    GuidePlace GuideIconPlace(engine::Vector3& _world) const;
    // The top of a bubble over its character: the pointer stands on it, clear of the bubble.
    engine::Vector3 m_guideIconOffset{0, 0.8f, 0};

    // True: a fever without end and without reset; false: the fever stops. A debugging entry.
    void OnDebugCrewComboFever(bool _enable);

    // Picks the next attack team; the combo level to play, 0 for none.
    int SetupTeamAttack();

    const std::array<WorkVfxData, kSlotCount>& workVfxData() const { return m_workVfxData; }
    const std::array<int, TEAM_ATTACK_MAX_NUM + 1>& teamAttackers() const { return m_teamAttackers; }
    int teamAttackerNum() const { return m_teamAttackerNum; }
    CrewAttackDef teamAttackType() const { return m_teamAttackType; }
    float interval() const { return m_interval; }
    float remainComboFeverSec() const { return m_remainComboFeverSec; }
    // The launches of fever taps still running.
    int runningLaunchNum() const { return static_cast<int>(m_launches.size()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Sequence ComboSequence(engine::Ref<CrewComboAttack> _self, int _level);
    static engine::Sequence FeverSequence(engine::Ref<CrewComboAttack> _self);

    std::vector<engine::Ref<engine::SkeletonAnimation>>* WorkBubbles(CrewAttackDef _type);
    engine::SkeletonAnimation* GetCrewComboAnimation(CrewAttackDef _type);
    bool CanUseCrewComboAnimation(CrewAttackDef _type);
    int FreeSlot() const;
    bool HasBusySlot(int _id) const;
    // Starts a waiting bubble of `_type` over character `_id` in slot `_slot`; false without one.
    bool StartBubble(int _slot, int _id, CrewAttackDef _type);
    // Keeps the bubble over its character; false when the character has left the field.
    bool FollowTarget(WorkVfxData& _slot);
    // One frame of a waiting bubble's "out_none" rule; true when its time has run out.
    bool WaitStep(WorkVfxData& _slot, float _dt);
    void EndSlot(WorkVfxData& _slot, const char* _animation);
    bool OnTapCharacter(int _id);
    // The launch of that kind on the ship; an empty sequence when the ship has no such launcher.
    engine::Sequence ShootWeapon(CrewAttackDef _type, int _level);
    void StopCrewCombo();
    void StopCrewComboFever();
    void StopLaunches();
    // Runs a fever tap's launch beside the fever and forgets it at its end.
    void StartLaunch(engine::Sequence _launch);
    static engine::Sequence TrackedLaunch(engine::Ref<CrewComboAttack> _self, int _serial,
                                          engine::Sequence _launch);
    void OnCrewComboFever(int _sec, bool _reset);
    void OnBeginWarp();
    float NextInterval() const;

    static inline engine::Ref<CrewComboAttack> m_instance;
    static inline int m_comboFeverValue = 0;
    static inline float m_comboFeverCoolDown = -1;
    static const bool s_resetRegistered;

    std::vector<engine::Ref<engine::SkeletonAnimation>> m_workComboMelee;
    std::vector<engine::Ref<engine::SkeletonAnimation>> m_workComboRanged;
    std::vector<engine::Ref<engine::SkeletonAnimation>> m_workComboSpecial;
    std::array<WorkVfxData, kSlotCount> m_workVfxData{};
    std::uint64_t m_crewComboCoroutine = 0;
    std::uint64_t m_crewComboFeverCoroutine = 0;
    bool m_comboRunning = false;
    bool m_feverRunning = false;
    struct Launch {
        int serial = 0;
        std::uint64_t id = 0;
    };
    std::vector<Launch> m_launches;
    int m_launchSerial = 0;
    std::array<int, kMaxComboLevel + 1> m_attackerNums{0, 1, 2, 2, 3, 3};
    std::array<int, TEAM_ATTACK_MAX_NUM + 1> m_teamAttackers{};
    CrewAttackDef m_teamAttackType = CrewAttackDef::Unknown;
    int m_teamAttackerNum = 0;
    int m_workCrewNum = 0;
    std::array<int, 10> m_workCrewIndexs{};
    float m_interval = 0;
    float m_remainComboFeverSec = 0;
};

}  // namespace zuGame
