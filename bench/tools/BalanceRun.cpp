// halvora_balance: a headless player for balance checks, for scripts/balance.
//   halvora_balance --play-seconds S --csv FILE [--until-stage N] [--until-warp] [--no-warp]
//                   [--copy-at-stage N DIR] --headless [halvora options...]
// --until-stage ends the run (and saves) as soon as the stage reaches N with no lesson running or
// waiting; --until-warp once the first warp is made and the guide has had nothing to teach for ten
// game seconds after it. --no-warp never warps (to play a loaded save where it stands).
// --copy-at-stage saves the game when the stage first reaches N with no lesson running or waiting,
// and copies the data folder to DIR, the run going on: the player's road plays its window run of the
// warp on that copy.
// The game is set up, stepped and ended through the same calls as the program's (the options are the
// program's own, a fixed seed making every run the same one). The player acts only by taps and
// drags through the pointer input, as a finger would, and reads the rule state only to choose, as a
// greedy person does:
//   - the enemy is tapped five times a second;
//   - the lessons are followed: a tap item the boss dropped (skill point, module, memory) is tapped,
//     the lesson's UFO is tapped, every crew combo's bubbles are tapped in turn, the first module is
//     equipped through the module page and its menu, the first memory spent on the captain menu's
//     status page, the first skill learnt as the lesson shows;
//   - past the module lesson, between bosses, each slot's best module is equipped through the module
//     page and its menu: the one with the most damage a second (the taps with their critical hits and
//     the crew by attack type, each with its percentage bonus; an effect counts from the first slot
//     that has it, as in the rules; combo, splash and mineral effects count nothing), among equals
//     (a slot without damage modules) the one the game ranks highest, by rarity and then level, as it
//     does when it scraps the weakest; every other module that can be sold is sold in that menu;
//   - a capsule in stock is used from the capsule page once its effect is not running (an energy
//     refill once the energy is short of full);
//   - a dialog's OK button is tapped when one is open, and the review screen it may open is closed;
//   - a mission whose reward waits is claimed in the missions menu, which is closed once none waits;
//   - while a boss is up, every unlocked command that is ready and paid for by the energy is fired
//     from the command bar;
//   - after a boss ran out of time, its button is tapped again once the damage has grown;
//   - circuits build a hyper core whenever they pay for one, else level the built core with the most
//     damage per circuit; skill points go to the skill with the best gain per point (fewer enemies a
//     stage, and the way to that skill, first), memories to the bond of the member with the most
//     damage, both in the captain menu;
//   - a crew member joins whenever the join is affordable, a member's free skill step is taken, and
//     each command is unlocked once affordable;
//   - a command's next level where its damage a second (its effect, spread over its cooldown or the
//     energy's time for all commands) per mineral beats the best level-up's, the next join's price
//     left;
//   - else the level-up (captain or crew) with the most damage per second gained for its minerals is
//     bought once affordable, the captain's taps counted at five a second: ten or a hundred levels in
//     one tap (the page's multiplier set first) where the minerals pay for them with the next join's
//     price left and the last of them still beats every other single level, else one;
//   - a page left unused for two seconds is closed;
//   - past the warp's stage (its boss beaten, where the guide teaches the warp) the warp is unlocked
//     on the captain page, started from the command bar and confirmed, once the circuits a minute of
//     the run would fall by playing a stage more, and past stage 100 at the latest.
// A list is dragged until the button to tap is inside it; a button that cannot be tapped on its
// open page is left alone for a while. The CSV gets a row at every stage change and every game
// minute: game seconds, stage, captain level, crews, warps. Standard output gets one line per
// milestone with its game and wall time (the opening's end, the first normal enemy killed, the first
// boss beaten counted from the opening's end, stages 10, 50 and 100, each warp with its run's time,
// stage 100 after each warp counted from that warp), and a summary at the end: the boss fights (kills
// with their mean and longest time, per run too, and each stage's time-outs with the farming time up
// to its kill), the commands fired, the taps per button, what was spent on what (modules on equips
// and sales, capsules by name) and what came back (the batteries of the sales), the skills and hyper
// cores owned, each lesson the guide ran with the game seconds it started and ended, and the longest
// stretch the guide was busy.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "data/AchievementTypeDef.h"
#include "data/CaptainCommandDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/device/DataFolder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "game/CommandLine.h"
#include "game/GameRun.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "rules/save/SaveDataManager.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "stage/StageEffect.h"
#include "stage/StageMain.h"
#include "stage/TapItem.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GameGuidePointer.h"
#include "ui/guide/GuideType.h"
#include "ui/guide/ReviewMenuController.h"
#include "ui/hud/UITabMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/CaptainCommandMenuController.h"
#include "ui/menus/CaptainMenuController.h"
#include "ui/menus/EquipMenuController.h"
#include "ui/menus/MissionMenuController.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace {

using zuGame::AchievementTypeDef;
using zuGame::CaptainCommandDef;
using zuGame::CaptainMenuController;
using zuGame::CaptainSkillEffectDef;
using zuGame::CrewNameDef;
using zuGame::EquipMenuController;
using zuGame::GameGuideManager;
using zuGame::GRCaptain;
using zuGame::GRCrew;
using zuGame::GRStage;
using zuGame::GuideType;
using zuGame::MissionMenuController;
using zuGame::UITabMain;
using zuSystem::zuButton2;

constexpr double kTapsPerSecond = 5;
// Where the enemy stands, above the world origin.
constexpr float kEnemyX = 0, kEnemyY = 1.5f;
// A button's click comes at the end of its release; an action that has not shown by then is retried.
constexpr double kActionTimeout = 0.6;
constexpr double kRowEvery = 60;
// After the first warp, the guide's quiet time that ends an --until-warp run.
constexpr double kQuietAfterWarp = 10;
// The longest the guide may stay busy without a break: a lesson that long is stuck.
constexpr double kLongestLesson = 180;

int Usage(const char* why) {
    std::fprintf(stderr,
                 "halvora_balance: %s\nusage: halvora_balance --play-seconds S --csv FILE [--until-stage N] "
                 "[--until-warp] [--no-warp] [--copy-at-stage N DIR] --headless [halvora options...]\n",
                 why);
    return 2;
}

bool Playing() {
    const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
    const zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
    return main && main->loaded() && !main->loadingScreen() && enemy && enemy->life() > 0;
}

// The one active object of that name, else null.
engine::GameObject* Active(engine::Engine& engine, const std::string& name) {
    engine::GameObject* found = nullptr;
    int count = 0;
    engine.ForEachObject(false, [&](engine::GameObject* go) {
        if (go->name() == name && !go->IsPendingDestroy()) {
            found = go;
            ++count;
        }
    });
    return count == 1 ? found : nullptr;
}

// The button of that name while its canvas is shown (the new game's intro hides the main tabs').
zuButton2* ButtonOf(engine::Engine& engine, const std::string& name) {
    engine::GameObject* go = Active(engine, name);
    const engine::Canvas* canvas = go ? go->GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas && canvas->IsShown() ? go->GetComponent<zuButton2>() : nullptr;
}

// The object's own button, or the nearest one it lies in.
engine::GameObject* ButtonAround(engine::GameObject& go) {
    for (engine::Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<zuButton2>()) return t->gameObject();
    return nullptr;
}

engine::Rect ScreenRect(engine::GameObject& go) {
    if (auto* canvas = go.GetComponentInParent<engine::Canvas>()) canvas->Layout();
    const auto* rt = go.GetComponent<engine::RectTransform>();
    return rt ? rt->screenRect() : engine::Rect{};
}

GameGuideManager* Guide() {
    static engine::Ref<GameGuideManager> guide;
    if (!guide) guide = engine::FindObjectOfType<GameGuideManager>();
    return guide.get();
}

GuideType Lesson() {
    const GameGuideManager* guide = Guide();
    return guide ? guide->executeGuideType() : GuideType::None;
}

// No lesson runs or waits its turn.
bool GuideQuiet() {
    const GameGuideManager* guide = Guide();
    return !guide || (guide->executeGuideType() == GuideType::None && guide->cacheGuideList().empty());
}

int WarpStage() {
    const zuGame::GDCommon* common = zuGame::GamedataManager::GDCommon();
    return common ? common->canWarpStageNo() : 100;
}

// The enumeration member's name.
template <class E>
std::string MemberName(E _value) {
    for (const auto& [name, value] : zuGame::EnumMembers<E>::list)
        if (value == _value) return std::string(name);
    return std::to_string(static_cast<int>(_value));
}

// ---- Modules ----

using zuGame::CaptainModuleAccessor;
using zuGame::CaptainModuleCategoryDef;
using zuGame::CaptainModuleEffectDef;
using zuGame::GRCaptainModule;

constexpr std::array<CaptainModuleCategoryDef, 5> kModuleSlots{
    CaptainModuleCategoryDef::Blaster, CaptainModuleCategoryDef::Bullet, CaptainModuleCategoryDef::Head,
    CaptainModuleCategoryDef::Body, CaptainModuleCategoryDef::Pouch};
// The module page's slot buttons, in slot order.
constexpr std::array<const char*, 5> kSlotButtons{"SlotBlaster", "SlotBullet", "SlotHead", "SlotBody",
                                                  "SlotPouch"};

std::size_t SlotIndex(CaptainModuleCategoryDef _category) {
    return static_cast<std::size_t>(_category) - 1;
}

// The held modules of a slot, read without counting as a change of the stat inputs (the rules' list
// getters do count, which would make every attack be summed again).
const GRCaptainModule::ModuleList& ModulesOf(CaptainModuleCategoryDef _category) {
    switch (_category) {
        case CaptainModuleCategoryDef::Blaster:
            return GRCaptainModule::moduleBlasterList();
        case CaptainModuleCategoryDef::Bullet:
            return GRCaptainModule::moduleBulletList();
        case CaptainModuleCategoryDef::Head:
            return GRCaptainModule::moduleHelmetList();
        case CaptainModuleCategoryDef::Body:
            return GRCaptainModule::moduleSuitList();
        default:
            return GRCaptainModule::modulePouchList();
    }
}

