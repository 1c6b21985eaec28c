/*
 * Runs two kinds of timed tap rounds over the characters, a team combo and a fever, on one shared
 * set of bubble slots. Update counts the timers down and starts ComboSequence for the team
 * SetupTeamAttack picked; the fever event stops that sequence before it starts FeverSequence, so
 * the two do not overlap. A touch only marks a slot as tapped, and the running sequence acts on
 * the mark at its next pass. Slots close in two steps: endCheck is set while a closing animation
 * plays, then Update frees the slot.
 */
#include "characters/combo/CrewComboAttack.h"

#include <algorithm>
#include <utility>

#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "characters/weapons/FunnelLaunch.h"
#include "characters/weapons/WeaponBeam.h"
#include "characters/weapons/WeaponMissile.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "framework/zuCoroutineHelper.h"
#include "framework/zuEvent.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

using SignalCallback = zuSystem::zuEvent<>::Callback;
using FeverCallback = zuSystem::zuEvent<int, bool>::Callback;

int ComboLevel() {
    return GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm);
}

CrewAttackDef AttackTypeOf(CrewNameDef _name) {
    const GDCrew* table = GamedataManager::GDCrew();
    return table ? table->GetAttackType(_name) : CrewAttackDef::Unknown;
}

engine::GameObject* CharacterObject(int _id) {
    return CharacterManager::GetCharacterObject(_id);
}

}  // namespace

// The instance, the fever value and the cool-down are static and outlast a component. Awake leaves
// the last two as they are, so this reset is what puts them back to their starting values.
const bool CrewComboAttack::s_resetRegistered = engine::RegisterStaticReset([] {
    m_instance = nullptr;
    m_comboFeverValue = 0;
    m_comboFeverCoolDown = -1;
});

// ComboSequence and OnCrewComboFever write the field directly, so this check does not hold them
// back.
void CrewComboAttack::comboFeverValue(int _value) {
    if (CanComboFeverValue()) m_comboFeverValue = _value;
}

bool CrewComboAttack::CanComboFeverValue() {
    // With no instance the fever counts as not running, and the cool-down alone decides. Its
    // starting value of -1 passes just as 0 does.
    return !IsCrewCombFever() && m_comboFeverCoolDown <= 0;
}

bool CrewComboAttack::IsCrewCombPlaying() {
    const CrewComboAttack* self = m_instance.get();
    return self && (self->m_comboRunning || self->m_feverRunning);
}

bool CrewComboAttack::IsCrewCombFever() {
    const CrewComboAttack* self = m_instance.get();
    return self && self->m_feverRunning;
}

bool CrewComboAttack::OnTouch(int _id) {
    CrewComboAttack* self = m_instance.get();
    return self && self->OnTapCharacter(_id);
}

void CrewComboAttack::Awake() {
    // The first component to wake stays the instance, and a later one does not replace it.
    // OnDestroy clears the pointer only for that same component.
    if (!m_instance) m_instance = this;
    // Working copies, because GetCrewComboAnimation rotates the list it takes from; the editor-set
    // lists keep their order.
    m_workComboMelee = m_aniComboMelee;
    m_workComboRanged = m_aniComboRanged;
    m_workComboSpecial = m_aniComboSpecial;
    m_workVfxData.fill(WorkVfxData{});
}

void CrewComboAttack::Start() {
    m_interval = NextInterval();
    // OnDestroy removes these listeners with the same callback and the same event time as given
    // here, so a change to one place needs the same change in the other.
    GameEvents::beginCrewComboFeverEvent.AddListener(
        FeverCallback::Of<&CrewComboAttack::OnCrewComboFever>(this), zuSystem::EventTime::PostFrameUpdate);
    GameEvents::beginWarpEvent.AddListener(SignalCallback::Of<&CrewComboAttack::OnBeginWarp>(this),
                                           zuSystem::EventTime::Immediate);
}

void CrewComboAttack::OnDestroy() {
    GameEvents::beginCrewComboFeverEvent.RemoveListener(
        FeverCallback::Of<&CrewComboAttack::OnCrewComboFever>(this), zuSystem::EventTime::PostFrameUpdate);
    GameEvents::beginWarpEvent.RemoveListener(SignalCallback::Of<&CrewComboAttack::OnBeginWarp>(this),
                                              zuSystem::EventTime::Immediate);
    if (m_instance.get() == this) m_instance = nullptr;
}

