#pragma once
// The captain's save record: level, costumes, energy and the seven command records.
#include <optional>
#include <vector>

#include "data/CaptainCommandAccessor.h"
#include "data/CaptainCommandDef.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDCaptain : public ISaveData {
public:
    class CaptainCommandData {
    public:
        explicit CaptainCommandData(CaptainCommandDef _type = CaptainCommandDef::Unknown)
            : m_commandType(_type) {}
        // Level 0, both times 0, both flags off; the type stays.
        void Reset();

        CaptainCommandDef m_commandType = CaptainCommandDef::Unknown;
        int m_level = 0;
        float m_remainCooldownTime = 0;
        float m_remainEffectTime = 0;
        bool m_executeCommand = false;
        bool m_executeCoolDown = false;
    };

    static constexpr int kCommandNum = 7;

    // Creates the seven command elements, types 1 to 7.
    SDCaptain();

    void Reset() override;
    void Save() override;
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;

    int captainLevel() const { return m_captainLevel; }
    int captainCostumeIndex() const { return m_captainCostumeIndex; }
    int shipCostumeIndex() const { return m_shipCostumeIndex; }
    float energy() const { return m_energy; }
    const std::optional<std::vector<CaptainCommandData>>& captainCommandDatas() const {
        return m_captainCommandDatas;
    }

    // Zeroes the accessor, then copies every saved element of that type into it (the last wins).
    void GetCaptainCommandData(CaptainCommandDef _type, CaptainCommandAccessor& _data) const;

    // The file's fields, in order. An absent command array (an older file) is created by
    // CheckLoadData.
    int m_captainLevel = 1;
    int m_captainCostumeIndex = 0;
    int m_shipCostumeIndex = 0;
    float m_energy = 0;
    std::optional<std::vector<CaptainCommandData>> m_captainCommandDatas;

private:
    static std::vector<CaptainCommandData> NewCommandDatas();
};

}  // namespace zuGame