const CaptainModuleAccessor* EquippedIn(CaptainModuleCategoryDef _category) {
    const GRCaptainModule::ModuleList& list = ModulesOf(_category);
    const int index = GRCaptainModule::GetEquipModuleIndex(_category);
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
}

bool Sellable(const CaptainModuleAccessor& _module) {
    return !_module.equiping && !_module.locking && !_module.force_locking;
}

// The damage a second with these modules in the five slots, from the present one: the captain's taps
// (with their critical hits) and the crew's attack of each type, each scaled by its percentage
// bonus as the modules change it. As in the rules, an effect counts from the first slot that has it.
// Combo, splash and mineral effects bring no steady damage a second and count nothing.
double LoadoutDps(const std::array<const CaptainModuleAccessor*, 5>& _slots) {
    using zuGame::GameUtility;
    static constexpr std::array kEffects{
        CaptainModuleEffectDef::CaptainDamage,    CaptainModuleEffectDef::CriticalChance,
        CaptainModuleEffectDef::CriticalDamage,   CaptainModuleEffectDef::CrewTotalDamage,
        CaptainModuleEffectDef::CrewMeleeDamage,  CaptainModuleEffectDef::CrewRangedDamage,
        CaptainModuleEffectDef::CrewSpecialDamage};
    std::array<double, kEffects.size()> now{}, with{};
    GRCaptainModule::GetEquipModuleEffects(kEffects, now);
    const zuGame::GDCaptainModule* table = zuGame::GamedataManager::GDCaptainModule();
    std::array<bool, kEffects.size()> found{};
    for (std::size_t slot = 0; slot < _slots.size(); ++slot) {
        const zuGame::GDCaptainModule::Data* row =
            _slots[slot] && table ? table->GetData(_slots[slot]->typeName) : nullptr;
        if (!row) continue;
        for (std::size_t i = 0; i < kEffects.size(); ++i) {
            if (found[i] || row->effect != kEffects[i]) continue;
            with[i] =
                GRCaptainModule::GetEquipModuleEffectValue(_slots[slot]->effectValue, kModuleSlots[slot]);
            found[i] = true;
        }
    }
    const auto delta = [&](std::size_t _i) { return with[_i] - now[_i]; };
    // A bonus of p percent multiplies by 1 + p / 100.
    const auto scale = [](double _percent, double _change) {
        return 100 + _percent > 0 ? (100 + _percent + _change) / (100 + _percent) : 1.0;
    };
    const double taps =
        kTapsPerSecond * GRCaptain::captainAtk(true) * scale(GameUtility::CaptainAtk(), delta(0));
    const double chance = std::clamp(GameUtility::CaptainCriticalChance() + delta(1), 0.0, 100.0) / 100;
    const zuGame::GDCommon* common = zuGame::GamedataManager::GDCommon();
    const double critical = (common ? common->baseCriticalDamage() : 1) *
                            (1 + (GameUtility::CaptainCriticalAtk() + delta(2)) / 100);
    const GameUtility::CrewAtks crew = GameUtility::CrewAtkOfEachType();
    return taps * (1 + chance * (critical - 1)) +
           GRCrew::crewTotalMeleeAtk() * scale(crew.melee, delta(3) + delta(4)) +
           GRCrew::crewTotalRangedAtk() * scale(crew.ranged, delta(3) + delta(5)) +
           GRCrew::crewTotalSpecialAtk() * scale(crew.special, delta(3) + delta(6));
}

// The game's own ranking of modules, by which it scraps the weakest: rarity, then level.
std::pair<zuGame::CaptainModuleRareDef, int> Rank(const CaptainModuleAccessor& _module) {
    const zuGame::GDCaptainModule* table = zuGame::GamedataManager::GDCaptainModule();
    const zuGame::GDCaptainModule::Data* row = table ? table->GetData(_module.typeName) : nullptr;
    return {row ? row->rare : zuGame::CaptainModuleRareDef::Unknown, _module.level};
}

// The slot's module with the most damage a second, the other slots as equipped; among equals (every
// module of a slot without damage effects) the one the game ranks highest, the first held of those.
GRCaptainModule::Module BestModule(CaptainModuleCategoryDef _category) {
    std::array<const CaptainModuleAccessor*, 5> slots{};
    for (std::size_t i = 0; i < kModuleSlots.size(); ++i) slots[i] = EquippedIn(kModuleSlots[i]);
    GRCaptainModule::Module best;
    double bestDps = 0;
    for (const GRCaptainModule::Module& module : ModulesOf(_category)) {
        slots[SlotIndex(_category)] = module.get();
        const double dps = LoadoutDps(slots);
        if (!best || dps > bestDps || (dps == bestDps && Rank(*module) > Rank(*best))) {
            best = module;
            bestDps = dps;
        }
    }
    return best;
}

// A slot with work to do: its best module not equipped, or a module that can be sold.
bool SlotDue(CaptainModuleCategoryDef _category) {
    const GRCaptainModule::Module best = BestModule(_category);
    if (best && !best->equiping) return true;
    const GRCaptainModule::ModuleList& list = ModulesOf(_category);
    return std::any_of(list.begin(), list.end(),
                       [](const GRCaptainModule::Module& m) { return Sellable(*m); });
}

class Player {
public:
    Player(engine::Engine& engine, bool warps) : m_engine(engine), m_warps(warps) {}

    // Input for the next frame, at game time `now`.
    void Act(double now) {
        m_now = now;
        if (zuGame::StageMain::isWarp()) m_runStart = now;
        if (!m_queue.empty()) {
            m_queue.front()();
            m_queue.pop_front();
            return;
        }
        if (now >= m_nextEnemyTap) {
            m_nextEnemyTap += 1 / kTapsPerSecond;
            if (now > m_nextEnemyTap) m_nextEnemyTap = now;
            TapEnemy();
            return;
        }
        if (m_pending) {
            if (m_pending()) {
                m_pending = nullptr;
                m_missedInRow[m_lastName] = 0;
            } else if (now >= m_pendingUntil) {
                m_pending = nullptr;
                ++m_missed;
                // A button that missed three times in a row (something lies over it) is left alone for a
                // minute, so the other actions go on.
                if (++m_missedInRow[m_lastName] >= 3) {
                    m_missedInRow[m_lastName] = 0;
                    m_skipUntil[m_lastName] = now + 60;
                }
            }
            return;
        }
        if (now < m_waitUntil) return;
        Choose();
    }

    // Button taps, and those whose effect did not come in time.
    std::int64_t taps() const { return m_taps; }
    std::int64_t missed() const { return m_missed; }
    std::int64_t commandsFired() const { return m_commandsFired; }
    // Captain menu visits that found nothing to buy.
    std::int64_t fruitlessVisits() const { return m_fruitlessVisits; }
    // What was spent, by currency and purchase.
    const std::map<std::string, double>& spent() const { return m_spent; }
    // What came back, by currency and source.
    const std::map<std::string, double>& gained() const { return m_gained; }
    const std::map<std::string, std::int64_t>& tapsByButton() const { return m_tapsByButton; }

private:
    void TapEnemy() {
        const engine::Camera* camera = engine::Camera::main();
        // An open menu would take the tap.
        if (!camera || !Playing() || zuGame::StageMain::isWarp() || MissionMenuController::IsShow() ||
            CaptainMenuController::IsShow() || EquipMenuController::IsShow() ||
            zuGame::ReviewMenuController::IsShow())
            return;
        m_engine.pointerInput().Tap(camera->WorldToScreenPoint(engine::Vector3(kEnemyX, kEnemyY, 0)).xy());
    }