float CrewComboAttack::NextInterval() const {
    return engine::Random::Range(teamAttackMinInterval, teamAttackMaxInterval);
}

void CrewComboAttack::Update() {
    const float dt = engine::Time::deltaTime();
    // Both timers run during a combo or a fever too. FeverSequence only reads the remaining
    // seconds, so counting them down here is what ends it.
    m_remainComboFeverSec = std::max(0.0f, m_remainComboFeverSec - dt);
    m_comboFeverCoolDown = std::max(0.0f, m_comboFeverCoolDown - dt);
    // The interval stands still here while a sequence runs. A new one is drawn as the combo
    // starts, so its seconds are counted only after the combo and its launch are over.
    if (!m_comboRunning && !m_feverRunning) {
        m_interval = std::max(0.0f, m_interval - dt);
        if (m_interval <= 0) {
            // Level 0 means no team could be formed. The interval is drawn again all the same, so
            // the next try comes a whole interval later and not on the next frame.
            if (const int level = SetupTeamAttack(); level > 0) {
                m_comboRunning = true;
                m_crewComboCoroutine = StartSequence(ComboSequence(this, level));
            }
            m_interval = NextInterval();
        }
    }
    // Second step of closing a slot: it stays busy until the closing animation has completed, then
    // the bubble is hidden and the slot goes back to its defaults. A bubble that is gone, or has
    // nothing on track 0, frees its slot at once.
    for (WorkVfxData& slot : m_workVfxData) {
        if (!slot.busy || !slot.endCheck) continue;
        engine::SkeletonAnimation* bubble = slot.aniVfx.get();
        const engine::TrackEntry* current = bubble ? bubble->state().GetCurrent(0) : nullptr;
        if (current && !current->IsComplete()) continue;
        // A completed "in" is not a closing animation, so the slot is kept and its end mark taken
        // back.
        if (current && current->name() == "in") {
            slot.endCheck = false;
            continue;
        }
        if (bubble) bubble->gameObject()->SetActive(false);
        slot = WorkVfxData{};
    }
}

// The attack kind is that of one member drawn from the whole joined list, so a kind with more
// members comes up more often: with 6 melee and 2 ranged joined, melee is drawn 3 times in 4.
int CrewComboAttack::SetupTeamAttack() {
    int level = std::min(ComboLevel(), kMaxComboLevel);
    const std::vector<CrewNameDef>& joined = GRCrew::joinedCrewList();
    if (level < 1 || joined.empty()) return 0;
    int wanted = m_attackerNums[static_cast<std::size_t>(level)];
    const CrewNameDef drawn =
        joined[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(joined.size())))];
    m_teamAttackType = AttackTypeOf(drawn);
    m_workCrewNum = 0;
    // Collects positions in the joined list, not character ids, and stops once the work array is
    // full. The drawn member gets no special place: if it cannot take part, others of its kind
    // still can.
    for (std::size_t i = 0; i < joined.size() && m_workCrewNum < static_cast<int>(m_workCrewIndexs.size());
         ++i) {
        const Crew* crew = CharacterManager::GetCrew(joined[i]);
        if (!crew) {
            engine::Log::Warning("crew combo: joined member ", static_cast<int>(joined[i]),
                                 " is not on the field, skipped");
            continue;
        }
        if (AttackTypeOf(joined[i]) != m_teamAttackType || !crew->CanCrewCombo()) continue;
        m_workCrewIndexs[static_cast<std::size_t>(m_workCrewNum++)] = static_cast<int>(i);
    }
    if (m_workCrewNum == 0) return 0;
    // Too few candidates lower the level to the highest one whose team they can fill. At level 5
    // three are wanted; with two candidates, level 4 also needs three, level 3 needs two, so level
    // 3 is played. One candidate ends at level 1, so the search cannot come up empty.
    if (wanted > m_workCrewNum) {
        for (int k = level - 1; k >= 1; --k) {
            if (m_attackerNums[static_cast<std::size_t>(k)] <= m_workCrewNum) {
                level = k;
                break;
            }
        }
        wanted = m_attackerNums[static_cast<std::size_t>(level)];
    }
    // Draws without repeats: each pick is swapped behind the part still open. From {4, 7, 9} a
    // pick of 0 takes 4, leaves {9, 7, 4}, and the next draw sees only the first two.
    int left = m_workCrewNum;
    for (int n = 0; n < wanted; ++n) {
        const int pick = engine::Random::RangeExclusive(0, left);
        m_teamAttackers[static_cast<std::size_t>(n)] = static_cast<int>(
            joined[static_cast<std::size_t>(m_workCrewIndexs[static_cast<std::size_t>(pick)])]);
        std::swap(m_workCrewIndexs[static_cast<std::size_t>(pick)],
                  m_workCrewIndexs[static_cast<std::size_t>(left - 1)]);
        --left;
    }
    // The ship is last in the team. The array has one place more than the largest crew team, so
    // this index fits even with three attackers.
    m_teamAttackers[static_cast<std::size_t>(wanted)] = CharacterManager::kCaptainID;
    m_teamAttackerNum = wanted + 1;
    return level;
}

