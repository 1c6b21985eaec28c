/*
 * Gives the rules tests a controlled world: code under test calls a service seam and lands in a
 * double, which writes the call down or answers from a public field the test set beforehand. Each
 * double keeps its own log, so order is known within one double but not between two. SetUp starts
 * the engine, fixes time and randomness, makes the table manager available and then installs the
 * doubles, in that order. A test then sets answers, moves the clock by hand, runs the rule and
 * compares the logged text.
 */
#pragma once
// A fresh engine per test with the sample tables on the global root's table manager, the device
// clock at a chosen moment, the shared generator at a fixed seed, and recording doubles behind the
// service seams of the characters, the menus, the stage and the HUD.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/GDTestTables.h"
#include "data/GamedataManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/HudServices.h"
#include "rules/services/MenuServices.h"
#include "rules/services/SpawnerServices.h"
#include "rules/services/StageServices.h"

namespace rulestest {

// Every call a double received, as "Operation(arg, ...)", in order.
struct CallLog {
    // Add puts the newest call at the back, so a test can check order by index as well as totals
    // through Count.
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Matches the whole text, arguments included: after Play(3) and Play(4), asking for "Play(3)"
    // gives 1 and asking for "Play" gives 0. Expected text must follow std::to_string, so a bool
    // is 1 or 0, an enum is its number and a float or double has six decimals.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// Commands are logged, while the captain lookup and the combo-fever gauge work on plain fields and
// leave no trace in the log.
class RecordingCharacterServices final : public zuGame::CharacterServices {
public:
    CallLog log;
    void AllSetCharacterAttackFlag(bool _enable) override {
        log.Add("AllSetCharacterAttackFlag(" + std::to_string(_enable) + ")");
    }
    // The arguments are joined by a comma with no space after it, as in "EnableBuff(2,1)"; an
    // expected string with a space would not match.
    void EnableBuff(BuffType _type, bool _effect) override {
        log.Add("EnableBuff(" + std::to_string(static_cast<int>(_type)) + "," + std::to_string(_effect) +
                ")");
    }
    void DisableBuff(BuffType _type) override {
        log.Add("DisableBuff(" + std::to_string(static_cast<int>(_type)) + ")");
    }
    // The captain's object, when a test gives one.
    engine::GameObject* captain = nullptr;
    // Id 0 is the captain; another id gives null even when a captain is set. The double does not
    // own the object, so the test must keep it alive while rules may ask for it.
    engine::GameObject* GetCharacterObject(int id) override { return id == 0 ? captain : nullptr; }
    void PlayOpeningAnimation() override { log.Add("PlayOpeningAnimation()"); }
    void SetPauseAttack(bool _pause) override { log.Add("SetPauseAttack(" + std::to_string(_pause) + ")"); }
    // The combo-fever gauge; `comboFeverLocked` stands for a running fever or cool-down.
    int comboFever = 0;
    bool comboFeverLocked = false;
    int comboFeverValue() override { return comboFever; }
    // A write during the lock is dropped without a log entry: with the gauge at 3 and the lock on,
    // writing 5 leaves 3. Unlocked, the value is stored as given, with no clamping, so any range a
    // test sees comes from the rules.
    void comboFeverValue(int _value) override {
        if (!comboFeverLocked) comboFever = _value;
    }
};

// Dialogs answer `dialogAnswer` at once; the warp confirmation answers `warpAnswer`; transitions
// run BEGIN then END. The shared dialog reads as open while `dialogShown` is set.
class RecordingMenuServices final : public zuGame::MenuServices {
public:
    CallLog log;
    // Read at the moment a dialog is asked for, so a test must set it before the rule runs. Left
    // alone, it answers false.
    bool dialogAnswer = false;
    bool warpAnswer = false;
    bool dialogShown = false;
    // Showing a dialog does not change this flag, since the answer comes at once and nothing stays
    // open. A test of the open state sets it by hand.
    bool IsShow() override { return dialogShown; }