    // A finger's tap on a point of the world; none off the screen.
    bool TapWorld(engine::Vector3 world) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        const engine::Vector3 view = camera->ScreenToViewportPoint(screen);
        if (view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1) return false;
        // Not where a button lies over it: the tap would be the button's (the records button opens its
        // screen over the battle).
        std::vector<engine::GameObject*> hits;
        m_engine.pointerInput().RaycastAll(screen.xy(), hits);
        for (const engine::GameObject* hit : hits)
            if (hit && hit->GetComponentInParent<zuButton2>()) return false;
        m_engine.pointerInput().Tap(screen.xy());
        return true;
    }

    // A finger's tap on the centre of an object of a screen, waiting until `done` holds.
    bool TapObject(engine::GameObject& go, std::function<bool()> done) {
        const engine::Rect r = ScreenRect(go);
        if (r.width <= 0 || r.height <= 0) return false;
        m_engine.pointerInput().Tap({r.x + r.width / 2, r.y + r.height / 2});
        m_pending = std::move(done);
        ++m_taps;
        m_pendingUntil = m_now + kActionTimeout;
        return true;
    }

    // Taps the named button and waits until `done` holds (or the time-out).
    bool TapButton(const std::string& name, std::function<bool()> done) {
        zuButton2* button = ButtonOf(m_engine, name);
        if (!button || button->state() == zuButton2::State::DISABLE) return false;
        if (const auto skip = m_skipUntil.find(name); skip != m_skipUntil.end() && m_now < skip->second)
            return false;
        if (!zuGame::kit::Taps::Tap(m_engine, name)) return false;
        m_lastName = name;
        m_lastTap = m_now;
        ++m_tapsByButton[name];
        m_pending = std::move(done);
        ++m_taps;
        m_pendingUntil = m_now + kActionTimeout;
        return true;
    }

    // Opens that page of the main tab panel; true once it stands open.
    bool OpenPage(UITabMain::TabID id, const char* footer) {
        auto* panel = engine::FindObjectOfType<UITabMain>();
        if (!panel) return false;
        if (panel->IsTabShowed(id)) return true;
        if (panel->IsTabMoving()) {
            m_waitUntil = m_now + 0.2;
            return false;
        }
        TapButton(footer, [panel, id] { return panel->IsTabShowed(id); });
        return false;
    }

    // True when the button's centre lies inside the list; else drags the list toward it.
    bool InView(const std::string& list, const std::string& name) {
        engine::GameObject* listObject = Active(m_engine, list);
        engine::GameObject* buttonObject = Active(m_engine, name);
        if (!listObject || !buttonObject) return false;
        const engine::Rect view = ScreenRect(*listObject);
        const engine::Rect r = ScreenRect(*buttonObject);
        const float y = r.y + r.height / 2;
        const float margin = r.height / 2 + 4;
        if (y >= view.y + margin && y <= view.y + view.height - margin) return true;
        // A finger moving up lifts the rows. The list glides on after the finger (near as far again), so
        // a drag goes half the way, at most half the list's height: the row does not swing past.
        const float want = (view.y + view.height / 2 - y) / 2;
        const float limit = view.height / 2;
        Drag({view.x + view.width / 2, view.y + view.height / 2}, std::fmax(-limit, std::fmin(limit, want)));
        return false;
    }

    void Drag(engine::Vector2 from, float dy) {
        constexpr int kSteps = 10;
        m_queue.push_back([this, from] { m_engine.pointerInput().PointerDown(from); });
        for (int i = 1; i <= kSteps; ++i) {
            const engine::Vector2 at{from.x, from.y + dy * static_cast<float>(i) / kSteps};
            m_queue.push_back([this, at] { m_engine.pointerInput().PointerMove(at); });
        }
        const engine::Vector2 to{from.x, from.y + dy};
        m_queue.push_back([this, to] { m_engine.pointerInput().PointerUp(to); });
        // The list glides a little after the finger.
        m_waitUntil = m_now + 0.6;
    }

    // Taps a button inside a page's list: opens the page, scrolls, taps.
    bool TapInPage(UITabMain::TabID id, const char* footer, const char* list, const std::string& name,
                   std::function<bool()> done) {
        if (const auto skip = m_skipUntil.find(name); skip != m_skipUntil.end() && m_now < skip->second)
            return false;
        if (!OpenPage(id, footer)) return true;
        if (!InView(list, name)) return true;
        if (TapButton(name, std::move(done))) return true;
        // Not there or not enabled on its open page: left alone for half a minute, so that two
        // wishes do not flip the pages for good.
        m_skipUntil[name] = m_now + 30;
        return false;
    }

    void Choose() {
        // A dialog in the way: its OK.
        if (ButtonOf(m_engine, "DialogOkButton") &&
            TapButton("DialogOkButton", [this] { return !ButtonOf(m_engine, "DialogOkButton"); }))
            return;
        if (zuGame::ReviewMenuController::IsShow()) {
            TapButton("ReviewCloseButton", [] { return !zuGame::ReviewMenuController::IsShow(); });
            return;
        }
        if (MissionMenuController::IsShow()) {
            MissionMenu();
            return;
        }
        if (CaptainMenuController::IsShow()) {
            CaptainMenu();
            return;
        }
        if (EquipMenuController::IsShow()) {
            EquipMenu();
            return;
        }
        // A command's details, opened by a tap that ended on its bar.
        if (zuGame::CaptainCommandMenuController::IsShow()) {
            TapButton("CommandMenuClose", [] { return !zuGame::CaptainCommandMenuController::IsShow(); });
            return;
        }
        if (zuGame::StageMain::isWarp() || zuGame::StageChangeMenuController::IsShow()) return;
        if (Bubble() || TapItem() || GuideUFO()) return;
        if (zuGame::WarpMenuController::IsShow()) {
            TapButton("WarpButton", [] { return zuGame::StageMain::isWarp(); });
            return;
        }
        if (!Playing()) return;
        if (m_warps && WarpDue() && Warp()) return;
        if (Commands()) return;
        if (Claim()) return;
        if (FirstSkill()) return;
        if (EquipFirstModule() || FirstMemory() || BuildHyperCore() || FirstCommand()) return;
        if (Capsules() || Modules()) return;
        if (Boss()) return;
        if (SpendSkillPoint() || SpendMemory() || LevelHyperCore()) return;
        if (Join()) return;
        if (SkillStep()) return;
        if (UnlockCommand()) return;
        if (LevelUp()) return;
        ClosePage();
    }

    // Past the warp's stage (its boss beaten, where the guide teaches the warp), once the circuits a
    // minute of this run would fall by playing one stage more: the stage's time is the last one's.
    bool WarpDue() {
        const int stage = GRStage::stageNo();
        if (stage <= WarpStage()) return false;
        if (stage != m_stageSeen) {
            m_lastStageTime = m_now - m_stageSince;
            m_stageSince = m_now;
            m_stageSeen = stage;
        }
        if (stage > std::max(WarpStage(), 100)) return true;
        const double run = std::max(1.0, m_now - m_runStart);
        const double now = GRStage::ComputeWarpCircuitNum(stage);
        const double next = GRStage::ComputeWarpCircuitNum(stage + 1);
        return now / run >= next / (run + std::max(1.0, m_lastStageTime));
    }

    bool Warp() {
        if (GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL) < 1) {
            return TapInPage(
                UITabMain::TAB_CAPTAIN, "FooterCaptain", "PageCaptainList", "LevelUp_Command_7",
                [] { return GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL) >= 1; });
        }
        // An open page covers the command bar: its footer closes it.
        if (ClosePage(true)) return true;
        return TapButton("CommandFTL", [] { return zuGame::WarpMenuController::IsShow(); });
    }

    // The row's claim button is named after the mission's type.
    static std::string ClaimButton(AchievementTypeDef type) {
        for (const auto& [name, value] : zuGame::EnumMembers<AchievementTypeDef>::list)
            if (value == type) return std::string(name) + "Claim";
        return {};
    }

    bool Claim() {
        // The missions button's mark tells of a reward (and one is there to claim).
        if (!zuGame::GRAchievement::hasCompleteMission() ||
            zuGame::GRAchievement::HasCompleteMission() == AchievementTypeDef::Unknown)
            return false;
        // The first reward waits for the missions lesson, which shows the way to it; later ones wait
        // for the lesson running to end.
        if (zuGame::GRPlaylog::clearMissionNum() == 0 ? Lesson() != GuideType::Mission
                                                      : Lesson() != GuideType::None)
            return false;
        return TapButton("MissionButton", [] { return MissionMenuController::IsShow(); });
    }

    void MissionMenu() {
        const AchievementTypeDef type = zuGame::GRAchievement::HasCompleteMission();
        if (type == AchievementTypeDef::Unknown) {
            TapButton("MissionMenuClose", [] { return !MissionMenuController::IsShow(); });
            return;
        }
        // A row that came due while the menu stood open shows its claim only once the menu opens again.
        const std::string claim = ClaimButton(type);
        const int cleared = zuGame::GRPlaylog::clearMissionNum();
        if (!ButtonOf(m_engine, claim) || ButtonOf(m_engine, claim)->state() == zuButton2::State::DISABLE) {
            TapButton("MissionMenuClose", [] { return !MissionMenuController::IsShow(); });
            return;
        }
        if (!InView("MissionList", claim)) return;
        TapButton(claim, [cleared] { return zuGame::GRPlaylog::clearMissionNum() > cleared; });
    }

    static bool FirstSkillDue() {
        return zuGame::GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm) == 0 &&
               zuGame::GRInventory::skillPoint() >=
                   zuGame::GRCaptainSkill::GetSkillPointCost(CaptainSkillEffectDef::CS_StarStorm);
    }

    bool FirstSkill() {
        if (!FirstSkillDue()) return false;
        // The bar is taller than the room a drag leaves it: its level-up button shows it in view.
        if (!OpenPage(UITabMain::TAB_CAPTAIN, "FooterCaptain") ||
            !InView("PageCaptainList", "LevelUp_Captain"))
            return true;
        return TapButton("CaptainBarItem", [] { return CaptainMenuController::IsShow(); });
    }

    void CaptainMenu() {
        if (FirstMemoryDue()) {
            if (!CaptainMenuController::IsActiveTabStatus()) {
                TapButton("StatusTabButton", [] { return CaptainMenuController::IsActiveTabStatus(); });
                return;
            }
            // Every member's row has a memory button; the lesson's pointer, an anchor inside it, marks
            // the one to tap.
            const zuGame::GameGuidePointer* pointer =
                GameGuideManager::GetGuidePoint(zuGame::GuidePointType::CrewMemoryButton);
            engine::GameObject* button = pointer ? ButtonAround(pointer->placeParent()) : nullptr;
            if (button && TapObject(*button, [] { return !FirstMemoryDue(); })) return;
        }
        if (FirstSkillDue() && !CaptainMenuController::IsActiveTabSkill()) {
            TapButton("SkillTabButton", [] { return CaptainMenuController::IsActiveTabSkill(); });
            return;
        }
        if (FirstSkillDue() &&
            CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef::CS_StarStorm)) {
            TapButton("SkillLevelupButton",
                      Spent("skill points on skills", 1, [] { return !FirstSkillDue(); }));
            return;
        }
        // Past the lessons: every memory on a bond, every skill point on a skill.
        if (Lesson() == GuideType::None && !FirstSkillDue()) {
            if (const int slot = BestMemorySlot(); slot >= 0) {
                if (!CaptainMenuController::IsActiveTabStatus()) {
                    TapButton("StatusTabButton", [] { return CaptainMenuController::IsActiveTabStatus(); });
                    return;
                }
                const std::string button = "MemoryLevelup" + std::to_string(slot);
                if (!InView("CrewMemoryList", button)) return;
                const int total = zuGame::GRPlaylog::totalMemoryLevelupNum();
                if (TapButton(button, Spent("memories on bonds", 1, [total] {
                                  return zuGame::GRPlaylog::totalMemoryLevelupNum() > total;
                              })))
                    return;
            }
            if (const CaptainSkillEffectDef skill = BestSkill(); skill != CaptainSkillEffectDef::Unknown) {
                if (!CaptainMenuController::IsActiveTabSkill()) {
                    TapButton("SkillTabButton", [] { return CaptainMenuController::IsActiveTabSkill(); });
                    return;
                }
                if (!CaptainMenuController::IsSelectCaptainSkill(skill)) {
                    if (TapButton("SkillNode" + std::to_string(static_cast<int>(skill)),
                                  [skill] { return CaptainMenuController::IsSelectCaptainSkill(skill); }))
                        return;
                } else {
                    const int level = zuGame::GRCaptainSkill::GetLevel(skill);
                    if (TapButton("SkillLevelupButton",
                                  Spent("skill points on skills",
                                        zuGame::GRCaptainSkill::GetSkillPointCost(skill), [skill, level] {
                                            return zuGame::GRCaptainSkill::GetLevel(skill) > level;
                                        })))
                        return;
                }
            }
        }
        // A visit that found nothing it could buy is not made again for a minute.
        if (BestSkill() != CaptainSkillEffectDef::Unknown || BestMemorySlot() >= 0) {
            m_skipUntil["CaptainBarItem"] = m_now + 60;
            ++m_fruitlessVisits;
        }
        TapButton("CloseButton", [] { return !CaptainMenuController::IsShow(); });
    }

    // ---- The lessons' own steps ----

    // The first waiting bubble of a crew combo: its member (or the ship) tapped.
    bool Bubble() {
        const zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
        if (!combo) return false;
        for (const auto& slot : combo->workVfxData()) {
            if (!slot.busy || slot.endCheck || slot.waitTap != 1) continue;
            const engine::GameObject* character = zuGame::CharacterManager::GetCharacterObject(slot.idTarget);
            const auto* box = character ? character->GetComponent<engine::BoxCollider2D>() : nullptr;
            if (!box || !TapWorld(box->bounds().center)) continue;
            // The next bubble shows a moment later.
            m_waitUntil = m_now + 0.2;
            return true;
        }
        return false;
    }

    // A tap item hovering on the screen (the bosses' lesson baits): tapped.
    bool TapItem() {
        // A look over every object: once a second is enough for an item that waits for good.
        if (m_now < m_nextItemLook) return false;
        m_nextItemLook = m_now + 1;
        for (const zuGame::TapItem* item : engine::FindObjectsOfType<zuGame::TapItem>()) {
            if (item->state() != zuGame::TapItem::State::Loop || !item->gameObject()->activeInHierarchy())
                continue;
            if (!TapWorld(item->transform()->position())) continue;
            m_waitUntil = m_now + 0.3;
            return true;
        }
        return false;
    }

    // The UFO lesson's UFO, while it hovers.
    bool GuideUFO() {
        if (Lesson() != GuideType::UFOTap01) return false;
        const zuGame::UFOManager* ufos = zuGame::UFOManager::instance();
        const zuGame::UFO* ufo = ufos && ufos->spawnUFO() ? ufos->instanceUFO() : nullptr;
        if (!ufo || ufo->state() != zuGame::UFO::State::IDLE || !TapWorld(ufo->transform()->position()))
            return false;
        m_waitUntil = m_now + 0.3;
        return true;
    }

    // The module the module lesson watches, until it is equipped: the first unequipped one when the
    // lesson starts. Once it is equipped the basic module it replaced is the first unequipped one, and
    // must not be put back.
    zuGame::GRCaptainModule::Module LessonModule() {
        if (Lesson() != GuideType::CaptainModule) {
            m_lessonModule = nullptr;
            return nullptr;
        }
        if (!m_lessonModule) m_lessonModule = zuGame::GRCaptainModule::GetUnEquipModule();
        return m_lessonModule && !m_lessonModule->equiping ? m_lessonModule : nullptr;
    }

    bool EquipFirstModule() {
        const zuGame::GRCaptainModule::Module module = LessonModule();
        if (!module) return false;
        const zuGame::GDCaptainModule::Data* row =
            zuGame::GamedataManager::GDCaptainModule()->GetData(module->typeName);
        if (!row) return false;
        static const char* const kSlots[] = {"",         "SlotBlaster", "SlotBullet",
                                             "SlotHead", "SlotBody",    "SlotPouch"};
        const auto category = static_cast<std::size_t>(row->category);
        if (category == 0 || category >= std::size(kSlots)) return false;
        if (!OpenPage(UITabMain::TAB_MODULE, "FooterModule")) return true;
        return TapButton(kSlots[category], [] { return EquipMenuController::IsShow(); });
    }

    void EquipMenu() {
        const zuGame::GRCaptainModule::Module module = LessonModule();
        if (module && !EquipMenuController::IsSelectedItem(*module)) {
            // The lesson scrolls the module's button into the list.
            if (engine::GameObject* button = EquipMenuController::GetModuleButtonObject(*module);
                button &&
                TapObject(*button, [module] { return EquipMenuController::IsSelectedItem(*module); }))
                return;
        } else if (module) {
            TapButton("EquipButton", [module] { return module->equiping; });
            return;
        }
        if (!module && ManageSlot()) return;
        // The sale panel closes first, the menu with the next tap.
        if (const EquipMenuController* menu = EquipMenuController::instance();
            menu && menu->sellMenuShown()) {
            TapButton("SellCloseButton", [] {
                const EquipMenuController* open = EquipMenuController::instance();
                return !open || !open->sellMenuShown();
            });
            return;
        }
        TapButton("CloseButton", [] { return !EquipMenuController::IsShow(); });
    }

    // In the open slot's menu: its best module selected and equipped (the equip closes the menu), else
    // each module that can be sold selected, its sale panel opened and the sale confirmed. False once
    // nothing is left to do, or when a module came after the menu drew its buttons (a new opening
    // draws them again).
    bool ManageSlot() {
        const EquipMenuController* menu = EquipMenuController::instance();
        if (!menu || menu->equipType() == CaptainModuleCategoryDef::Unknown) return false;
        const CaptainModuleCategoryDef category = menu->equipType();
        GRCaptainModule::Module target = BestModule(category);
        const bool equip = target && !target->equiping;
        if (!equip) {
            target = nullptr;
            for (const GRCaptainModule::Module& module : ModulesOf(category))
                if (Sellable(*module)) {
                    target = module;
                    break;
                }
        }
        if (!target) return false;
        const int index = target->listIndex;
        if (menu->sellMenuShown()) {
            if (equip || menu->selectItemIndex() != index) return false;
            const int held = GRCaptainModule::GetModuleNum(category);
            return TapButton(
                "SellConfirmButton",
                Spent("modules on sales", 1,
                      [this, category, held, batteries = GRCaptainModule::GetSellModuleBatteryNum(*target)] {
                          if (GRCaptainModule::GetModuleNum(category) >= held) return false;
                          m_gained["batteries from module sales"] += batteries;
                          return true;
                      }));
        }
        if (menu->selectItemIndex() != index) {
            const std::string button = "ModuleButton" + std::to_string(index);
            if (!ButtonOf(m_engine, button)) return false;
            if (!InView("ModuleList", button)) return true;
            return TapButton(button, [index] {
                const EquipMenuController* open = EquipMenuController::instance();
                return open && open->selectItemIndex() == index;
            });
        }
        if (equip)
            return TapButton("EquipButton",
                             Spent("modules on equips", 1, [target] { return target->equiping; }));
        return TapButton("SellButton", [] {
            const EquipMenuController* open = EquipMenuController::instance();
            return open && open->sellMenuShown();
        });
    }

    static bool FirstMemoryDue() {
        return Lesson() == GuideType::MemoryLovelUp && zuGame::GRPlaylog::totalMemoryLevelupNum() == 0 &&
               zuGame::GRInventory::memory() > 0;
    }

    bool FirstMemory() {
        if (!FirstMemoryDue()) return false;
        if (!OpenPage(UITabMain::TAB_CAPTAIN, "FooterCaptain") ||
            !InView("PageCaptainList", "LevelUp_Captain"))
            return true;
        return TapButton("CaptainBarItem", [] { return CaptainMenuController::IsShow(); });
    }

    bool BuildHyperCore() {
        if (!zuGame::GRHyperCore::CanBuildHyperCoreCost()) return false;
        zuButton2* footer = ButtonOf(m_engine, "FooterHyperCore");
        if (!footer || footer->state() == zuButton2::State::DISABLE) return false;
        const int built = zuGame::GRHyperCore::GetHyperCoreNum();
        return TapInPage(
            UITabMain::TAB_HYPER_CORE, "FooterHyperCore", "PageHyperCoreList", "HyperCoreBuild",
            Spent("circuits on hyper core builds", zuGame::GRHyperCore::ComputeBuildHyperCoreCost(),
                  [built] { return zuGame::GRHyperCore::GetHyperCoreNum() > built; }));
    }

    // The first command once: its lesson comes with its unlock.
    bool FirstCommand() {
        constexpr CaptainCommandDef kFirst = CaptainCommandDef::CaptainCmd_MotherShipAttack;
        if (GRCaptain::GetCaptainCommandLevel(kFirst) > 0 || !GRCaptain::CanUnlockCaptainCommand(kFirst))
            return false;
        return TapInPage(UITabMain::TAB_CAPTAIN, "FooterCaptain", "PageCaptainList", "LevelUp_Command_1",
                         [] { return GRCaptain::GetCaptainCommandLevel(kFirst) > 0; });
    }

    static double Dps() { return kTapsPerSecond * GRCaptain::captainAtk(false) + GRCrew::crewTotalAtk(); }

    // After a boss ran out of time, the stage's enemies again until the damage a second has grown by
    // a quarter, or for three minutes; then the boss button.
    bool Boss() {
        if (!GRStage::leavedBoss()) {
            m_leftAt = -1;
            return false;
        }
        if (m_leftAt < 0) {
            m_leftAt = m_now;
            m_leftDps = Dps();
        }
        if (Dps() < 1.25 * m_leftDps && m_now < m_leftAt + 180) return false;
        if (!TapButton("BossButton", [] { return !GRStage::leavedBoss(); })) return false;
        m_leftAt = -1;
        return true;
    }

    bool Join() {
        if (!GRCrew::CanBuildCrewMineral()) return false;
        zuButton2* footer = ButtonOf(m_engine, "FooterCrew");
        if (!footer || footer->state() == zuButton2::State::DISABLE) return false;
        const int joined = GRCrew::joinedCrewNum();
        return TapInPage(UITabMain::TAB_CREW, "FooterCrew", "PageCrewList", "CrewBuild",
                         Spent("minerals on joins", GRCrew::GetBuildCrewMineral(),
                               [joined] { return GRCrew::joinedCrewNum() > joined; }));
    }

    static std::string CrewButton(CrewNameDef name) {
        const zuGame::GDCrew::Data* row = zuGame::GamedataManager::GDCrew()->GetData(name);
        return row ? "LevelUp_" + row->name : std::string();
    }

    bool SkillStep() {
        for (const CrewNameDef name : GRCrew::joinedCrewList()) {
            if (!GRCrew::GetCanCrewSkillUnlockData(name)) continue;
            const std::string button = CrewButton(name);
            return TapInPage(UITabMain::TAB_CREW, "FooterCrew", "PageCrewList", button,
                             [name] { return !GRCrew::GetCanCrewSkillUnlockData(name); });
        }
        return false;
    }

    // The best gain per mineral: the captain's taps, or one member's attack (its damage a second). Ten
    // or a hundred levels take one tap (and the multiplier's) where the minerals pay for them with the
    // next join's price left (a join comes first) and the last of them still gains more per mineral
    // than any other single level: the levels single taps would buy in a row.
    bool LevelUp() {
        struct Offer {
            CrewNameDef crew = CrewNameDef::Unknown;  // Unknown: the captain
            double ratio = 0;
        };
        const auto captainGain = [](int _levels) {
            const int level = GRCaptain::captainLevel();
            const int top = std::min(zuGame::GamedataManager::GDCommon()->captainMaxLevel(), level + _levels);
            return kTapsPerSecond * (GRCaptain::ComputeCaptainAtk(top) - GRCaptain::ComputeCaptainAtk(level));
        };
        // A member's gain over `_levels` levels and their cost; none past its top level.
        const auto crewOffer = [](CrewNameDef _name, int _levels, double& _cost) {
            zuGame::CrewDataAccessor* record = GRCrew::GetCrewData(_name);
            const zuGame::GDCrew::Data* row = zuGame::GamedataManager::GDCrew()->GetData(_name);
            if (!record || !row || record->level + _levels > row->maxLevel) return -1.0;
            _cost = GRCrew::ComputeCrewLevelupMineralCost(_name, _levels, true);
            // The rule keeps the attack it computes last: the current level goes last.
            const double next = GRCrew::ComputeCrewAtk(record, record->level + _levels);
            return next - GRCrew::ComputeCrewAtk(record, -1);
        };
        const auto costOf = [&](CrewNameDef _name, int _levels) {
            if (_name == CrewNameDef::Unknown) return GRCaptain::ComputeCaptainLevelupMineralCost(_levels);
            double cost = -1;
            return crewOffer(_name, _levels, cost) < 0 ? -1.0 : cost;
        };
        const auto gainOf = [&](CrewNameDef _name, int _levels) {
            if (_name == CrewNameDef::Unknown) return captainGain(_levels);
            double cost = 0;
            return crewOffer(_name, _levels, cost);
        };
        Offer best, second;
        const auto consider = [&](CrewNameDef _name) {
            const double cost = costOf(_name, 1);
            if (cost <= 0) return;
            const Offer offer{_name, gainOf(_name, 1) / cost};
            if (offer.ratio > best.ratio) {
                second = best;
                best = offer;
            } else if (offer.ratio > second.ratio) {
                second = offer;
            }
        };
        if (GRCaptain::captainLevel() < zuGame::GamedataManager::GDCommon()->captainMaxLevel())
            consider(CrewNameDef::Unknown);
        for (const CrewNameDef name : GRCrew::joinedCrewList()) consider(name);
        if (best.ratio <= 0) return false;
        int levels = 1;
        // A member's join comes before levels: a batch leaves its price.
        const double joinSavings = GRCrew::GetBuildCrewMineral() > 0 ? GRCrew::GetBuildCrewMineral() : 0;
        if (LevelCommand(best.ratio, joinSavings)) return true;
        for (const int n : {100, 10}) {
            const double cost = costOf(best.crew, n);
            // The last of those levels still beats every other single one: the same levels the single
            // steps would buy in a row.
            const double lastCost = cost - costOf(best.crew, n - 1);
            const double lastGain = gainOf(best.crew, n) - gainOf(best.crew, n - 1);
            if (cost > 0 && cost + joinSavings <= zuGame::GRInventory::mineral() && lastCost > 0 &&
                lastGain / lastCost >= second.ratio) {
                levels = n;
                break;
            }
        }
        const double cost = costOf(best.crew, levels);
        if (cost > zuGame::GRInventory::mineral()) return false;
        const bool captain = best.crew == CrewNameDef::Unknown;
        const UITabMain::TabID tab = captain ? UITabMain::TAB_CAPTAIN : UITabMain::TAB_CREW;
        const char* footer = captain ? "FooterCaptain" : "FooterCrew";
        if (!OpenPage(tab, footer)) return true;
        if (Multiplier(tab, levels)) return true;
        if (captain) {
            const int level = GRCaptain::captainLevel();
            return TapInPage(tab, footer, "PageCaptainList", "LevelUp_Captain",
                             Spent("minerals on captain levels", cost,
                                   [level] { return GRCaptain::captainLevel() > level; }));
        }
        const CrewNameDef name = best.crew;
        const int crewLevel = GRCrew::GetCrewLevel(name);
        return TapInPage(tab, footer, "PageCrewList", CrewButton(name),
                         Spent("minerals on crew levels", cost,
                               [name, crewLevel] { return GRCrew::GetCrewLevel(name) > crewLevel; }));
    }

    // A command's next level, where its damage a second (its effect's gain, spread over its cooldown or
    // the time the energy takes to pay for every unlocked command, the longer) per mineral beats
    // `_ratio`, the best level-up's, and the minerals pay for it with `_savings` left. The mineral drop
    // brings no damage and is left at its unlock.
    bool LevelCommand(double _ratio, double _savings) {
        const double taps = kTapsPerSecond * GRCaptain::captainAtk(false);
        // The energy bounds how often the unlocked commands fire, all of them sharing it.
        double energyNeed = 0;
        for (int i = 1; i <= 6; ++i)
            if (const auto type = static_cast<CaptainCommandDef>(i);
                GRCaptain::GetCaptainCommandLevel(type) > 0)
                energyNeed += GRCaptain::CaptainCommandNeedEnergy(type);
        const float period = zuGame::GamedataManager::GDCommon()->baseEnergyRecoverSecond();
        const double recovery = period > 0 ? zuGame::GameUtility::EnergyRecover() / period : 0;
        const double cycle = recovery > 0 ? energyNeed / recovery : 0;
        int best = 0;
        double bestCost = 0;
        for (int i = 1; i <= 6; ++i) {
            const auto type = static_cast<CaptainCommandDef>(i);
            const int level = GRCaptain::GetCaptainCommandLevel(type);
            if (level < 1) continue;
            const double cost = GRCaptain::ComputeCaptainCommandLevelupMineralCost(type, 1);
            const double cooldown = std::max<double>(GRCaptain::CaptainCommandCoolDownTime(type), cycle);
            if (cost <= 0 || cooldown <= 0) continue;
            // A level asks more energy: not where the energy would then hold the commands back.
            const double more = GRCaptain::CaptainCommandNeedEnergy(type, level + 1) -
                                GRCaptain::CaptainCommandNeedEnergy(type, level);
            if (recovery <= 0 || (energyNeed + more) / recovery > GRCaptain::CaptainCommandCoolDownTime(type))
                continue;
            const double step = GRCaptain::CaptainCommandEffectValue(type, level + 1) -
                                GRCaptain::CaptainCommandEffectValue(type, level);
            const double share = std::max(1.0f, GRCaptain::CaptainCommandEffectTime(type)) / cooldown;
            double gain = 0;
            switch (type) {
                case CaptainCommandDef::CaptainCmd_MotherShipAttack:  // one shot of the captain's attack
                    gain = GRCaptain::captainAtk(false) * step / cooldown;
                    break;
                case CaptainCommandDef::CaptainCmd_Inspiration:  // the taps' critical chance, in percent
                    gain = taps * step / 100 * share;
                    break;
                case CaptainCommandDef::CaptainCmd_BlasterSafetyRelease:  // the taps, as a factor
                    gain = taps * step * share;
                    break;
                case CaptainCommandDef::CaptainCmd_BusterCall:  // the crew's attack, as a factor
                    gain = GRCrew::crewTotalAtk() * step * share;
                    break;
                case CaptainCommandDef::CaptainCmd_Jamming:  // the enemy's life, in percent
                    gain = Dps() * step / 100 * share;
                    break;
                default:
                    break;
            }
            if (gain / cost > _ratio && cost + _savings <= zuGame::GRInventory::mineral()) {
                _ratio = gain / cost;
                best = i;
                bestCost = cost;
            }
        }
        if (best == 0) return false;
        const auto type = static_cast<CaptainCommandDef>(best);
        const int level = GRCaptain::GetCaptainCommandLevel(type);
        return TapInPage(UITabMain::TAB_CAPTAIN, "FooterCaptain", "PageCaptainList",
                         "LevelUp_Command_" + std::to_string(best),
                         Spent("minerals on command levels", bestCost,
                               [type, level] { return GRCaptain::GetCaptainCommandLevel(type) > level; }));
    }

    // Taps the open page's multiplier until one tap buys `_levels` levels; false once it does.
    bool Multiplier(UITabMain::TabID _tab, int _levels) {
        if (UITabMain::GetLevelNums(_tab) == _levels) return false;
        const int before = UITabMain::GetLevelNums(_tab);
        TapButton("LevelNumsButton", [_tab, before] { return UITabMain::GetLevelNums(_tab) != before; });
        return true;
    }

    // `_done`, counting `_amount` under `_what` the first time it holds.
    std::function<bool()> Spent(std::string _what, double _amount, std::function<bool()> _done) {
        return [this, what = std::move(_what), _amount, done = std::move(_done)] {
            if (!done()) return false;
            m_spent[what] += _amount;
            return true;
        };
    }

    // While a boss is up: every unlocked command that is ready and whose energy is there, from the
    // command bar (an open page covers it, so its footer closes it first).
    bool Commands() {
        const zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
        if (!enemy || !enemy->boss()) return false;
        for (const auto& [type, button] : kCommandButtons) {
            const zuGame::CaptainCommandAccessor* record = GRCaptain::GetCaptainCommandData(type);
            if (!record || record->level < 1 || record->executeCommand || record->executeCoolDown ||
                GRCaptain::energy() < static_cast<float>(GRCaptain::CaptainCommandNeedEnergy(type)))
                continue;
            if (const auto skip = m_skipUntil.find(button); skip != m_skipUntil.end() && m_now < skip->second)
                continue;
            if (ClosePage(true)) return true;
            const CaptainCommandDef fired = type;
            if (TapButton(button, [fired] { return GRCaptain::IsExecuteCaptainCommand(fired); })) {
                ++m_commandsFired;
                return true;
            }
        }
        return false;
    }

    // Closes the open page: always with `_now`, else once nothing was bought for two seconds.
    bool ClosePage(bool _now = false) {
        auto* panel = engine::FindObjectOfType<UITabMain>();
        if (!panel || panel->selectedID() == UITabMain::INVALID) return false;
        if (!_now && m_now < m_lastTap + 2) return false;
        if (panel->IsTabMoving()) {
            m_waitUntil = m_now + 0.2;
            return true;
        }
        static const std::map<int, const char*> kFooters{{UITabMain::TAB_CAPTAIN, "FooterCaptain"},
                                                         {UITabMain::TAB_CREW, "FooterCrew"},
                                                         {UITabMain::TAB_HYPER_CORE, "FooterHyperCore"},
                                                         {UITabMain::TAB_MODULE, "FooterModule"},
                                                         {UITabMain::TAB_CAPSULE, "FooterCapsule"}};
        const auto footer = kFooters.find(panel->selectedID());
        if (footer == kFooters.end()) return false;
        return TapButton(footer->second, [panel] { return panel->selectedID() == UITabMain::INVALID; });
    }

    // Past the module lesson, between bosses and while no command runs (the damage a second each module
    // would give is read without their passing boosts): the first slot whose best module is not equipped
    // or that holds a module to sell, its menu opened from the module page. Looked for once a second
    // while nothing is due, and at once when a module came or went.
    bool Modules() {
        if (!zuGame::GRPlaylog::doneGuideModule() || Lesson() != GuideType::None) return false;
        const int held = GRCaptainModule::GetAllModuleNum();
        if (m_now < m_nextModuleLook && held == m_modulesSeen) return false;
        const zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
        bool commandRuns = false;
        for (const auto& [type, button] : kCommandButtons)
            commandRuns = commandRuns || GRCaptain::IsExecuteCaptainCommand(type);
        if (!enemy || enemy->boss() || commandRuns) return false;
        for (const CaptainModuleCategoryDef category : kModuleSlots) {
            if (!SlotDue(category)) continue;
            zuButton2* footer = ButtonOf(m_engine, "FooterModule");
            if (!footer || footer->state() == zuButton2::State::DISABLE) return false;
            if (!OpenPage(UITabMain::TAB_MODULE, "FooterModule")) return true;
            return TapButton(kSlotButtons[SlotIndex(category)], [] { return EquipMenuController::IsShow(); });
        }
        m_nextModuleLook = m_now + 1;
        m_modulesSeen = held;
        return false;
    }

    // A capsule in stock whose effect is not running (an energy refill only while the energy is short
    // of full), used from the capsule page. Its bar's button buys one instead once the stock is gone, so
    // it is tapped only with the stock there.
    bool Capsules() {
        if (Lesson() != GuideType::None) return false;
        const zuGame::GDPerk* table = zuGame::GamedataManager::GDPerk();
        for (int i = 0; table && i < zuGame::GRPerk::kPerkNum; ++i) {
            const auto name = static_cast<zuGame::PerkEffectNameDef>(i + 1);
            const int stock = zuGame::GRPerk::GetPerkRemain(name);
            const zuGame::GDPerk::Data* row = table->GetData(i);
            if (stock <= 0 || !row || row->name != name || zuGame::GRPerk::IsUsingPerkEffectType(row->type) ||
                (row->type == zuGame::PerkEffectDef::RecoveryEnergy && GRCaptain::IsFullEnergy()))
                continue;
            zuButton2* footer = ButtonOf(m_engine, "FooterCapsule");
            if (!footer || footer->state() == zuButton2::State::DISABLE) return false;
            char button[24];
            std::snprintf(button, sizeof button, "Use_Perk_%03d", i);
            return TapInPage(UITabMain::TAB_CAPSULE, "FooterCapsule", "PageCapsuleList", button,
                             Spent("capsules on " + MemberName(name), 1,
                                   [name, stock] { return zuGame::GRPerk::GetPerkRemain(name) < stock; }));
        }
        return false;
    }

    // The next command's unlock (the first has its lesson), once affordable.
    bool UnlockCommand() {
        for (int i = 2; i <= 6; ++i) {
            const auto type = static_cast<CaptainCommandDef>(i);
            if (GRCaptain::GetCaptainCommandLevel(type) > 0 || !GRCaptain::CanUnlockCaptainCommand(type))
                continue;
            const double cost = GRCaptain::ComputeCaptainCommandLevelupMineralCost(type, 1);
            return TapInPage(UITabMain::TAB_CAPTAIN, "FooterCaptain", "PageCaptainList",
                             "LevelUp_Command_" + std::to_string(i),
                             Spent("minerals on commands", cost,
                                   [type] { return GRCaptain::GetCaptainCommandLevel(type) > 0; }));
        }
        return false;
    }

    // The skill a point buys best: the damage skill of the largest share of the damage, else the one
    // that opens the tree or brings circuits; none while the points do not reach.
    static CaptainSkillEffectDef BestSkill() {
        using zuGame::GRCaptainSkill;
        const zuGame::GDCaptainSkill* table = zuGame::GamedataManager::GDCaptainSkill();
        if (!table) return CaptainSkillEffectDef::Unknown;
        // A skill is open once a skill that leads to it has a level; the first always is.
        std::set<CaptainSkillEffectDef> open{CaptainSkillEffectDef::CS_StarStorm};
        for (int i = 0; i < table->GetDataCount(); ++i) {
            const zuGame::GDCaptainSkill::Data* row = table->GetData(i);
            if (!row || GRCaptainSkill::GetLevel(row->type) < 1) continue;
            for (const CaptainSkillEffectDef lead : row->leadSkills) open.insert(lead);
        }
        const double total = std::max(1.0, Dps());
        const double captain = kTapsPerSecond * GRCaptain::captainAtk(false) / total;
        const auto weight = [&](CaptainSkillEffectDef _type) {
            switch (_type) {
                case CaptainSkillEffectDef::CS_InnFighter:
                    return GRCrew::crewTotalMeleeAtk() / total;
                case CaptainSkillEffectDef::CS_Sniping:
                    return GRCrew::crewTotalRangedAtk() / total;
                case CaptainSkillEffectDef::CS_Prediction:
                    return GRCrew::crewTotalSpecialAtk() / total;
                case CaptainSkillEffectDef::CS_PreciseShot:
                    return captain;
                case CaptainSkillEffectDef::CS_OverTechnology:
                    return 0.5;
                default:
                    return 0.01;
            }
        };
        CaptainSkillEffectDef best = CaptainSkillEffectDef::Unknown;
        double bestRatio = 0;
        for (const CaptainSkillEffectDef type : open) {
            const int level = GRCaptainSkill::GetLevel(type);
            if (level >= GRCaptainSkill::GetMaxLevel(type)) continue;
            const int cost = GRCaptainSkill::GetSkillPointCost(type);
            if (cost <= 0 || cost > zuGame::GRInventory::skillPoint()) continue;
            const double gain = GRCaptainSkill::GetSkillEffectValue(type, level + 1) -
                                GRCaptainSkill::GetSkillEffectValue(type, level);
            // Fewer enemies a stage shortens every stage: that skill and the way to it come first.
            const bool jammer = type == CaptainSkillEffectDef::CS_HyperJammer ||
                                (level < 1 && (type == CaptainSkillEffectDef::CS_StarStorm ||
                                               type == CaptainSkillEffectDef::CS_InnFighter ||
                                               type == CaptainSkillEffectDef::CS_StarFormation1 ||
                                               type == CaptainSkillEffectDef::CS_TractorBeam));
            const double ratio = (jammer ? 1000 : (1 + gain) * weight(type)) / cost;
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = type;
            }
        }
        return best;
    }

    // The bond a memory raises best: the member with the most damage (its bond adds to its attack).
    static int BestMemorySlot() {
        if (zuGame::GRInventory::memory() < 1) return -1;
        const auto& orders = GRCrew::crewMemoryOrders();
        const int most = zuGame::GamedataManager::GDCommon()->crewMemoryMaxLevel();
        int best = -1;
        double bestAtk = -1;
        for (std::size_t i = 0; i < orders.size() && orders[i] != CrewNameDef::Unknown; ++i) {
            const zuGame::CrewDataAccessor* record = GRCrew::GetCrewData(orders[i]);
            if (!record || record->memory >= most || record->atk <= bestAtk) continue;
            bestAtk = record->atk;
            best = static_cast<int>(i);
        }
        return best;
    }

    // Skill points and memories are spent in the captain menu, opened from the captain page.
    bool SpendSkillPoint() {
        if (BestSkill() == CaptainSkillEffectDef::Unknown) return false;
        return OpenCaptainMenu();
    }
    bool SpendMemory() {
        if (BestMemorySlot() < 0) return false;
        return OpenCaptainMenu();
    }
    bool OpenCaptainMenu() {
        if (const auto skip = m_skipUntil.find("CaptainBarItem");
            skip != m_skipUntil.end() && m_now < skip->second)
            return false;
        if (!OpenPage(UITabMain::TAB_CAPTAIN, "FooterCaptain") ||
            !InView("PageCaptainList", "LevelUp_Captain"))
            return true;
        return TapButton("CaptainBarItem", [] { return CaptainMenuController::IsShow(); });
    }

    // The built core with the most damage a circuit, once its level-up is affordable.
    bool LevelHyperCore() {
        using zuGame::GRHyperCore;
        const zuGame::GDHyperCore* table = zuGame::GamedataManager::GDHyperCore();
        if (!table) return false;
        zuGame::HyperCoreTypeDef best = zuGame::HyperCoreTypeDef::Unknown;
        double bestRatio = 0, bestCost = 0;
        for (const zuGame::HyperCoreTypeDef type : GRHyperCore::haveHyperCoreList()) {
            const zuGame::GDHyperCore::Data* row = table->GetData(type);
            const int level = GRHyperCore::GetHyperCoreLevel(type);
            if (!row || (row->maxLevel > 0 && level >= row->maxLevel)) continue;
            const double cost = GRHyperCore::ComputeLvelupHyperCoreCost(type, row, 1);
            const double gain = GRHyperCore::ComputeHyperCoreDamageValue(row, level + 1, true) -
                                GRHyperCore::ComputeHyperCoreDamageValue(row, level, true) + 1;
            if (cost > 0 && gain / cost > bestRatio) {
                bestRatio = gain / cost;
                bestCost = cost;
                best = type;
            }
        }
        if (best == zuGame::HyperCoreTypeDef::Unknown || bestCost > zuGame::GRInventory::circuit())
            return false;
        zuButton2* footer = ButtonOf(m_engine, "FooterHyperCore");
        if (!footer || footer->state() == zuButton2::State::DISABLE) return false;
        const int level = GRHyperCore::GetHyperCoreLevel(best);
        return TapInPage(UITabMain::TAB_HYPER_CORE, "FooterHyperCore", "PageHyperCoreList",
                         "PowerUp_" + table->GetData(best)->name,
                         Spent("circuits on hyper core levels", bestCost, [best, level] {
                             return zuGame::GRHyperCore::GetHyperCoreLevel(best) > level;
                         }));
    }

    static inline const std::pair<CaptainCommandDef, const char*> kCommandButtons[] = {
        {CaptainCommandDef::CaptainCmd_MotherShipAttack, "CommandMotherShipAttack"},
        {CaptainCommandDef::CaptainCmd_Inspiration, "CommandInspiration"},
        {CaptainCommandDef::CaptainCmd_MineralDrop, "CommandMineralDrop"},
        {CaptainCommandDef::CaptainCmd_BlasterSafetyRelease, "CommandBlasterSafetyRelease"},
        {CaptainCommandDef::CaptainCmd_BusterCall, "CommandBusterCall"},
        {CaptainCommandDef::CaptainCmd_Jamming, "CommandJamming"}};

    engine::Engine& m_engine;
    const bool m_warps;
    double m_now = 0;
    double m_runStart = 0;
    double m_stageSince = 0;
    double m_lastStageTime = 0;
    int m_stageSeen = 0;
    double m_lastTap = 0;
    std::int64_t m_commandsFired = 0;
    std::int64_t m_fruitlessVisits = 0;
    std::map<std::string, double> m_spent;
    std::map<std::string, double> m_gained;
    double m_nextModuleLook = 0;
    int m_modulesSeen = -1;
    std::map<std::string, std::int64_t> m_tapsByButton;
    double m_nextEnemyTap = 0;
    double m_waitUntil = 0;
    double m_pendingUntil = 0;
    std::int64_t m_taps = 0;
    std::int64_t m_missed = 0;
    double m_leftAt = -1;
    double m_leftDps = 0;
    double m_nextItemLook = 0;
    // The button last tapped, and those left alone until a time.
    std::string m_lastName;
    std::map<std::string, double> m_skipUntil;
    std::map<std::string, int> m_missedInRow;
    std::function<bool()> m_pending;
    std::deque<std::function<void()>> m_queue;
    zuGame::GRCaptainModule::Module m_lessonModule;
};