std::vector<engine::Ref<engine::SkeletonAnimation>>* CrewComboAttack::WorkBubbles(CrewAttackDef _type) {
    switch (_type) {
        case CrewAttackDef::Melee:
            return &m_workComboMelee;
        case CrewAttackDef::Ranged:
            return &m_workComboRanged;
        case CrewAttackDef::Special:
            return &m_workComboSpecial;
        default:
            return nullptr;
    }
}

// Takes the front bubble and moves it to the back, so the bubbles of one kind are used in turn.
// Null when the kind has no list, the list is empty or that bubble is gone.
engine::SkeletonAnimation* CrewComboAttack::GetCrewComboAnimation(CrewAttackDef _type) {
    std::vector<engine::Ref<engine::SkeletonAnimation>>* work = WorkBubbles(_type);
    if (!work || work->empty()) return nullptr;
    std::rotate(work->begin(), work->begin() + 1, work->end());
    return work->back().get();
}

// Looks at the front bubble because that is the one GetCrewComboAnimation hands out next; if it is
// still showing, starting it again would pull it off its present character.
bool CrewComboAttack::CanUseCrewComboAnimation(CrewAttackDef _type) {
    const std::vector<engine::Ref<engine::SkeletonAnimation>>* work = WorkBubbles(_type);
    const engine::SkeletonAnimation* first = work && !work->empty() ? work->front().get() : nullptr;
    return first && !first->gameObject()->activeSelf();
}

int CrewComboAttack::FreeSlot() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (!m_workVfxData[static_cast<std::size_t>(i)].busy) return i;
    return -1;
}

bool CrewComboAttack::HasBusySlot(int _id) const {
    return std::any_of(m_workVfxData.begin(), m_workVfxData.end(),
                       [_id](const WorkVfxData& slot) { return slot.busy && slot.idTarget == _id; });
}

bool CrewComboAttack::StartBubble(int _slot, int _id, CrewAttackDef _type) {
    engine::SkeletonAnimation* bubble = GetCrewComboAnimation(_type);
    if (!bubble) return false;
    SoundManager::Play(SoundDataID::CrewComboSelectSE);
    // The slot is filled before FollowTarget, which reads the bubble and the character from it. It
    // begins as waiting for a tap, with no time passed and no leaving animation.
    WorkVfxData& slot = m_workVfxData[static_cast<std::size_t>(_slot)];
    slot = WorkVfxData{bubble, _id, 1, 0, -1, true, false};
    bubble->gameObject()->SetActive(true);
    FollowTarget(slot);
    bubble->state().SetAnimation(0, "in", false);
    bubble->state().AddAnimation(0, "loop", true);
    return true;
}

bool CrewComboAttack::FollowTarget(WorkVfxData& _slot) {
    const engine::GameObject* target = CharacterObject(_slot.idTarget);
    engine::SkeletonAnimation* bubble = _slot.aniVfx.get();
    if (!target || !bubble) return false;
    bubble->transform()->SetPosition(target->transform()->position());
    return true;
}

