/*
 * Fills one pop-up with the details of whichever crew Show was given. Show accepts a crew with a
 * table row and a saved level above 0, stores its name and the crew tab, and calls _Show, which
 * reads the row and the record afresh and rewrites the icon, the figures and the unlock steps. The
 * step rows are built once in Awake and reused for every crew, so each showing has to overwrite
 * what the last one left. A colour change is written to the record first and then passed to the
 * pop-up, the character and the tab.
 */
#include "ui/menus/CrewMenuController.h"

#include <algorithm>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCrew.h"
#include "rules/GameUtility.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/hud/UITabMainCrew.h"
#include "ui/kit/Icons.h"

namespace zuGame {
namespace {

using Palette = zuSystem::zuMenuControllerBase;
using zuSystem::zuGlyphTextPanel;

// The finished name replaces {0}, behind an inline sprite that marks an unlocked step.
constexpr const char* kUnlockedNameFormat = "<sprite=\"TextSprite\" index=5>{0}";
constexpr const char* kPercentFormat = "TL_EFFECT_VALUE_004";

// Null when the table is not there or has no such row; the methods below each test for it, since
// they look the row up again instead of passing it on.
const GDCrew::Data* CrewRow(CrewNameDef _name) {
    const GDCrew* table = GamedataManager::GDCrew();
    return table ? table->GetData(_name) : nullptr;
}

void Write(const engine::Ref<zuGlyphTextPanel>& _label, const std::string& _text,
           const std::vector<std::string>& _args = {}) {
    if (zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

// Formats the number as it comes, without scaling it; the wording around it comes from
// kPercentFormat.
std::string Percent(double _value) {
    return gValue::Parse(_value, "F2");
}

// Bounds-checked access: in a list of three, indexes -1 and 3 give null and 2 gives the last
// entry. The pointer refers into the list, so it must not outlive a change to it.
template <class T>
const T* At(const std::vector<T>& _list, int _index) {
    return _index >= 0 && static_cast<std::size_t>(_index) < _list.size()
               ? &_list[static_cast<std::size_t>(_index)]
               : nullptr;
}

// The step's texts and colours: locked steps are drawn dim.
void FillRow(zuSystem::zuBar<>& _row, const CrewSkillUnlockData& _step, const GDCrew::Skill& _skill,
             bool _unlocked) {
    // Slot 0 holds the level, 1 the name, 2 the effect and 3 the effect's value. A row template
    // with fewer texts gives null for the rest, and those parts are skipped.
    auto text = [&_row](std::size_t slot) -> zuGlyphTextPanel* {
        return slot < _row.texts().size() ? _row.texts()[slot].get() : nullptr;
    };
    auto paint = [&text](std::size_t slot, engine::Color color) {
        if (zuGlyphTextPanel* label = text(slot)) label->SetColor(color);
    };
    paint(0, _unlocked ? Palette::s_yellow_FFDF2DFF : Palette::s_yellow_614A22FF);
    paint(1, _unlocked ? engine::Color::white() : Palette::s_gray_60616BFF);
    paint(2, _unlocked ? Palette::s_blue_B3BADEFF : Palette::s_blue_35384BFF);
    paint(3, _unlocked ? Palette::s_blue_B3BADEFF : Palette::s_blue_35384BFF);
    if (!_row.images().empty())
        if (engine::Image* image = _row.images()[0].get())
            image->color = _unlocked ? engine::Color::white() : Palette::s_gray_61636CFF;

    if (zuGlyphTextPanel* level = text(0))
        level->SetLabel("TL_MEMORY_LEVEL_VALUE_CUSTOM", {_step.strUnlockLevel});
    // These start empty so that a missing label blanks the reused row instead of leaving the
    // previous crew's text in it.
    std::string name, effect, effectValue;
    std::vector<std::string> effectArgs;
    // An awaking step carries its own texts, the same for every crew. Any other step points into
    // the crew's skill arrays, which run in parallel: skillDataIndex 2 takes the third name,
    // effect, value label and value. Each array is checked on its own, so a short one loses only
    // its part.
    if (_step.awaking) {
        name = _step.nameLabel;
        effect = _step.effectLabel;
        effectValue = _step.effectValueLabel;
        effectArgs = {_step.strEffectValue};
    } else {
        const int i = _step.skillDataIndex;
        if (const std::string* label = At(_skill.nameLabelArray, i)) name = *label;
        if (const std::string* label = At(_skill.effectLabelArray, i)) effect = *label;
        if (const std::string* label = At(_skill.effectValueLabelArray, i)) effectValue = *label;
        if (const int* value = At(_skill.valueArray, i)) effectArgs = {std::to_string(*value)};
    }
    // The name is looked up once, here, and set as finished text.
    const std::string shown = name.empty() ? std::string() : zuSystem::zuTextDatabaseManager::GetText(name);
    if (zuGlyphTextPanel* label = text(1)) {
        if (_unlocked)
            label->SetLabel(kUnlockedNameFormat, {shown});
        else
            label->SetLabel(shown);
    }
    if (zuGlyphTextPanel* label = text(2)) label->SetLabel(effect);
    if (zuGlyphTextPanel* label = text(3)) label->SetLabel(effectValue, effectArgs);
}

}  // namespace

// ---- static operations ----

void CrewMenuController::Show(CrewNameDef _nameType, UITabMainCrew* _tabCrew) {
    // Checked before the menu is made or changed, so a refused call leaves a menu already open on
    // its current crew.
    const CrewDataAccessor* record = GRCrew::CrewData(_nameType);
    if (!CrewRow(_nameType) || !record || record->level <= 0) {
        engine::Log::Error("CrewMenuController: crew ", static_cast<int>(_nameType),
                           " has not joined; no menu shown");
        return;
    }
    // The returned object is not needed, because Awake registers the menu in m_instance; the test
    // below therefore also catches a template whose Awake did not run.
    if (!m_instance) zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
    CrewMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("CrewMenuController: no \"", kTemplateName, "\" menu");
        return;
    }
    menu->m_crewNameType = _nameType;
    menu->m_tabCrew = _tabCrew;
    menu->_Show();
}

void CrewMenuController::Hide() {
    // The shown test keeps the closing sound from playing for a menu that is already hidden.
    if (CrewMenuController* menu = m_instance.get(); menu && menu->isShow()) menu->_Hide();
}

bool CrewMenuController::IsShow() {
    const CrewMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

// ---- life cycle ----

void CrewMenuController::Awake() {
    // The first menu to wake keeps the slot; a later one does not replace it.
    if (!m_instance) m_instance = this;
    if (engine::GameObject* content = m_content.get()) {
        if (m_barItemPrefab) {
            // The number of rows is fixed here. SetupUnlockRows copes with a step list of another
            // length by using the shorter of the two.
            for (int i = 0; i < GRCrew::skillUnlockNum(); ++i) {
                engine::GameObject* go = engine::Instantiate(*m_barItemPrefab, content->transform(), false);
                go->SetName("Step_" + std::to_string(i + 1));
                // An entry is added even when the copy has no bar component, so that a row's
                // position stays equal to its step index; the filling loop skips the empty one.
                m_barItems.emplace_back(go->GetComponent<zuSystem::zuBar<>>());
            }
        } else {
            engine::Log::Error("CrewMenuController: no unlock-step row template");
        }
        m_rtfContent = content->GetComponent<engine::RectTransform>();
    }
    // Ordered by crew value, starting at 1: crew 1 uses entry 0 and crew 20 entry 19. _Show relies
    // on this when it subtracts 1.
    m_crewColorDatas = {m_colorCrew001, m_colorCrew002, m_colorCrew003, m_colorCrew004, m_colorCrew005,
                        m_colorCrew006, m_colorCrew007, m_colorCrew008, m_colorCrew009, m_colorCrew010,
                        m_colorCrew011, m_colorCrew012, m_colorCrew013, m_colorCrew014, m_colorCrew015,
                        m_colorCrew016, m_colorCrew017, m_colorCrew018, m_colorCrew019, m_colorCrew020};
    gameObject()->SetActive(false);
}

void CrewMenuController::OnCloseButton() {
    _Hide();
}

void CrewMenuController::_Hide() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    zuMenuControllerBase::_Hide();
}

// ---- showing ----

void CrewMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    if (!row) return;
    if (HasColorSelector()) {
        zuSystem::zuGameObjectHelper::SafeSetActive(m_colorParent.get(), true);
        // HasColorSelector has confirmed that the value lies between 1 and kColorDataNum, so the
        // subtraction cannot go below the first entry.
        const ColorData& colors = m_crewColorDatas[static_cast<std::size_t>(m_crewNameType) - 1];
        if (!m_colorSelects.empty() && m_colorSelects[0]) m_colorSelects[0]->color = colors.colorA;
        if (m_colorSelects.size() > 1 && m_colorSelects[1]) m_colorSelects[1]->color = colors.colorB;
        ShowColor(ShownColorIndex());
    } else {
        // Without a selector the saved colour index is ignored and the first look's icon is used.
        zuSystem::zuGameObjectHelper::SafeSetActive(m_colorParent.get(), false);
        BarSlots::SetIcon(m_crewInfo.crewIcon.get(), kit::Icons::Get(row->IconOf(0)));
    }
    SetupCrewInfo();
    SetupUnlockRows();
    // The step list is shared by all crews, so its scroll position is reset; otherwise it would
    // open where the last crew's list was left.
    if (engine::RectTransform* content = m_rtfContent.get()) content->SetAnchoredPosition({0, 0});
    zuMenuControllerBase::_Show();
}

// Takes both a costume of type A or B and a crew value inside the colour table; a variant crew
// numbered above kColorDataNum gets no selector.
bool CrewMenuController::HasColorSelector() const {
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    if (!row) return false;
    const bool variant =
        row->costumeType == CrewCostumeTypeDef::TypeA || row->costumeType == CrewCostumeTypeDef::TypeB;
    const int value = static_cast<int>(m_crewNameType);
    return variant && value >= 1 && value <= kColorDataNum;
}

// Gives an index that fits the crew's icons, or 0 when the saved one does not. With three icons, a
// saved 3 or -1 shows look 0. The record is left as it is; only a colour change rewrites it.
int CrewMenuController::ShownColorIndex() {
    const CrewDataAccessor* record = GRCrew::CrewData(m_crewNameType);
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    if (!record || !row) return 0;
    const int index = record->colorIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < row->icons.size()) return index;
    // One bit per crew limits the warning to once, as this runs on every showing and colour tap.
    // The remainder keeps the bit inside the set; crews whose values differ by its size would
    // share one.
    const auto bit = static_cast<std::size_t>(m_crewNameType) % m_loggedColorIndex.size();
    if (!m_loggedColorIndex.test(bit)) {
        m_loggedColorIndex.set(bit);
        engine::Log::Warning("CrewMenuController: ", row->name, "'s saved colour index ", index,
                             " names no look; its first look is shown");
    }
    return 0;
}