// The CSV, the milestones and the boss fights.
class Record {
public:
    Record(std::ofstream& csv) : m_csv(csv), m_start(std::chrono::steady_clock::now()) {
        m_csv << "game_seconds,stage,captain_level,crews,warps\n";
    }

    void After(double now) {
        const int stage = GRStage::stageNo();
        const int warps = zuGame::GRPlaylog::useWarpNum();
        // A loaded save's warps are no milestones.
        if (m_warps < 0) m_warps = warps;
        if (m_openingEnd < 0 && Playing() && !Intro()) {
            m_openingEnd = now;
            Once("opening-end", now);
        }
        // The first normal enemy killed, timed from the start of play (a loaded save has no opening).
        if (const zuGame::Enemy* enemy = GRStage::spawnEnemy().get(); enemy && !enemy->boss()) {
            if (enemy->life() > 0 && m_playStart < 0 && m_openingEnd >= 0) m_playStart = now;
            if (enemy->life() <= 0 && m_playStart >= 0) Once("first-kill", now, now - m_playStart);
        }
        if (GRStage::IsBoss() && m_bossStage < 0) m_bossStage = stage;
        if (m_bossStage >= 0 && stage > m_bossStage)
            Once("first-boss", now, m_openingEnd >= 0 ? now - m_openingEnd : -1);
        if (warps == 0) {
            for (const int mark : {10, 50, 100})
                if (stage >= mark) Once("stage-" + std::to_string(mark), now);
        } else if (stage < 100) {
            m_belowAfterWarp = true;
        } else if (m_belowAfterWarp) {
            // Stage 100 again after each warp, timed from that warp.
            m_belowAfterWarp = false;
            Once("stage-100-after-warp-" + std::to_string(warps), now, now - m_warpAt);
        }
        if (warps > m_warps) {
            Once("warp-" + std::to_string(warps), now, now - m_warpAt);
            m_warpAt = now;
        }
        Bosses(now, stage);
        if (stage != m_stage || warps != m_warps || now >= m_nextRow) {
            m_stage = stage;
            m_warps = warps;
            m_nextRow = now + kRowEvery;
            char line[128];
            std::snprintf(line, sizeof line, "%.2f,%d,%d,%d,%d\n", now, stage, GRCaptain::captainLevel(),
                          GRCrew::joinedCrewNum(), warps);
            m_csv << line;
        }
    }

