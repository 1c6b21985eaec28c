#pragma once
// The one place where every derived stat of the economy is summed from its sources: crew skills
// (gathered here into accumulators), captain skills, equipped modules, hyper cores, and the running
// captain commands and perks. Every term is read live from its owner, except that the captain's attack and
// the crew's per-type attack, read every frame, are summed again only when StatInputs changed.
// Most stats are percentages with a "Ratio" twin that divides by 100.
//
// Also the start of play, the play-time stopwatch and the range the characters may be dragged in.
#include <cstdint>
#include <optional>
#include <string>

#include "data/CaptainCommandDef.h"
#include "data/CrewSkillEffectDef.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "rules/MoveRange.h"
#include "rules/Stopwatch.h"

namespace zuGame {

class GameUtility {
public:
    GameUtility() = delete;

    // Number of VIP ranks.
    static constexpr int SHOP_MAX_RANK = 8;

    // Crew-skill accumulators. Unknown and values outside the enumeration are ignored.
    static void ResetCrewEffect();
    static void AddCrewSkillEffect(CrewSkillEffectDef _skillType, int _value);

    // Extra maximum energy from unlocked captain commands.
    static int energyMaxCaptainCommand() { return m_energyMax_CaptainCommand; }
    static void energyMaxCaptainCommand(int _value) { m_energyMax_CaptainCommand = _value; }

    // Captain.
    static double CaptainAtk();
    static double CaptainAtkRatio();
    static int CaptainMemoryAtk();
    static double CaptainSkillAtk();
    static double CaptainModuleAtk();
    static double CaptainHyperCoreAtk();
    static double CaptainAtkSpeed();
    static float CaptainAtkSpeedRatio();
    static double CaptainCriticalAtk();
    static double CaptainCriticalAtkRatio();
    static double CaptainCriticalChance();
    static float CaptainCmdCoolDownTime();
    static double CaptainCommandMineralDropBonus();
    static double CaptainCommandMineralDropBonusRatio();
    static double CaptainCmdEnergyCost(CaptainCommandDef _type);

    // Crew.
    static double CrewMeleeAtk();
    static double CrewMeleeAtkRatio();
    static double CrewRangedAtk();
    static double CrewRangedAtkRatio();
    static double CrewSpecialAtk();
    static double CrewSpecialAtkRatio();
    // The three above from one reading of what they share (the crew's strength reads all three a frame).
    struct CrewAtks {
        double melee, ranged, special;
    };
    static CrewAtks CrewAtkOfEachType();
    static double CrewMeleeSkillAtk();
    static double CrewRangedSkillAtk();
    static double CrewSpecialSkillAtk();
    static double CrewMeleeModuleAtk();
    static double CrewRangedModuleAtk();
    static double CrewSpecialModuleAtk();
    static double CrewMeleeHyperCoreAtk();
    static double CrewRangedHyperCoreAtk();
    static double CrewSpecialHyperCoreAtk();
    // The crew combo's three attack shares, by the same kinds as CrewAtks.
    static const CrewAtks& CrewComboAtkOfEachType();
    static double CrewComboMeleeAtk();
    static double CrewComboMeleeAtkRatio();
    static double CrewComboRangedAtk();
    static double CrewComboRangedAtkRatio();
    static double CrewComboSpeciaAtk();
    static double CrewComboSpeciaAtkRatio();

    // Battle and economy.
    static double SplashDamage();
    static double SplashDamageRatio();
    static float EnergyRecover();
    static int EnergyMax();
    static double EnemyMineral();
    static double EnemyMineralEffectRatio();
    static double BossMineral();
    static double BossMineralEffectRatio();
    static double MineoriteMineral();
    static double MineoriteMineralRatio();
    static int MineoriteChance();
    static int EnemyNum();
    static double EnemyLifeDown();
    static double EnemyLifeDownRatio();
    static int BossButtleTime();
    static double ReturnMineral();
    static double ReturnMineralRatio();
    static double WarpCircuit();
    static double WarpCircuitRatio();

    // The start of play: seeds the shared generator, starts the sound masters, plays the main music
    // (or asks for the intro), starts a new play-time stopwatch and measures the move range.
    static void StartGame(bool _doneIntro);
    // A run asked for with a fixed seed (tests, benchmarks, the soak) seeds the start of play with
    // it instead of the clock, so that the whole run repeats; none restores the clock.
    static void FixStartSeed(std::optional<std::uint32_t> _seed) { s_fixedStartSeed = _seed; }
    // Pause and continue the play-time stopwatch; nothing before StartGame.
    static void StopGame();
    static void ResumeGame();
    // Play time since StartGame, without the stopped stretches; zero before StartGame.
    static engine::TimeSpan ElaspedGameTime();
    // The application's version text, as the platform reports it.
    static const std::string& version();

    // Whether two segments cross in the x/y plane; touching or collinear segments do not.
    static bool IntersectLine2D(const engine::Vector3& _p1, const engine::Vector3& _p2,
                                const engine::Vector3& _p3, const engine::Vector3& _p4);
    // Whether the segment from _v1 along _dir crosses an edge of the box.
    static bool IntersectBox2D(const engine::Vector3& _v1, const engine::Vector3& _dir,
                               const engine::Vector3& _leftTop, const engine::Vector3& _leftDown,
                               const engine::Vector3& _rightTop, const engine::Vector3& _rightDown);
    // Clamps x and y of the point into the move range; z is untouched.
    static void ComputeMoveRangeInPos(engine::Vector3& _pos);
    // The characters' move range; both corners are the origin before StartGame.
    static MoveRange characterMoveRange() { return {s_characterMoveRnageMin, s_characterMoveRnageMax}; }

private:
    static inline std::optional<std::uint32_t> s_fixedStartSeed;
    static void ResetStatics();
    static const bool s_resetRegistered;
    // The sum every crew attack type starts from.
    static double CrewAtkShared();

    static inline std::optional<Stopwatch> s_elaspedTime;
    static inline engine::Vector3 s_characterMoveRnageMin;
    static inline engine::Vector3 s_characterMoveRnageMax;
    static inline int m_totalDamage_CrewSkill = 0;
    static inline int m_captainAtk_CrewSkill = 0;
    static inline int m_captainCriticalAtk_CrewSkill = 0;
    static inline int m_captainCriticalChance_CrewSkill = 0;
    static inline int m_crewComboDamage_CrewSkill = 0;
    static inline int m_crewAtk_CrewSkill = 0;
    static inline int m_crewMeleeAtk_CrewSkill = 0;
    static inline int m_crewRangedAtk_CrewSkill = 0;
    static inline int m_crewSpecialAtk_CrewSkill = 0;
    static inline int m_totalMineral_CrewSkill = 0;
    static inline int m_enemyMineral_CrewSkill = 0;
    static inline int m_bossMineral_CrewSkill = 0;
    static inline int m_mineoriteMineral_CrewSkill = 0;
    static inline int m_mineoriteChance_CrewSkill = 0;
    static inline int m_energyMax_CrewSkill = 0;
    static inline int m_energyMax_CaptainCommand = 0;
};

}  // namespace zuGame
