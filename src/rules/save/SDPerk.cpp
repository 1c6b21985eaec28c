/*
 * Converts perk stocks and effect slots between plain saved values and the shared accessors of
 * GRPerk. The Get methods build the live form, and Save flattens it again. Both arrays are handled
 * separately, so a file that lacks one can still supply the other.
 */
#include "rules/save/SDPerk.h"

#include <memory>

namespace zuGame {

void SDPerk::GetPerkData(GRPerk::PerkDataArray& _datas) const {
    if (!m_perkDatas) return;
    for (std::size_t i = 0; i < m_perkDatas->size(); ++i) {
        // Each call makes new accessors, so a pointer taken from the array earlier keeps the old
        // stock and no longer follows the game.
        auto record = std::make_shared<PerkDataAccessor>();
        record->remain = (*m_perkDatas)[i].m_remain;
        _datas[i] = std::move(record);
    }
}

void SDPerk::GetPerkEffectTimeData(GRPerk::PerkEffectArray& _datas) const {
    if (!m_perkEffectDatas) return;
    for (std::size_t i = 0; i < m_perkEffectDatas->size(); ++i) {
        const PerkEffect& saved = (*m_perkEffectDatas)[i];
        auto record = std::make_shared<PerkEffectAccessor>();
        record->endTime = saved.m_endTime;
        record->nameType = saved.m_nameType;
        record->effectType = saved.m_effectType;
        // The slot position is kept, so the effect's place in the array survives a save and load.
        _datas[i] = std::move(record);
    }
}

void SDPerk::GetPerkEffectTimeList(std::vector<PerkEffectDef>&) const {}

void SDPerk::Reset() {
    if (m_perkDatas) {
        for (PerkData& data : *m_perkDatas) data.Reset();
    }
    if (m_perkEffectDatas) {
        for (PerkEffect& effect : *m_perkEffectDatas) effect.Reset();
    }
    // Both arrays have to be cleared by now, since the rules receive the record in its present
    // state.
    Load();
}

void SDPerk::Save() {
    // The loops below index both arrays without a check, so missing ones are created first.
    if (!m_perkDatas) m_perkDatas.emplace(PerkDataArray{});
    if (!m_perkEffectDatas) m_perkEffectDatas.emplace(PerkEffectArray{});
    // A perk without a live accessor is saved with a stock of 0.
    const GRPerk::PerkDataArray& stocks = GRPerk::perkDatas();
    for (std::size_t i = 0; i < stocks.size(); ++i)
        (*m_perkDatas)[i].m_remain = stocks[i] ? stocks[i]->remain : 0;
    const GRPerk::PerkEffectArray& effects = GRPerk::perkEffectDatas();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        PerkEffect& saved = (*m_perkEffectDatas)[i];
        if (!effects[i]) {
            // Clearing the slot keeps an effect from an earlier save from coming back when the
            // live slot is empty.
            saved.Reset();
            continue;
        }
        saved.m_endTime = effects[i]->endTime;
        saved.m_nameType = effects[i]->nameType;
        saved.m_effectType = effects[i]->effectType;
    }
}

void SDPerk::CheckLoadData() {
    if (!m_perkDatas) m_perkDatas.emplace(PerkDataArray{});
    if (!m_perkEffectDatas) m_perkEffectDatas.emplace(PerkEffectArray{});
}

void SDPerk::Load() {
    GRPerk::LoadData(this);
}

void SDPerk::PostLoad() {
    GRPerk::PostLoadData();
}

}  // namespace zuGame
