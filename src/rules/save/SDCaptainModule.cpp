/*
 * Converts the captain's module lists between GRCaptainModule's shared live objects and plain
 * saved values, slot by slot. kSlots drives Reset, Save and CheckLoadData, and ListOf maps a
 * category to its member, so a new slot needs an entry in both. Load passes this record to
 * GRCaptainModule, and GetCaptainModuleData builds fresh live modules from a saved list.
 */
#include "rules/save/SDCaptainModule.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace zuGame {
namespace {

// A slot and the module a new game puts in it.
struct SlotStart {
    CaptainModuleCategoryDef category;
    CaptainModuleNameDef zeroModule;
};
constexpr std::array<SlotStart, 5> kSlots{{
    {CaptainModuleCategoryDef::Blaster, CaptainModuleNameDef::Blaster_000},
    {CaptainModuleCategoryDef::Bullet, CaptainModuleNameDef::Bullet_000},
    {CaptainModuleCategoryDef::Head, CaptainModuleNameDef::Head_000},
    {CaptainModuleCategoryDef::Body, CaptainModuleNameDef::Body_000},
    {CaptainModuleCategoryDef::Pouch, CaptainModuleNameDef::Pouch_000},
}};

}  // namespace

void SDCaptainModule::CaptainModuleData::Copy(const CaptainModuleAccessor& _module) {
    m_typeName = _module.typeName;
    m_level = _module.level;
    m_effectValue = _module.effectValue;
    m_equiping = _module.equiping;
    m_locking = _module.locking;
    m_force_locking = _module.force_locking;
    m_showing = _module.showing;
    m_is_new = _module.is_new;
}

// Shares the const overload's switch; casting const away is sound because this object is not const
// here.
std::optional<SDCaptainModule::ModuleDataList>* SDCaptainModule::ListOf(CaptainModuleCategoryDef _category) {
    return const_cast<std::optional<ModuleDataList>*>(std::as_const(*this).ListOf(_category));
}

// Head is kept in the helmet list and Body in the suit list. The null result is for categories
// outside the five slots.
const std::optional<SDCaptainModule::ModuleDataList>* SDCaptainModule::ListOf(
    CaptainModuleCategoryDef _category) const {
    switch (_category) {
        case CaptainModuleCategoryDef::Blaster:
            return &m_moduleBlasterList;
        case CaptainModuleCategoryDef::Bullet:
            return &m_moduleBulletList;
        case CaptainModuleCategoryDef::Head:
            return &m_moduleHelmetList;
        case CaptainModuleCategoryDef::Body:
            return &m_moduleSuitList;
        case CaptainModuleCategoryDef::Pouch:
            return &m_modulePouchList;
        default:
            return nullptr;
    }
}

void SDCaptainModule::GetCaptainModuleData(CaptainModuleCategoryDef _category,
                                           GRCaptainModule::ModuleList& _list) const {
    const std::optional<ModuleDataList>* saved = ListOf(_category);
    // An unknown category returns before the clear, whereas an absent list below leaves the caller
    // with an empty one.
    if (!saved) return;
    _list.clear();
    if (!*saved) return;
    for (const CaptainModuleData& data : **saved) {
        auto module = std::make_shared<CaptainModuleAccessor>();
        module->typeName = data.m_typeName;
        module->level = data.m_level;
        module->effectValue = data.m_effectValue;
        module->equiping = data.m_equiping;
        module->locking = data.m_locking;
        module->force_locking = data.m_force_locking;
        module->showing = data.m_showing;
        module->is_new = data.m_is_new;
        // Taken before the push, so the first module gets 0 and the index equals its position.
        module->listIndex = static_cast<int>(_list.size());
        _list.push_back(std::move(module));
    }
}

void SDCaptainModule::Reset() {
    for (const SlotStart& slot : kSlots) {
        // Dereferenced unchecked, which holds as long as each category in kSlots has a case in
        // ListOf.
        std::optional<ModuleDataList>& list = *ListOf(slot.category);
        if (!list) continue;
        list->clear();
        // The flags are equipped, new and force-locked, in that order.
        list->emplace_back(slot.zeroModule, true, false, true);
    }
    Load();
}

void SDCaptainModule::Save() {
    for (const SlotStart& slot : kSlots) {
        std::optional<ModuleDataList>& saved = *ListOf(slot.category);
        if (!saved) saved.emplace();
        const GRCaptainModule::ModuleList& live = *GRCaptainModule::GetModuleDataList(slot.category);
        // Resizing keeps the first elements' objects.
        saved->resize(live.size());
        // Position i matches the live order. With 5 saved and 3 live, the last two are dropped and
        // the rest overwritten in full, so no old field survives.
        for (std::size_t i = 0; i < live.size(); ++i) (*saved)[i].Copy(*live[i]);
    }
}

void SDCaptainModule::CheckLoadData() {
    for (const SlotStart& slot : kSlots) {
        std::optional<ModuleDataList>& list = *ListOf(slot.category);
        // Creates an empty list, without the starting module that Reset adds.
        if (!list) list.emplace();
    }
}

void SDCaptainModule::Load() {
    GRCaptainModule::LoadData(this);
}

void SDCaptainModule::PostLoad() {
    GRCaptainModule::PostLoadData();
}

}  // namespace zuGame