    double Wall() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

    // The boss fights: kills with their mean and longest time, the time-outs with the farming after
    // each stage's first, up to the kill.
    void Report() const {
        double total = 0, longest = 0;
        for (const double t : m_kills) {
            total += t;
            longest = std::max(longest, t);
        }
        std::printf("bosses %zu killed, mean fight %.1f s, longest %.1f s; %d time-outs at %zu stages\n",
                    m_kills.size(), m_kills.empty() ? 0.0 : total / static_cast<double>(m_kills.size()),
                    longest, m_timeOuts, m_farming.size());
        std::map<int, std::pair<double, int>> runs;
        for (std::size_t i = 0; i < m_kills.size(); ++i) {
            runs[m_killRuns[i]].first += m_kills[i];
            ++runs[m_killRuns[i]].second;
        }
        for (const auto& [warps, sum] : runs)
            std::printf("bosses of run %d: %d killed, mean fight %.1f s\n", warps + 1, sum.second,
                        sum.first / sum.second);
        double most = 0;
        for (const auto& [key, seconds] : m_farming) {
            std::printf("boss time-out stage %d (run %d): %.1f s of farming%s\n", key.second, key.first + 1,
                        seconds, key == m_farmKey && m_farmSince >= 0 ? " and on" : "");
            most = std::max(most, seconds);
        }
        std::printf("farming after a time-out %.1f s at the longest\n", most);
    }

private:
    static bool Intro() {
        const zuGame::StageEffect* effect = zuGame::StageEffect::instance();
        return effect && effect->isIntro();
    }