void CrewMenuController::ShowColor(int _index) {
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    if (!row) return;
    BarSlots::SetIcon(m_crewInfo.crewIcon.get(), kit::Icons::Get(row->IconOf(_index)));
    engine::GameObject* cursor = m_colorCursor.get();
    // A look without a swatch still changes the icon, while the cursor stays on the swatch it was
    // on.
    const engine::Ref<engine::Image>* swatch = At(m_colorSelects, _index);
    if (cursor && swatch && *swatch) cursor->transform()->SetParent((*swatch)->transform(), false);
}

void CrewMenuController::SetupCrewInfo() {
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    const CrewDataAccessor* record = GRCrew::CrewData(m_crewNameType);
    if (!row || !record) return;
    Write(m_crewInfo.textCrewName, row->textLabel);
    Write(m_crewInfo.textCrewSubName, row->textSubLabel);
    Write(m_crewInfo.textCrewLevelValue, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(record->level)});
    Write(m_crewInfo.textCrewDPSValue, gValue::Parse(GRCrew::CrewStatusAtk(m_crewNameType), "F2"));
    Write(m_crewInfo.textBase, gValue::Parse(GRCrew::CrewBaseAtk(m_crewNameType), "F2"));
    Write(m_crewInfo.textMemory, kPercentFormat, {Percent(GRCrew::GetCrewDPSMemoryBonus(m_crewNameType))});

    // The attack kind decides which skill, module and hyper core bonuses apply to this crew; the
    // figures above do not depend on it.
    double skill = 0, module = 0, hyperCore = 0;
    switch (row->attackType) {
        case CrewAttackDef::Special:
            skill = GameUtility::CrewSpecialSkillAtk();
            module = GameUtility::CrewSpecialModuleAtk();
            hyperCore = GameUtility::CrewSpecialHyperCoreAtk();
            break;
        case CrewAttackDef::Melee:
            skill = GameUtility::CrewMeleeSkillAtk();
            module = GameUtility::CrewMeleeModuleAtk();
            hyperCore = GameUtility::CrewMeleeHyperCoreAtk();
            break;
        case CrewAttackDef::Ranged:
            skill = GameUtility::CrewRangedSkillAtk();
            module = GameUtility::CrewRangedModuleAtk();
            hyperCore = GameUtility::CrewRangedHyperCoreAtk();
            break;
        default:
            // Another kind leaves the three parts and the icon as they were.
            return;
    }
    Write(m_crewInfo.textSkill, kPercentFormat, {Percent(skill)});
    Write(m_crewInfo.textModule, kPercentFormat, {Percent(module)});
    Write(m_crewInfo.textHyperCore, kPercentFormat, {Percent(hyperCore)});
    // The icon list starts with the kind valued 1, so that kind takes entry 0. A list that is too
    // short leaves the icon unchanged.
    const int icon = static_cast<int>(row->attackType) - 1;
    if (engine::Image* image = m_crewInfo.imageCrewAttackType.get())
        if (const std::shared_ptr<engine::Sprite>* sprite = At(m_iconAttackType, icon))
            BarSlots::SetIcon(image, *sprite);
}

