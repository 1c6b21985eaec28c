#pragma once
// The captain's rule record: level and its mineral price, attack, shot interval, criticals, the
// friend bonus, energy (current, shown, maximum, offline recovery) and the seven captain commands
// with their timers and the warp request. Static state only; loaded from and saved to SDCaptain.
#include <array>
#include <memory>
#include <string>

#include "data/CaptainCommandAccessor.h"
#include "data/CaptainCommandDef.h"
#include "data/GDCaptainCommand.h"

namespace zuGame {

class SDCaptain;

class GRCaptain {
public:
    GRCaptain() = delete;

    // Slots of the commands in m_commandLevelDatas (CaptainCommandDef - 1).
    static constexpr int COMMAND_MOTHERSHIP_ID = 0;
    static constexpr int COMMAND_INSPIRATION_ID = 1;
    static constexpr int COMMAND_MINERALDROP_ID = 2;
    static constexpr int COMMAND_BLASTERSAFETY_ID = 3;
    static constexpr int COMMAND_BUSTERCALL_ID = 4;
    static constexpr int COMMAND_JAMMING_ID = 5;
    static constexpr int COMMAND_FTL_ID = 6;
    static constexpr int COMMAND_NUM = 7;

    // Properties; the setters are the one-argument overloads.
    static int captainLevel() { return m_captainLevel; }
    static int captainCostumeIndex() { return m_captainCostumeIndex; }
    static void captainCostumeIndex(int _index) { m_captainCostumeIndex = _index; }
    static int shipCostumeIndex() { return m_shipCostumeIndex; }
    static void shipCostumeIndex(int _index) { m_shipCostumeIndex = _index; }
    static float energy() { return m_energy; }
    static void energy(float _energy) { m_energy = _energy; }
    static float drawEnergy() { return m_drawEnergy; }
    static float maxEnergy() { return m_maxEnergy; }

    // Load steps: LoadData copies the record and computes nothing; PostLoadData runs after every
    // record is loaded (command energy bonus, maximum, offline recovery, base DPS).
    static void LoadData(const SDCaptain* _saveData);
    static void PostLoadData();
    // Per frame, with the frame's scaled seconds: the maximum follows the stats, the command timers
    // run, the shown energy eases toward the energy.
    static void Update(float _deltaTime);

    // Level.
    static void UpdateCaptainBaseDps();
    static void CaptainLevelUp(int _addLevel);
    static void ResetCaptainLevel();
    static bool CanCaptainLevelupMineral(int _addLevel);
    static double ComputeCaptainLevelupMineralCost(int _addLevel);
    static double ComputeCaptainLevelupMineralCost(int _captainLevel, int _addLevel);

    // Attack.
    static double ComputeCaptainBaseAtk(int _level);
    static double ComputeCaptainAtk(int _level);
    static std::string GetCaptainBaseAtkString();
    static double captainAtk(bool _ignorePerkAndCmd);
    // One crew combo shot of each attack type: half the captain's attack and half the type's average
    // crew attack, with the type's combo bonus.
    static double crewComboMeleeAtk();
    static double crewComboRangedAtk();
    static double crewComboSpecialAtk();
    // Seconds between two automatic shots, never below 0.15.
    static float captainAtkSpeed();
    static bool CheckCritical();
    static double ComputeCriticalDamage(double _damage);
    static void SetCaptainFriendValue(int _value) { m_friendValue = _value; }
    static int GetCaptainFriendValue() { return m_friendValue; }

    // Energy.
    static void RecoveryEnergy(float _recover);
    static void FullRecoveryEnergy();
    static bool IsFullEnergy();
    static void ResetEnergy();

    // Command records and levels. Type queries expect 1 .. 7; a record not loaded or a type out of
    // range reads as a locked, idle command.
    static CaptainCommandAccessor* GetCaptainCommandData(CaptainCommandDef _type);
    static int GetCaptainCommandLevel(CaptainCommandDef _type);
    static bool IsExecuteCaptainCommand(CaptainCommandDef _type);
    static bool IsUnlockCaptainCommand();
    static bool CanUnlockCaptainCommand(CaptainCommandDef _type);
    static CaptainCommandDef CanUnlockCaptainCommand();
    // -1 for FTL: it has no mineral price.
    static double ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef _type, int _addLevel);
    static void CaptainCommandLevellUp(CaptainCommandDef _type, int _addLevel);

    // Table values of a command, by type (current level or a given level) or by table row.
    static float CaptainCommandEffectTime(CaptainCommandDef _type);
    static float CaptainCommandEffectTime(const GDCaptainCommand::Data& _data);
    static float CaptainCommandCoolDownTime(CaptainCommandDef _type);
    static float CaptainCommandCoolDownTime(const GDCaptainCommand::Data& _data);
    static double CaptainCommandEffectValue(CaptainCommandDef _type);
    static double CaptainCommandEffectValue(CaptainCommandDef _type, int _level);
    static double CaptainCommandEffectValue(const GDCaptainCommand::Data& _data, int _level);
    static double CaptainCommandEffectRatio(CaptainCommandDef _type);
    static int CaptainCommandNeedEnergy(CaptainCommandDef _type);
    static int CaptainCommandNeedEnergy(CaptainCommandDef _type, int _level);
    static int CaptainCommandNeedEnergy(const GDCaptainCommand::Data& _data, int _level);

    // Execution: starts a timed command, or for FTL asks the player to confirm a warp.
    static void ExecuteCaptainCommand(CaptainCommandDef _type);
    static void SelectCommandWarpResult(bool _result);
    // The warp's reset: every command locked and idle, the command energy bonus 0.
    static void ResetAllCaptainCommand();

private:
    static void FollowEnergyMax();
    static void UpdateCommandTimers(float _deltaTime);
    static void EaseDrawEnergy();
    static void ResetStatics();
    static void ClampLoadedCommand(int _slot, CaptainCommandAccessor& _data);

    static inline int m_captainLevel = 1;
    static inline int m_captainCostumeIndex = 0;
    static inline int m_shipCostumeIndex = 0;
    static inline float m_energy = 1;
    static inline std::array<std::unique_ptr<CaptainCommandAccessor>, COMMAND_NUM> m_commandLevelDatas;
    static inline int m_friendValue = 0;
    static inline float m_drawEnergy = 1;
    static inline float m_maxEnergy = 1;
    static inline double m_captainBaseDps = 0;
    static const bool s_resetRegistered;
};

}  // namespace zuGame