    void Bosses(double now, int stage) {
        const zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
        const bool fighting = enemy && enemy->boss() && enemy->life() > 0 && !GRStage::leavedBoss() &&
                              !zuGame::StageMain::isWarp();
        if (m_fightSince >= 0 && !fighting) {
            if (!GRStage::leavedBoss() && stage == m_fightStage &&
                zuGame::GRPlaylog::useWarpNum() == m_fightWarps) {
                // Killed: its life is gone (the stage moves on after its death).
                m_kills.push_back(now - m_fightSince);
                m_killRuns.push_back(m_fightWarps);
            } else if (GRStage::leavedBoss()) {
                ++m_timeOuts;
                const std::pair<int, int> key{m_fightWarps, stage};
                m_farming.try_emplace(key, 0.0);
                m_farmKey = key;
                m_farmSince = now;
            }
            m_fightSince = -1;
        }
        if (m_fightSince < 0 && fighting) {
            m_fightSince = now;
            m_fightStage = stage;
            m_fightWarps = zuGame::GRPlaylog::useWarpNum();
            if (m_farmSince >= 0) {
                m_farming[m_farmKey] += now - m_farmSince;
                m_farmSince = -1;
            }
        }
        // Farming goes on until the boss is up again; a warp in between ends it.
        if (m_farmSince >= 0 && zuGame::GRPlaylog::useWarpNum() != m_farmKey.first) m_farmSince = -1;
        if (m_farmSince >= 0 && stage != m_farmKey.second) m_farmSince = -1;
        if (m_farmSince >= 0) {
            m_farming[m_farmKey] += now - m_farmSince;
            m_farmSince = now;
        }
    }

