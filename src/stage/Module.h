#pragma once
// A captain module dropped in the battle world. A tap grants the module it was set up with, or a
// random one when it was not, shows the item-get dialog, and forgets the set-up so a reused object
// grants a random module unless set up again.
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "stage/TapItem.h"

namespace zuGame {

class Module final : public TapItem {
public:
    void Setup(CaptainModuleCategoryDef _category, CaptainModuleNameDef _module, int _level);

    int level() const { return m_level; }
    CaptainModuleNameDef moduleType() const { return m_moduleType; }
    CaptainModuleCategoryDef moduleCategory() const { return m_moduleCategory; }

protected:
    void OnTap() override;

private:
    int m_level = -1;
    CaptainModuleNameDef m_moduleType = CaptainModuleNameDef::Unknown;
    CaptainModuleCategoryDef m_moduleCategory = CaptainModuleCategoryDef::Unknown;
};

}  // namespace zuGame