void CrewMenuController::SetupUnlockRows() {
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    const CrewDataAccessor* record = GRCrew::CrewData(m_crewNameType);
    if (!row || !record) return;
    const auto& steps = GRCrew::skillUnlockDatas();
    // The last row that has both a step and a bar. If either list is empty this is -1 and the loop
    // does nothing.
    const int last = std::min(static_cast<int>(steps.size()), static_cast<int>(m_barItems.size())) - 1;
    // unlockSkillIndex names the last unlocked step, itself included. With eight rows, last is 7:
    // an index of 2 draws rows 0 to 2 bright and 3 to 7 dim, -1 dims them all, and 9 is cut to 7.
    const int unlocked = std::min(last, record->unlockSkillIndex);
    for (int s = 0; s <= last; ++s)
        if (zuSystem::zuBar<>* bar = m_barItems[static_cast<std::size_t>(s)].get())
            FillRow(*bar, steps[static_cast<std::size_t>(s)], row->skillInfo, s <= unlocked);
}

// ---- the colour selector ----

void CrewMenuController::OnColorChangeButon() {
    // GetCrewData is used here because the record is written to; the display methods read theirs
    // through CrewData as const.
    CrewDataAccessor* record = GRCrew::GetCrewData(m_crewNameType);
    const GDCrew::Data* row = CrewRow(m_crewNameType);
    if (!record || !row || !HasColorSelector()) return;
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    // Steps on from the look on screen, not from the raw saved value, and wraps at the end: with
    // three looks 2 goes to 0, and an unusable saved index, shown as 0, goes to 1.
    const int index = (ShownColorIndex() + 1) % static_cast<int>(row->icons.size());
    record->colorIndex = index;
    ShowColor(index);
    // The character and the tab are both optional: when either is absent the saved index and the
    // pop-up still change.
    if (Crew* crew = CharacterManager::GetCrew(m_crewNameType)) crew->SetSkin(row->SkinOf(index));
    if (UITabMainCrew* tab = m_tabCrew.get()) tab->OnCrewColorChanged(m_crewNameType, index);
}

}  // namespace zuGame
