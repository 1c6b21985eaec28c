#pragma once
// The captain's modules: five lists, one per slot category, each with its equipped module. A module
// gets a random level and a value fixed when it is made and gives its effect while equipped. The
// inventory has a capacity: a module arriving at it first scraps the weakest free module. Modules are
// shared records, so menus can hold one across changes of the list; `listIndex` always equals the
// module's position.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleEffectDef.h"
#include "data/CaptainModuleGrowType.h"
#include "data/CaptainModuleNameDef.h"
#include "data/CaptainModuleRareDef.h"
#include "data/GDCaptainModule.h"
#include "data/HyperCoreTypeDef.h"

namespace zuGame {

class SDCaptainModule;

class GRCaptainModule {
public:
    using Module = std::shared_ptr<CaptainModuleAccessor>;
    using ModuleList = std::vector<Module>;

    // A growth band: from `level` on, the value is scaled by `totalAmount`.
    struct GrowData {
        GrowData(int _level, int _amount) : level(_level), totalAmount(_amount) {}
        int level;
        int totalAmount;
    };

    GRCaptainModule() = delete;

    static const std::array<GrowData, 5> s_moduleGrowTableTypeA;
    static const std::array<GrowData, 3> s_moduleGrowTableTypeB;

    static void LoadData(const SDCaptainModule* _saveData);
    static void PostLoadData() {}

    // The category forms answer null, 0 or false for a category outside the five slots. The list and
    // the records these hand out are writable, so each call counts as a change of the stat inputs
    // (StatInputs).
    static ModuleList* GetModuleDataList(CaptainModuleCategoryDef _category);
    // Null past the list's end.
    static Module GetModuleData(CaptainModuleCategoryDef _category, int _index);
    static int GetModuleNum(CaptainModuleCategoryDef _category);
    static int GetModuleBlasterNum() { return static_cast<int>(m_moduleBlasterList.size()); }
    static int GetModuleBulletNum() { return static_cast<int>(m_moduleBulletList.size()); }
    static int GetModuleHeadNum() { return static_cast<int>(m_moduleHelmetList.size()); }
    static int GetModuleBodyNum() { return static_cast<int>(m_moduleSuitList.size()); }
    static int GetModulePouchNum() { return static_cast<int>(m_modulePouchList.size()); }

    static Module GetEquipModule(CaptainModuleCategoryDef _category);
    static Module GetEquipModuleBlaster() { return GetEquipModule(CaptainModuleCategoryDef::Blaster); }
    static Module GetEquipModuleBullet() { return GetEquipModule(CaptainModuleCategoryDef::Bullet); }
    static Module GetEquipModuleHead() { return GetEquipModule(CaptainModuleCategoryDef::Head); }
    static Module GetEquipModuleBody() { return GetEquipModule(CaptainModuleCategoryDef::Body); }
    static Module GetEquipModulePouch() { return GetEquipModule(CaptainModuleCategoryDef::Pouch); }
    static int GetEquipModuleIndex(CaptainModuleCategoryDef _category);

    // A random module: Unknown draws the category, then Unknown draws the rarity (1 % Legend, 9 % Rare,
    // 90 % Common).
    static Module AddModule(CaptainModuleCategoryDef _category, CaptainModuleRareDef _rare);
    static Module AddModuleBlaster(CaptainModuleRareDef _rare) {
        return AddOfRarity(CaptainModuleCategoryDef::Blaster, _rare);
    }
    static Module AddModuleBullet(CaptainModuleRareDef _rare) {
        return AddOfRarity(CaptainModuleCategoryDef::Bullet, _rare);
    }
    static Module AddModuleHead(CaptainModuleRareDef _rare) {
        return AddOfRarity(CaptainModuleCategoryDef::Head, _rare);
    }
    static Module AddModuleBody(CaptainModuleRareDef _rare) {
        return AddOfRarity(CaptainModuleCategoryDef::Body, _rare);
    }
    static Module AddModulePouch(CaptainModuleRareDef _rare) {
        return AddOfRarity(CaptainModuleCategoryDef::Pouch, _rare);
    }
    // A given module; level -1 draws one.
    static Module AddModule(CaptainModuleCategoryDef _category, CaptainModuleNameDef _typeName, int _level);
    static Module AddModuleBlaster(CaptainModuleNameDef _typeName, int _level) {
        return Add(CaptainModuleCategoryDef::Blaster, _typeName, _level);
    }
    static Module AddModuleBullet(CaptainModuleNameDef _typeName, int _level) {
        return Add(CaptainModuleCategoryDef::Bullet, _typeName, _level);
    }
    static Module AddModuleHead(CaptainModuleNameDef _typeName, int _level) {
        return Add(CaptainModuleCategoryDef::Head, _typeName, _level);
    }
    static Module AddModuleBody(CaptainModuleNameDef _typeName, int _level) {
        return Add(CaptainModuleCategoryDef::Body, _typeName, _level);
    }
    static Module AddModulePouch(CaptainModuleNameDef _typeName, int _level) {
        return Add(CaptainModuleCategoryDef::Pouch, _typeName, _level);
    }

