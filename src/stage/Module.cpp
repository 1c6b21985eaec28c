/*
 * Grants a captain module on a tap: the one given through Setup, or one requested with Unknown
 * values when none was set. The object goes back for reuse first.
 */
#include "stage/Module.h"

#include "rules/GRCaptainModule.h"
#include "rules/services/MenuServices.h"
#include "stage/ItemManager.h"

namespace zuGame {

void Module::Setup(CaptainModuleCategoryDef _category, CaptainModuleNameDef _module, int _level) {
    m_moduleCategory = _category;
    m_moduleType = _module;
    m_level = _level;
}

void Module::OnTap() {
    ItemManager::DestroyModule(gameObject());
    const GRCaptainModule::Module record =
        m_moduleType != CaptainModuleNameDef::Unknown
            ? GRCaptainModule::AddModule(m_moduleCategory, m_moduleType, m_level)
            : GRCaptainModule::AddModule(CaptainModuleCategoryDef::Unknown, CaptainModuleRareDef::Unknown);
    // Reset because the object is reused: a later drop without Setup would otherwise grant this
    // module again.
    m_level = -1;
    m_moduleType = CaptainModuleNameDef::Unknown;
    m_moduleCategory = CaptainModuleCategoryDef::Unknown;
    // No record means the module could not be made; there is nothing to show.
    if (record)
        MenuServices::Get().ShowGetModuleDialog(record->typeName, record->level, nullptr,
                                                MenuServices::PasuType::Pause);
}

}  // namespace zuGame