    void Once(const std::string& name, double now, double since = -1) {
        if (!m_seen.insert(name).second) return;
        char extra[64] = "";
        if (since >= 0) std::snprintf(extra, sizeof extra, " after %.1f", since);
        std::printf("milestone %s game-seconds %.1f%s wall-seconds %.1f stage %d captain-level %d crews %d\n",
                    name.c_str(), now, extra, Wall(), GRStage::stageNo(), GRCaptain::captainLevel(),
                    GRCrew::joinedCrewNum());
        std::fflush(stdout);
    }

    std::ofstream& m_csv;
    std::chrono::steady_clock::time_point m_start;
    std::set<std::string> m_seen;
    double m_openingEnd = -1;
    double m_playStart = -1;
    double m_warpAt = 0;
    int m_bossStage = -1;
    bool m_belowAfterWarp = false;
    int m_stage = -1;
    int m_warps = -1;
    double m_nextRow = 0;
    double m_fightSince = -1;
    int m_fightStage = 0;
    int m_fightWarps = 0;
    std::vector<double> m_kills;
    std::vector<int> m_killRuns;
    int m_timeOuts = 0;
    // Farming seconds by (warps before, stage).
    std::map<std::pair<int, int>, double> m_farming;
    std::pair<int, int> m_farmKey{};
    double m_farmSince = -1;
};