    // Scraps the weakest free module of the category, else of the first other list holding at least
    // two; true when one was scrapped. Nothing is paid.
    static bool ScrapModule(CaptainModuleCategoryDef _category);
    static bool ScrapModuleBlaster() { return ScrapFrom(CaptainModuleCategoryDef::Blaster); }
    static bool ScrapModuleBullet() { return ScrapFrom(CaptainModuleCategoryDef::Bullet); }
    static bool ScrapModuleHead() { return ScrapFrom(CaptainModuleCategoryDef::Head); }
    static bool ScrapModuleBody() { return ScrapFrom(CaptainModuleCategoryDef::Body); }
    static bool ScrapModulePouch() { return ScrapFrom(CaptainModuleCategoryDef::Pouch); }

    // Removes the module and answers the batteries it is worth, which the caller pays; 0 and nothing
    // removed for an equipped or locked module or one not in the list.
    static int SellModule(CaptainModuleCategoryDef _category, const Module& _module);
    static int SellModuleBlaster(const Module& _module) {
        return Sell(CaptainModuleCategoryDef::Blaster, _module);
    }
    static int SellModuleBullet(const Module& _module) {
        return Sell(CaptainModuleCategoryDef::Bullet, _module);
    }
    static int SellModuleHead(const Module& _module) { return Sell(CaptainModuleCategoryDef::Head, _module); }
    static int SellModuleBody(const Module& _module) { return Sell(CaptainModuleCategoryDef::Body, _module); }
    static int SellModulePouch(const Module& _module) {
        return Sell(CaptainModuleCategoryDef::Pouch, _module);
    }
    // Sells every module that can be sold, category by category.
    static void SellAllModule();
    static int SellAllModuleBlaster() { return SellAll(CaptainModuleCategoryDef::Blaster); }
    static int SellAllModuleBullet() { return SellAll(CaptainModuleCategoryDef::Bullet); }
    static int SellAllModuleHead() { return SellAll(CaptainModuleCategoryDef::Head); }
    static int SellAllModuleBody() { return SellAll(CaptainModuleCategoryDef::Body); }
    static int SellAllModulePouch() { return SellAll(CaptainModuleCategoryDef::Pouch); }

    // Equips the module at the given module's position; nothing for a position outside the list.
    static void EquipModule(CaptainModuleCategoryDef _category, const Module& _module);
    static void EquipModuleBlaster(const Module& _module) {
        Equip(CaptainModuleCategoryDef::Blaster, _module);
    }
    static void EquipModuleBullet(const Module& _module) { Equip(CaptainModuleCategoryDef::Bullet, _module); }
    static void EquipModuleHead(const Module& _module) { Equip(CaptainModuleCategoryDef::Head, _module); }
    static void EquipModuleBody(const Module& _module) { Equip(CaptainModuleCategoryDef::Body, _module); }
    static void EquipModulePouch(const Module& _module) { Equip(CaptainModuleCategoryDef::Pouch, _module); }