// With a limit of 3 s, the first call at or past 3 s only starts "out_none" and sets outTime to 1;
// later calls count that down, so the wait is over after about 4 s. The slot still takes a tap
// during that last second, as waitTap stays 1 and endCheck is not yet set.
bool CrewComboAttack::WaitStep(WorkVfxData& _slot, float _dt) {
    bool over = false;
    if (_slot.elaspedTime >= teamAttackFailedTime) {
        if (_slot.outTime == -1) {
            if (engine::SkeletonAnimation* bubble = _slot.aniVfx.get())
                bubble->state().SetAnimation(0, "out_none", false);
            _slot.outTime = kOutTime;
        } else {
            _slot.outTime = std::max(0.0f, _slot.outTime - _dt);
            if (_slot.outTime <= 0) {
                _slot.outTime = -1;
                _slot.endCheck = true;
                over = true;
            }
        }
    }
    _slot.elaspedTime += _dt;
    return over;
}

// First step of closing a slot. It stays busy and keeps its target, but endCheck makes
// OnTapCharacter pass it over.
void CrewComboAttack::EndSlot(WorkVfxData& _slot, const char* _animation) {
    if (engine::SkeletonAnimation* bubble = _slot.aniVfx.get())
        bubble->state().SetAnimation(0, _animation, false);
    _slot.endCheck = true;
}

bool CrewComboAttack::OnTapCharacter(int _id) {
    for (WorkVfxData& slot : m_workVfxData) {
        // Moving waitTap from 1 to 2 means a second touch on the same bubble is not taken again.
        if (slot.busy && !slot.endCheck && slot.waitTap == 1 && slot.idTarget == _id) {
            slot.waitTap = 2;
            return true;
        }
    }
    return false;
}

// The launcher is looked up on the ship whichever character was tapped; the attack kind only
// selects the component.
engine::Sequence CrewComboAttack::ShootWeapon(CrewAttackDef _type, int _level) {
    engine::GameObject* ship = CharacterManager::GetCaptainObject();
    if (!ship) return {};
    switch (_type) {
        case CrewAttackDef::Special:
            if (auto* funnel = ship->GetComponent<FunnelLaunch>()) return funnel->OnShoot(_level);
            break;
        case CrewAttackDef::Melee:
            if (auto* beam = ship->GetComponent<WeaponBeam>()) return beam->OnShoot(_level);
            break;
        case CrewAttackDef::Ranged:
            if (auto* missile = ship->GetComponent<WeaponMissile>()) return missile->OnShoot(_level);
            break;
        default:
            break;
    }
    return {};
}

// Static and given a Ref because the component can be destroyed while the sequence is suspended.
// Each co_await inside the team loop is therefore followed by a new test of _self before its
// members are used.
engine::Sequence CrewComboAttack::ComboSequence(engine::Ref<CrewComboAttack> _self, int _level) {
    bool failed = false;
    for (int i = 0; !failed && _self && i < _self->m_teamAttackerNum; ++i) {
        const int id = _self->m_teamAttackers[static_cast<std::size_t>(i)];
        float error = 0;
        int slotIndex = -1;
        while (_self) {
            slotIndex = _self->FreeSlot();
            if (slotIndex >= 0) {
                // The bubble starts on the next frame, in a slot still free then.
                co_await engine::NextFrame{};
                if (!_self) co_return;
                slotIndex = _self->FreeSlot();
                if (slotIndex >= 0) break;
            }
            // Counts only the passes that found no usable slot, including one where a slot was
            // free but had been taken by the next frame.
            error += engine::Time::deltaTime();
            if (error >= kSlotWaitLimit) break;
            co_await engine::NextFrame{};
        }
        if (!_self) co_return;
        if (slotIndex < 0 || !CharacterObject(id) ||
            !_self->StartBubble(slotIndex, id, _self->m_teamAttackType)) {
            failed = true;
            break;
        }
        while (true) {
            CrewComboAttack* self = _self.get();
            if (!self) co_return;
            // Fetched anew on every pass, so no reference into the component is held across a
            // co_await. A waitTap other than 1 means the tap has come.
            WorkVfxData& slot = self->m_workVfxData[static_cast<std::size_t>(slotIndex)];
            if (slot.waitTap != 1) break;
            // A character gone from the field ends the combo.
            if (!self->FollowTarget(slot)) {
                self->EndSlot(slot, "reset");
                failed = true;
                break;
            }
            if (self->WaitStep(slot, engine::Time::deltaTime())) {
                failed = true;
                break;
            }
            co_await engine::NextFrame{};
        }
        if (failed || !_self) break;
        WorkVfxData& slot = _self->m_workVfxData[static_cast<std::size_t>(slotIndex)];
        _self->EndSlot(slot, i == _self->m_teamAttackerNum - 1 ? "out_captain" : "out_crew");
    }
    if (!_self) co_return;
    // Only a full team gets here without failing. The launch is awaited before m_comboRunning is
    // cleared, so the combo counts as playing until its weapon has finished.
    if (!failed) {
        GRPlaylog::crewComboNum(GRPlaylog::crewComboNum() + 1);
        ++m_comboFeverValue;
        co_await _self->ShootWeapon(_self->m_teamAttackType, _level);
    }
    if (CrewComboAttack* self = _self.get()) {
        self->m_comboRunning = false;
        self->m_crewComboCoroutine = 0;
    }
}