// Each lesson the guide runs, with the game seconds it started and ended, and the longest stretch
// the guide was busy without a break.
class LessonLog {
public:
    void After(double now) {
        const GuideType running = Lesson();
        if (running == m_running) return;
        if (m_running != GuideType::None) {
            m_lessons.back().end = now;
            m_longest = std::max(m_longest, now - m_busySince);
        }
        if (running != GuideType::None) {
            if (m_running == GuideType::None) m_busySince = now;
            m_lessons.push_back({running, now, -1});
        }
        m_running = running;
    }

    // Prints the list and the summary; false when a lesson has not ended or the guide was busy too long.
    bool Report(double now, double busyLimit) const {
        int ended = 0;
        for (const Entry& e : m_lessons) {
            if (e.end >= 0) {
                ++ended;
                std::printf("lesson %.*s started %.1f ended %.1f\n", Printable(e.type), Name(e.type), e.start,
                            e.end);
            } else {
                std::printf("lesson %.*s started %.1f unfinished\n", Printable(e.type), Name(e.type),
                            e.start);
            }
        }
        const double longest =
            m_running == GuideType::None ? m_longest : std::max(m_longest, now - m_busySince);
        std::printf("lessons %zu started %d ended, the guide busy %.1f game seconds at the longest\n",
                    m_lessons.size(), ended, longest);
        return ended == static_cast<int>(m_lessons.size()) && longest <= busyLimit;
    }

private:
    static int Printable(GuideType type) { return static_cast<int>(zuGame::GuideTypeName(type).size()); }
    static const char* Name(GuideType type) { return zuGame::GuideTypeName(type).data(); }

    struct Entry {
        GuideType type;
        double start;
        double end;
    };
    std::vector<Entry> m_lessons;
    GuideType m_running = GuideType::None;
    double m_busySince = 0;
    double m_longest = 0;
};

// Saves the game and copies its data folder to `_to`.
bool CopySave(const std::filesystem::path& _to) {
    zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
    if (!saves || !saves->Save() || !saves->WaitForWriter()) return false;
    std::error_code error;
    std::filesystem::remove_all(_to, error);
    std::filesystem::copy(engine::DataFolder::Path(), _to, std::filesystem::copy_options::recursive, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    double playSeconds = -1;
    std::string csvPath;
    int untilStage = 0;
    bool untilWarp = false;
    bool warps = true;
    int copyStage = 0;
    std::string copyDir;
    int used = 1;
    const auto stageOf = [](std::string_view value, int& stage) {
        const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), stage);
        return failed == std::errc() && end == value.data() + value.size() && stage >= 1;
    };
    while (used < argc) {
        const std::string_view flag = argv[used];
        if (flag == "--until-warp") {
            untilWarp = true;
            ++used;
            continue;
        }
        if (flag == "--no-warp") {
            warps = false;
            ++used;
            continue;
        }
        if (used + 1 >= argc) break;
        if (flag == "--copy-at-stage") {
            if (used + 2 >= argc || !stageOf(argv[used + 1], copyStage))
                return Usage("--copy-at-stage takes a stage number above 0 and a folder");
            copyDir = argv[used + 2];
            used += 3;
            continue;
        }
        if (flag == "--play-seconds") {
            try {
                std::size_t end = 0;
                playSeconds = std::stod(argv[used + 1], &end);
                if (end != std::string_view(argv[used + 1]).size() || !(playSeconds > 0)) playSeconds = -1;
            } catch (const std::exception&) {
                playSeconds = -1;
            }
            if (playSeconds < 0) return Usage("--play-seconds takes a number of game seconds above 0");
        } else if (flag == "--csv") {
            csvPath = argv[used + 1];
        } else if (flag == "--until-stage") {
            if (!stageOf(argv[used + 1], untilStage))
                return Usage("--until-stage takes a stage number above 0");
        } else {
            break;
        }
        used += 2;
    }
    if (playSeconds < 0 || csvPath.empty()) return Usage("--play-seconds and --csv come first");

    std::string error;
    const auto parsed = zuGame::CommandLine::Parse(
        std::span<const char* const>(argv + used, static_cast<std::size_t>(argc - used)), error);
    if (!parsed) return Usage(error.c_str());
    const zuGame::CommandLine& options = *parsed;
    if (!options.headless || options.frames || options.seconds || !options.script.empty())
        return Usage("the run is headless, without --frames, --seconds or a script");
    std::ofstream csv(csvPath);
    if (!csv) {
        std::fprintf(stderr, "halvora_balance: cannot write %s\n", csvPath.c_str());
        return 1;
    }
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    // As the program does before its engine: a fixed seed also seeds the start of play.
    if (options.seed) engine::Random::InitState(*options.seed);
    zuGame::GameUtility::FixStartSeed(options.seed);

    engine::Engine engine;
    if (!zuGame::SetUpGame(engine, options, false, error)) {
        std::fprintf(stderr, "halvora_balance: %s\n", error.c_str());
        return 1;
    }
    Player player(engine, warps);
    Record record(csv);
    LessonLog lessons;
    double now = 0;
    // Since when the first warp is behind and the guide has been quiet; -1 while not.
    double quietSince = -1;
    while (now < playSeconds && !engine.quitRequested()) {
        if (untilStage > 0 && GRStage::stageNo() >= untilStage && GuideQuiet()) break;
        if (untilWarp) {
            const bool quiet =
                zuGame::GRPlaylog::useWarpNum() > 0 && !zuGame::StageMain::isWarp() && GuideQuiet();
            if (!quiet)
                quietSince = -1;
            else if (quietSince < 0)
                quietSince = now;
            if (quiet && now - quietSince >= kQuietAfterWarp) break;
        }
        if (!copyDir.empty() && GRStage::stageNo() >= copyStage && GuideQuiet()) {
            if (!CopySave(copyDir)) {
                std::fprintf(stderr, "halvora_balance: cannot copy the save to %s\n", copyDir.c_str());
                return 1;
            }
            std::printf("save copied at stage %d, game-seconds %.1f\n", GRStage::stageNo(), now);
            copyDir.clear();
        }
        player.Act(now);
        engine.Step(options.dt);
        now += options.dt;
        record.After(now);
        lessons.After(now);
    }
    std::printf(
        "played %.1f game seconds in %.1f wall seconds: stage %d, captain level %d, %d crews, %d warps; "
        "%lld button taps, %lld without effect\n",
        now, record.Wall(), GRStage::stageNo(), GRCaptain::captainLevel(), GRCrew::joinedCrewNum(),
        zuGame::GRPlaylog::useWarpNum(), static_cast<long long>(player.taps()),
        static_cast<long long>(player.missed()));
    record.Report();
    std::printf("commands fired %lld; captain menu visits without a purchase %lld\n",
                static_cast<long long>(player.commandsFired()),
                static_cast<long long>(player.fruitlessVisits()));
    for (const auto& [name, count] : player.tapsByButton())
        std::printf("taps %s %lld\n", name.c_str(), static_cast<long long>(count));
    for (const auto& [what, amount] : player.spent()) std::printf("spent %.6g %s\n", amount, what.c_str());
    for (const auto& [what, amount] : player.gained()) std::printf("gained %.6g %s\n", amount, what.c_str());
    for (int i = 1; i <= zuGame::GRCaptainSkill::kSkillNum; ++i)
        if (const int level = zuGame::GRCaptainSkill::GetLevel(static_cast<CaptainSkillEffectDef>(i));
            level > 0)
            std::printf("skill %d level %d\n", i, level);
    for (const zuGame::HyperCoreTypeDef core : zuGame::GRHyperCore::haveHyperCoreList())
        std::printf("hyper core %d level %d\n", static_cast<int>(core),
                    zuGame::GRHyperCore::GetHyperCoreLevel(core));
    std::printf("left: %.6g skill points, %.6g memories, %.6g circuits\n",
                static_cast<double>(zuGame::GRInventory::skillPoint()),
                static_cast<double>(zuGame::GRInventory::memory()), zuGame::GRInventory::circuit());
    std::printf("lessons %s\n",
                lessons.Report(now, kLongestLesson) ? "all ended in time" : "not all ended in time");
    csv.flush();
    if (!csv) {
        std::fprintf(stderr, "halvora_balance: cannot write %s\n", csvPath.c_str());
        return 1;
    }
    return zuGame::EndGame(engine, options, true);
}