    static bool GetHaveNewModule(CaptainModuleCategoryDef _category);
    static bool GetHaveNewModuleBlaster() { return GetHaveNewModule(CaptainModuleCategoryDef::Blaster); }
    static bool GetHaveNewModuleBullet() { return GetHaveNewModule(CaptainModuleCategoryDef::Bullet); }
    static bool GetHaveNewModuleHelmet() { return GetHaveNewModule(CaptainModuleCategoryDef::Head); }
    static bool GetHaveNewModuleSuit() { return GetHaveNewModule(CaptainModuleCategoryDef::Body); }
    static bool GetHaveNewModulePouch() { return GetHaveNewModule(CaptainModuleCategoryDef::Pouch); }

    static int GetAllModuleNum();
    // The first module not equipped, Blaster to Pouch; null when every module is equipped.
    static Module GetUnEquipModule();
    // A module record, not added; level -1 draws one.
    static Module CreateModule(CaptainModuleNameDef _typeName, int _level);
    // The levels a module can have: those a drawn level is kept within.
    static constexpr int kMinModuleLevel = 1;
    static constexpr int kMaxModuleLevel = 100;
    // A random level for a new module, from the furthest stage reached.
    static int ComputeModuleLevel();
    static double ComputeModuleGrowScale(CaptainModuleGrowType _type, int _level);
    static int GetSellModuleBatteryNum(const CaptainModuleAccessor& _module);
    // 3 for Legend, 2 for Rare, 1 otherwise.
    static int GetModuleGrade(const CaptainModuleAccessor& _module);
    static int GetModuleGrade(const GDCaptainModule::Data& _data);
    // The effect of the first equipped module with that effect, boosted by its slot's hyper core.
    static double GetEquipModuleEffect(CaptainModuleEffectDef _effectType);
    // Each of up to 32 effects as above, from one walk of the equipped modules.
    static void GetEquipModuleEffects(std::span<const CaptainModuleEffectDef> _effectTypes,
                                      std::span<double> _values);
    static double GetEquipModuleEffectValue(double _effectValue, CaptainModuleCategoryDef _category);
    // The value a module of that row and level would have, boosted by its slot's hyper core.
    static double GetEquipModuleEffectValue(const GDCaptainModule::Data& _data, int _level,
                                            CaptainModuleCategoryDef _category);

    // The five lists in file order, for the save record.
    static const ModuleList& moduleBlasterList() { return m_moduleBlasterList; }
    static const ModuleList& moduleBulletList() { return m_moduleBulletList; }
    static const ModuleList& moduleHelmetList() { return m_moduleHelmetList; }
    static const ModuleList& moduleSuitList() { return m_moduleSuitList; }
    static const ModuleList& modulePouchList() { return m_modulePouchList; }

private:
    struct Slot {
        ModuleList* list;
        int* equipIndex;
        CaptainModuleNameDef zeroModule;
        HyperCoreTypeDef hyperCore;
    };
    static const Slot* SlotOf(CaptainModuleCategoryDef _category);
    static Module AddOfRarity(CaptainModuleCategoryDef _category, CaptainModuleRareDef _rare);
    static Module Add(CaptainModuleCategoryDef _category, CaptainModuleNameDef _typeName, int _level);
    static bool ScrapFrom(CaptainModuleCategoryDef _category);
    static int Sell(CaptainModuleCategoryDef _category, const Module& _module);
    static void RemoveAt(const Slot& _slot, int _index);
    static int SellAll(CaptainModuleCategoryDef _category);
    static void Equip(CaptainModuleCategoryDef _category, const Module& _module);
    static void ResetStatics();

    static inline int m_equipBlasterIndex = -1;
    static inline int m_equipBulletIndex = -1;
    static inline int m_equipHelmetIndex = -1;
    static inline int m_equipSuitIndex = -1;
    static inline int m_equipPouchIndex = -1;
    static inline ModuleList m_moduleBlasterList;
    static inline ModuleList m_moduleBulletList;
    static inline ModuleList m_moduleHelmetList;
    static inline ModuleList m_moduleSuitList;
    static inline ModuleList m_modulePouchList;
    static const bool s_resetRegistered;
};

}  // namespace zuGame