    // The call is logged before the callback runs, so a dialog opened from inside the callback
    // comes after this one in the log. The callback has finished by the time the caller gets the
    // default-built result, so the caller's state must be ready before it asks.
    DefaultData ShowDefaultDialog(DialogCallBack _cb, PasuType _pauseType, bool) override {
        log.Add("ShowDefaultDialog(" + std::to_string(static_cast<int>(_pauseType)) + ")");
        if (_cb) _cb(dialogAnswer);
        return {};
    }
    // The pause type is left out of the log here and in the memory and module dialogs; only
    // ShowDefaultDialog records it.
    void ShowGetSkillPointDialog(DialogCallBack _cb, PasuType, const std::string& _countText) override {
        log.Add("ShowGetSkillPointDialog(" + _countText + ")");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowGetMemoryDialog(DialogCallBack _cb, PasuType, const std::string& _countText) override {
        log.Add("ShowGetMemoryDialog(" + _countText + ")");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowGetModuleDialog(zuGame::CaptainModuleNameDef _module, int _level, DialogCallBack _cb,
                             PasuType) override {
        log.Add("ShowGetModuleDialog(" + std::to_string(static_cast<int>(_module)) + "," +
                std::to_string(_level) + ")");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowSystemErrorCode001(DialogCallBack _cb) override {
        log.Add("ShowSystemErrorCode001()");
        if (_cb) _cb(dialogAnswer);
    }
    // The amount is printed with six decimals, so 1500 minerals read as
    // "ShowUFOMineralBoostRewardDialog(1500.000000)".
    void ShowUFOMineralBoostRewardDialog(DialogCallBack _cb, double _minerals) override {
        log.Add("ShowUFOMineralBoostRewardDialog(" + std::to_string(_minerals) + ")");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowUFOBatteryRewardDialog(DialogCallBack _cb) override {
        log.Add("ShowUFOBatteryRewardDialog()");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowUFOEnergyRewardDialog(DialogCallBack _cb) override {
        log.Add("ShowUFOEnergyRewardDialog()");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowModuleRewardDialog(DialogCallBack _cb, const std::string& _priceText) override {
        log.Add("ShowModuleRewardDialog(" + _priceText + ")");
        if (_cb) _cb(dialogAnswer);
    }
    void ShowEmptyVideoDialog(DialogCallBack _cb) override {
        log.Add("ShowEmptyVideoDialog()");
        if (_cb) _cb(dialogAnswer);
    }
    // Both timings are over when this returns, so a rule that does its work at BEGIN and its
    // follow-up at END has completed the change within one call, with no frame in between.
    void ShowStageChange(int _stageNo, StageChangeCallBack _cb) override {
        log.Add("ShowStageChange(" + std::to_string(_stageNo) + ")");
        RunBoth(_cb);
    }
    void ShowWarp(int _stageNo, StageChangeCallBack _cb) override {
        log.Add("ShowWarp(" + std::to_string(_stageNo) + ")");
        RunBoth(_cb);
    }
    // Answers from its own field, so a test can refuse the warp while accepting other dialogs, or
    // the reverse.
    void ShowWarpMenu(WarpCallBack _cb) override {
        log.Add("ShowWarpMenu()");
        if (_cb) _cb(warpAnswer);
    }

private:
    // An empty callback is allowed and skips both timings. BEGIN must come first, since END
    // handlers may rely on what BEGIN did.
    static void RunBoth(const StageChangeCallBack& _cb) {
        if (!_cb) return;
        _cb(zuGame::StageChangeTiming::BEGIN);
        _cb(zuGame::StageChangeTiming::END);
    }
};

// Sounds, shakes and stage requests go to the log, while pick-ups go to `drops` with their numbers
// kept as values. The order between a logged call and a drop is therefore not recorded.
class RecordingStageServices final : public zuGame::StageServices {
public:
    CallLog log;
    // Stays as the test sets it; StartGame and RequestStageIntro are logged without touching it.
    bool stageChange = false;
    void Play(zuGame::SoundDataID _id) override {
        log.Add("Play(" + std::to_string(static_cast<int>(_id)) + ")");
    }
    void SetEnableMasterVolumeBGM(bool _enable) override { log.Add("BGM(" + std::to_string(_enable) + ")"); }
    void SetEnableMasterVolumeSE(bool _enable) override { log.Add("SE(" + std::to_string(_enable) + ")"); }
    void SetEnableMasterVolumeENV(bool _enable) override { log.Add("ENV(" + std::to_string(_enable) + ")"); }
    bool isStageChange() override { return stageChange; }
    void StartGame() override { log.Add("StartGame()"); }
    void RequestStageIntro() override { log.Add("RequestStageIntro()"); }
    void Shake_Lv1() override { log.Add("Shake_Lv1()"); }
    void Shake_Lv2() override { log.Add("Shake_Lv2()"); }
    void Shake_Shoot() override { log.Add("Shake_Shoot()"); }
    void SlowTimeBossDead() override { log.Add("SlowTimeBossDead()"); }

    // Pick-ups asked of the item manager, in order; `amount` is the minerals, batteries or points.
    struct Drop {
        // Names the Create call the entry came from: "mineral", "battery", "bonusMineral",
        // "bonusBattery", "skillPoint", "module" or "memory". DropCount compares this text
        // exactly.
        std::string kind;
        engine::Vector3 pos;
        // Modules and memories carry no amount in their calls and are entered as 1.
        double amount = 0;
        int mineralPerCoin = 0;
        // The meaning depends on the kind: the most coins allowed for "mineral", the number of
        // objects for "battery" and the number of coins for "bonusMineral". The other kinds leave
        // it 0.
        int count = 0;
        bool autoCollect = false;
        // Set by the two bonus kinds. It stands last so that the enemy drops can leave it out of
        // their initializer lists and get 0.
        float radius = 0;
    };
    std::vector<Drop> drops;
    // Counts requests, not the coins they would scatter: one CreateEnemyMineral with up to 10
    // coins adds 1.
    int DropCount(const std::string& _kind) const {
        int n = 0;
        for (const Drop& d : drops) n += d.kind == _kind;
        return n;
    }
    // The Drop is filled by position, here and in the calls below, so the values must follow the
    // order of its fields. Swapping the two int fields in Drop would still compile and would
    // exchange coin value and coin count.
    void CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _perCoin, int _maxCoins,
                            bool _auto) override {
        drops.push_back({"mineral", _pos, _mineral, _perCoin, _maxCoins, _auto});
    }
    void CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum) override {
        drops.push_back({"battery", _pos, double(_battery), 0, _objectNum, false});
    }
    // The 0 holds the place of mineralPerCoin, which a bonus has no argument for; without it the
    // coin number would land in that field.
    void CreateBonusMineralByWorldPos(const engine::Vector3& _pos, float _radius, double _mineral,
                                      int _coinNum, bool _immediate) override {
        drops.push_back({"bonusMineral", _pos, _mineral, 0, _coinNum, _immediate, _radius});
    }
    void CreateBonusBatteryByWorldPos(const engine::Vector3& _pos, float _radius, int _battery,
                                      bool _immediate) override {
        drops.push_back({"bonusBattery", _pos, double(_battery), 0, 0, _immediate, _radius});
    }
    void CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint) override {
        drops.push_back({"skillPoint", _pos, double(_skillPoint), 0, 0, false});
    }
    void CreateEnemyModule(const engine::Vector3& _pos) override {
        drops.push_back({"module", _pos, 1, 0, 0, false});
    }
    void CreateEnemyMemory(const engine::Vector3& _pos) override {
        drops.push_back({"memory", _pos, 1, 0, 0, false});
    }

    // The enemy on stage, whichever enemy is asked about.
    bool enemyActive = false;
    bool enemyMineorite = false;
    bool IsActive(const engine::Ref<zuGame::Enemy>&) override { return enemyActive; }
    bool mineorite(const engine::Ref<zuGame::Enemy>&) override { return enemyMineorite; }

    // Hit boxes by component; others have no bounds.
    std::map<const engine::Component*, Bounds> boxBounds;
    // Looks the box up by address, so two components with equal contents are still different
    // boxes. A missing entry means no bounds, which is not the same as bounds of zero size.
    std::optional<Bounds> bounds(const engine::Component& _box) override {
        const auto it = boxBounds.find(&_box);
        if (it == boxBounds.end()) return std::nullopt;
        return it->second;
    }
};

// The main tab panel answers `mainTabSelectedID` and `mainTabHide`.
class RecordingHudServices final : public zuGame::HudServices {
public:
    CallLog log;
    int mainTabSelectedID = -1;
    bool mainTabHide = true;
    void OnMineralAnimation() override { log.Add("OnMineralAnimation()"); }
    void OnBatteryAnimation() override { log.Add("OnBatteryAnimation()"); }
    // Six decimals again: a fever of 10 seconds is logged as "OnTapFever(10.000000)".
    void OnTapFever(float _seconds) override { log.Add("OnTapFever(" + std::to_string(_seconds) + ")"); }
    int GetMainTabSelectedID(engine::GameObject*) override { return mainTabSelectedID; }
    bool IsMainTabHide(engine::GameObject*) override { return mainTabHide; }
    void OnMainTabHiding(engine::GameObject*, int _id) override {
        log.Add("OnMainTabHiding(" + std::to_string(_id) + ")");
    }
    void UpdatePerkEffectTime() override { log.Add("UpdatePerkEffectTime()"); }
    void AddDailyBonusPerk(zuGame::PerkEffectNameDef _nameType) override {
        log.Add("AddDailyBonusPerk(" + std::to_string(static_cast<int>(_nameType)) + ")");
    }
    void EndPerkUse(zuGame::PerkEffectNameDef _nameType, zuGame::PerkEffectDef _effectDef) override {
        log.Add("EndPerkUse(" + std::to_string(static_cast<int>(_nameType)) + "," +
                std::to_string(static_cast<int>(_effectDef)) + ")");
    }
};

// Every pause and resume of a spawner, as "OnPause(<spawner>)" and "OnResume(<spawner>)".
class RecordingSpawnerServices final : public zuGame::SpawnerServices {
public:
    CallLog log;
    void OnPause(Spawner _spawner) override {
        log.Add("OnPause(" + std::to_string(static_cast<int>(_spawner)) + ")");
    }
    void OnResume(Spawner _spawner) override {
        log.Add("OnResume(" + std::to_string(static_cast<int>(_spawner)) + ")");
    }
};

// The sample tables, imported once per process and shared by every test's table manager.
struct SharedTables {
    // The table is filled before it is handed out, and each call imports anew; sharing comes from
    // Get keeping a single SharedTables.
    template <class T>
    static std::shared_ptr<T> Load(const char* name) {
        auto table = std::make_shared<T>();
        table->Load(gdtest::SamplePath(name));
        return table;
    }
    std::shared_ptr<zuGame::GDCommon> common = Load<zuGame::GDCommon>("GDCommon");
    std::shared_ptr<zuGame::GDCaptainCommand> captainCommand =
        Load<zuGame::GDCaptainCommand>("GDCaptainCommand");
    std::shared_ptr<zuGame::GDCaptainGrow> captainGrow = Load<zuGame::GDCaptainGrow>("GDCaptainGrow");
    std::shared_ptr<zuGame::GDCaptainModule> captainModule = Load<zuGame::GDCaptainModule>("GDCaptainModule");
    std::shared_ptr<zuGame::GDCaptainSkill> captainSkill = Load<zuGame::GDCaptainSkill>("GDCaptainSkill");
    std::shared_ptr<zuGame::GDCaptainMemory> captainMemory = Load<zuGame::GDCaptainMemory>("GDCaptainMemory");
    std::shared_ptr<zuGame::GDCrew> crew = Load<zuGame::GDCrew>("GDCrew");
    std::shared_ptr<zuGame::GDCrewGrow> crewGrow = Load<zuGame::GDCrewGrow>("GDCrewGrow");
    std::shared_ptr<zuGame::GDCrewMemory> crewMemory = Load<zuGame::GDCrewMemory>("GDCrewMemory");
    std::shared_ptr<zuGame::GDCrewJoinCost> crewJoinCost = Load<zuGame::GDCrewJoinCost>("GDCrewJoinCost");
    std::shared_ptr<zuGame::GDCrewFriend> crewFriend = Load<zuGame::GDCrewFriend>("GDCrewFriend");
    std::shared_ptr<zuGame::GDHyperCore> hyperCore = Load<zuGame::GDHyperCore>("GDHyperCore");
    std::shared_ptr<zuGame::GDHyperCoreCost> hyperCoreCost = Load<zuGame::GDHyperCoreCost>("GDHyperCoreCost");
    std::shared_ptr<zuGame::GDPerk> perk = Load<zuGame::GDPerk>("GDPerk");
    std::shared_ptr<zuGame::GDShop> shop = Load<zuGame::GDShop>("GDShop");
    std::shared_ptr<zuGame::GDShopContainer> shopContainer = Load<zuGame::GDShopContainer>("GDShopContainer");
    std::shared_ptr<zuGame::GDDailyBonus> dailyBonus = Load<zuGame::GDDailyBonus>("GDDailyBonus");
    std::shared_ptr<zuGame::GDAchievement> achievement = Load<zuGame::GDAchievement>("GDAchievement");

    // Passes on the shared tables rather than importing them again, which keeps a new manager per
    // test cheap. Tests must therefore treat the rows as read-only, since a change would carry
    // over to later tests in the process. A new table needs a member above and an assignment here.
    void SetOn(zuGame::GamedataManager& m) const {
        m.m_gdCommon = common;
        m.m_gdCaptainCommand = captainCommand;
        m.m_gdCaptainGrow = captainGrow;
        m.m_gdCaptainModule = captainModule;
        m.m_gdCaptainSkill = captainSkill;
        m.m_gdCaptainMemory = captainMemory;
        m.m_gdCrew = crew;
        m.m_gdCrewGrow = crewGrow;
        m.m_gdCrewMemory = crewMemory;
        m.m_gdCrewJoinCost = crewJoinCost;
        m.m_gdCrewFriend = crewFriend;
        m.m_gdHyperCore = hyperCore;
        m.m_gdHyperCoreCost = hyperCoreCost;
        m.m_gdPerk = perk;
        m.m_gdShop = shop;
        m.m_gdShopContainer = shopContainer;
        m.m_gdDailyBonus = dailyBonus;
        m.m_gdAchievement = achievement;
    }
    // The static is built on the first call, which imports every table, and later calls return the
    // same object.
    static const SharedTables& Get() {
        static const SharedTables tables;
        return tables;
    }
};

class RulesFixture : public EngineFixture {
protected:
    // Reseeding in each SetUp makes a test draw the same random sequence whether it runs alone or
    // after others.
    static constexpr std::uint32_t kSeed = 12345;

    // A derived fixture that overrides this must call it first, or its rules would run without
    // tables, clock and doubles.
    void SetUp() override {
        EngineFixture::SetUp();
        // The moment is set before the clock source is installed, so no reader can see the time a
        // previous test left in the static.
        SetNow(engine::DateTime(2026, 12, 18, 12, 0, 0));
        engine::WallClock::SetSource(&Now);
        engine::Random::InitState(kSeed);
        // Registered before the manager is first asked for below, because this callback is what
        // puts the manager, with its tables, on the root.
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
            SharedTables::Get().SetOn(*root.AddComponent<zuGame::GamedataManager>());
        });
        // A fatal failure here leaves SetUp at once, and googletest then skips the test body, so
        // no test runs against a missing manager.
        ASSERT_NE(zuGame::GamedataManager::Instance(), nullptr);
        // The seams are given addresses of members of this fixture. googletest builds a new
        // fixture object for each test, so every test starts with empty logs and default answers
        // and has to install its own doubles.
        zuGame::CharacterServices::Install(&characters);
        zuGame::MenuServices::Install(&menus);
        zuGame::StageServices::Install(&stage);
        zuGame::HudServices::Install(&hud);
        zuGame::SpawnerServices::Install(&spawners);
    }

    // The device's (and so the game clock's) current UTC time.
    static void SetNow(engine::DateTime now) { s_now = now; }
    // Time stands still between calls to this and SetNow, so a wait in a test costs no real time.
    // A negative span moves the clock back.
    static void Advance(engine::TimeSpan span) { s_now = s_now + span; }
    static engine::DateTime CurrentTime() { return s_now; }

    RecordingCharacterServices characters;
    RecordingMenuServices menus;
    RecordingStageServices stage;
    RecordingHudServices hud;
    RecordingSpawnerServices spawners;

private:
    // Turns ticks of 100 ns into microseconds since the Unix epoch: one second past the epoch is
    // 10,000,000 ticks, and dividing by 10 gives 1,000,000.
    static std::int64_t Now() {
        constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
        return (s_now.Ticks() - kUnixEpochTicks) / 10;
    }
    // Static because the clock source is a plain function without access to a fixture object. It
    // outlives each test, which is why SetUp sets it again.
    static inline engine::DateTime s_now;
};

}  // namespace rulestest