// The sequence is stopped before its team is cleared. Open bubbles are not freed here; they play
// "reset" and Update releases them.
void CrewComboAttack::StopCrewCombo() {
    if (m_crewComboCoroutine != 0) StopSequence(m_crewComboCoroutine);
    m_crewComboCoroutine = 0;
    m_comboRunning = false;
    m_teamAttackers.fill(0);
    m_teamAttackerNum = 0;
    for (WorkVfxData& slot : m_workVfxData)
        if (slot.busy && !slot.endCheck) EndSlot(slot, "reset");
}

void CrewComboAttack::OnCrewComboFever(int _sec, bool _reset) {
    StopCrewCombo();
    if (!m_feverRunning && ComboLevel() > 0 && GRCrew::joinedCrewNum() > 0) {
        // While a fever is running, a further event neither extends nor restarts it. The zero
        // interval lets a bubble appear on the first pass after the opening waits.
        m_remainComboFeverSec = std::max(m_remainComboFeverSec, static_cast<float>(_sec));
        m_interval = 0;
        m_feverRunning = true;
        m_crewComboFeverCoroutine = StartSequence(FeverSequence(this));
    }
    // Written directly, as the setter would refuse the value now that the fever is running.
    if (_reset) m_comboFeverValue = 0;
}

engine::Sequence CrewComboAttack::FeverSequence(engine::Ref<CrewComboAttack> _self) {
    // Time spent in these waits comes off the fever's seconds, since Update is already counting
    // them down.
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_02;
    while (_self && _self->m_remainComboFeverSec > 0) {
        CrewComboAttack* self = _self.get();
        const float dt = engine::Time::deltaTime();
        const std::vector<CrewNameDef>& joined = GRCrew::joinedCrewList();
        self->m_interval = std::max(0.0f, self->m_interval - dt);
        if (self->m_interval <= 0) {
            const int slotIndex = self->FreeSlot();
            if (slotIndex >= 0 && !joined.empty()) {
                // A random member is turned down if its kind has no hidden bubble in front, it
                // already has a busy slot or it is not on the field. After five misses no bubble
                // starts until the next interval.
                for (int attempt = 0; attempt < 5; ++attempt) {
                    const CrewNameDef name = joined[static_cast<std::size_t>(
                        engine::Random::RangeExclusive(0, static_cast<int>(joined.size())))];
                    const int id = static_cast<int>(name);
                    const CrewAttackDef type = AttackTypeOf(name);
                    if (!self->CanUseCrewComboAnimation(type) || self->HasBusySlot(id) ||
                        !CharacterObject(id))
                        continue;
                    self->StartBubble(slotIndex, id, type);
                    break;
                }
            }
            // The next try follows after 0 to 0.5 s in steps of 0.1, whether or not a bubble was
            // started.
            self->m_interval = static_cast<float>(engine::Random::RangeInclusive(0, 5)) * 0.1f;
        }
        for (WorkVfxData& slot : self->m_workVfxData) {
            if (!slot.busy || slot.endCheck) continue;
            if (!self->FollowTarget(slot)) {
                self->EndSlot(slot, "reset");
                continue;
            }
            if (slot.waitTap == 1) {
                // The result is not needed: WaitStep has already set endCheck on a slot whose time
                // ran out, and a missed bubble does not end the fever.
                self->WaitStep(slot, dt);
                continue;
            }
            slot.elaspedTime += dt;
            // Closed before firing, so the next pass skips the slot and one tap gives one launch.
            self->EndSlot(slot, "out_crew");
            GRPlaylog::crewComboNum(GRPlaylog::crewComboNum() + 1);
            self->StartLaunch(self->ShootWeapon(AttackTypeOf(static_cast<CrewNameDef>(slot.idTarget)), 1));
        }
        co_await engine::NextFrame{};
    }
    CrewComboAttack* self = _self.get();
    if (!self) co_return;
    for (WorkVfxData& slot : self->m_workVfxData)
        if (slot.busy && !slot.endCheck) self->EndSlot(slot, "out_none");
    // The same 2 s as the cool-down, and Update counts both with the same step, so the next combo
    // does not begin before the cool-down is over.
    self->m_interval = 2;
    m_comboFeverCoolDown = kFeverCoolDown;
    self->m_feverRunning = false;
    self->m_crewComboFeverCoroutine = 0;
}

