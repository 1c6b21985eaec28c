#include "rules/GRExpands.h"

#include "engine/core/Log.h"

namespace zuGame {
namespace {

// Element by element for as many as the saved array holds; the slots beyond keep their value.
template <class T, std::size_t N>
void CopyFrom(const std::optional<std::vector<T>>& _saved, std::array<T, N>& _slots) {
    if (!_saved) return;
    for (std::size_t i = 0; i < _saved->size() && i < N; ++i) _slots[i] = (*_saved)[i];
}

}  // namespace

void GRExpands::ResetStatics() {
    m_intExpands.fill(0);
    m_floatExpands.fill(0);
    m_doubleExpands.fill(0);
    m_boolExpands.fill(false);
}

void GRExpands::LoadData(const SDExpands* _saveData) {
    if (!_saveData) {
        engine::Log::Error("the save holds no spare-slot record");
        return;
    }
    CopyFrom(_saveData->intExpands(), m_intExpands);
    CopyFrom(_saveData->floatExpands(), m_floatExpands);
    CopyFrom(_saveData->doubleExpands(), m_doubleExpands);
    CopyFrom(_saveData->boolExpands(), m_boolExpands);
}

}  // namespace zuGame
