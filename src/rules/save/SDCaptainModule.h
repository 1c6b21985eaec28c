#pragma once
// Save record of the captain's modules: the owned modules of each of the five slots, in list order.
// A list an older file lacks is absent until CheckLoadData creates it (empty).
#include <optional>
#include <vector>

#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "rules/GRCaptainModule.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDCaptainModule : public ISaveData {
public:
    class CaptainModuleData {
    public:
        CaptainModuleData() = default;
        // Level 1, value 0, not locked, shown.
        CaptainModuleData(CaptainModuleNameDef _typeName, bool _equiping, bool _isNew, bool _forceLocking)
            : m_typeName(_typeName),
              m_equiping(_equiping),
              m_force_locking(_forceLocking),
              m_is_new(_isNew) {}
        // Every field but the list position.
        void Copy(const CaptainModuleAccessor& _module);

        CaptainModuleNameDef m_typeName = CaptainModuleNameDef::Unknown;
        int m_level = 1;
        double m_effectValue = 0;
        bool m_equiping = false;
        bool m_locking = false;
        bool m_force_locking = false;
        bool m_showing = true;
        bool m_is_new = true;
    };
    using ModuleDataList = std::vector<CaptainModuleData>;

    const std::optional<ModuleDataList>& moduleBlasterList() const { return m_moduleBlasterList; }
    const std::optional<ModuleDataList>& moduleBulletList() const { return m_moduleBulletList; }
    const std::optional<ModuleDataList>& moduleHelmetList() const { return m_moduleHelmetList; }
    const std::optional<ModuleDataList>& moduleSuitList() const { return m_moduleSuitList; }
    const std::optional<ModuleDataList>& modulePouchList() const { return m_modulePouchList; }

    // For one of the five slots: replaces the list with one new module per saved module, every field
    // copied and the position set. Any other category leaves the list as it is.
    void GetCaptainModuleData(CaptainModuleCategoryDef _category, GRCaptainModule::ModuleList& _list) const;

    // Each list holds its slot's starting module: level 1, equipped, force-locked, not new.
    void Reset() override;
    void Save() override;
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;

    // Written to the file in this order.
    std::optional<ModuleDataList> m_moduleBlasterList = ModuleDataList{};
    std::optional<ModuleDataList> m_moduleBulletList = ModuleDataList{};
    std::optional<ModuleDataList> m_moduleHelmetList = ModuleDataList{};
    std::optional<ModuleDataList> m_moduleSuitList = ModuleDataList{};
    std::optional<ModuleDataList> m_modulePouchList = ModuleDataList{};

private:
    std::optional<ModuleDataList>* ListOf(CaptainModuleCategoryDef _category);
    const std::optional<ModuleDataList>* ListOf(CaptainModuleCategoryDef _category) const;
};

}  // namespace zuGame