void CrewComboAttack::StartLaunch(engine::Sequence _launch) {
    if (!_launch.valid()) return;
    // The wrapper needs a key to remove its own entry, and the sequence id is known only once
    // StartSequence has returned; the serial is fixed beforehand and passed in.
    const int serial = ++m_launchSerial;
    if (const std::uint64_t id = StartSequence(TrackedLaunch(this, serial, std::move(_launch))); id != 0)
        m_launches.push_back({serial, id});
}

engine::Sequence CrewComboAttack::TrackedLaunch(engine::Ref<CrewComboAttack> _self, int _serial,
                                                engine::Sequence _launch) {
    co_await _launch;
    if (CrewComboAttack* self = _self.get())
        std::erase_if(self->m_launches, [_serial](const Launch& l) { return l.serial == _serial; });
}

void CrewComboAttack::StopCrewComboFever() {
    m_remainComboFeverSec = 0;
    if (m_crewComboFeverCoroutine != 0) StopSequence(m_crewComboFeverCoroutine);
    m_crewComboFeverCoroutine = 0;
    m_feverRunning = false;
    m_interval = NextInterval();
    for (WorkVfxData& slot : m_workVfxData)
        if (slot.busy && !slot.endCheck) EndSlot(slot, "reset");
}

void CrewComboAttack::StopLaunches() {
    // The list is emptied first, so whatever changes m_launches during the stops does not disturb
    // the copy being walked.
    const std::vector<Launch> launches = std::exchange(m_launches, {});
    for (const Launch& launch : launches) StopSequence(launch.id);
    if (engine::GameObject* ship = CharacterManager::GetCaptainObject())
        if (auto* funnel = ship->GetComponent<FunnelLaunch>()) funnel->StopLaunches();
}

void CrewComboAttack::OnBeginWarp() {
    // Both sequences are stopped first, so neither can add a launch after StopLaunches has cleared
    // them.
    StopCrewCombo();
    StopCrewComboFever();
    StopLaunches();
}

void CrewComboAttack::OnDebugCrewComboFever(bool _enable) {
    if (_enable)
        OnCrewComboFever(2147483647, false);
    else
        StopCrewComboFever();
}

CrewComboAttack::GuidePlace CrewComboAttack::GuideIconPlace(engine::Vector3& _world) const {
    // A fever's bubbles get no pointer, as only m_comboRunning counts here. _world is written only
    // when the answer is At.
    if (!m_comboRunning) return GuidePlace::Hidden;
    for (const WorkVfxData& slot : m_workVfxData) {
        if (!slot.busy || slot.endCheck || slot.waitTap != 1) continue;
        const engine::GameObject* target = CharacterObject(slot.idTarget);
        if (!target) continue;
        _world = target->transform()->position() + m_guideIconOffset;
        return GuidePlace::At;
    }
    return GuidePlace::Unchanged;
}

}  // namespace zuGame
