/*
 * Copies four typed slot arrays between GRExpands and the save record. The constructor sizes them
 * with zeros and false; the maximum values arrive only through Reset. An array the file lacks
 * stays absent through Reset and Load, until the next Save creates it.
 */
#include "rules/save/SDExpands.h"

#include <limits>

#include "rules/GRExpands.h"

namespace zuGame {
namespace {

// Leaves the saved vector with exactly N elements, whatever length it had, so a short array from a
// file is back to full size after one save.
template <class T, std::size_t N>
void CopyInto(const std::array<T, N>& _slots, std::optional<std::vector<T>>& _saved) {
    if (!_saved) _saved.emplace(N);
    _saved->assign(_slots.begin(), _slots.end());
}

}  // namespace

SDExpands::SDExpands()
    : m_intExpands(std::vector<int>(s_intExpandsNum)),
      m_floatExpands(std::vector<float>(s_floatExpandsNum)),
      m_doubleExpands(std::vector<double>(s_doubleExpandsNum)),
      m_boolExpands(std::vector<bool>(s_boolExpandsNum)) {}

void SDExpands::Reset() {
    // Refills the present length, so a file's shorter array stays short here.
    if (m_intExpands) m_intExpands->assign(m_intExpands->size(), std::numeric_limits<int>::max());
    if (m_floatExpands) m_floatExpands->assign(m_floatExpands->size(), std::numeric_limits<float>::max());
    if (m_doubleExpands) m_doubleExpands->assign(m_doubleExpands->size(), std::numeric_limits<double>::max());
    if (m_boolExpands) m_boolExpands->assign(m_boolExpands->size(), false);
    Load();
}

void SDExpands::Save() {
    CopyInto(GRExpands::intExpands(), m_intExpands);
    CopyInto(GRExpands::floatExpands(), m_floatExpands);
    CopyInto(GRExpands::doubleExpands(), m_doubleExpands);
    CopyInto(GRExpands::boolExpands(), m_boolExpands);
}

void SDExpands::Load() {
    GRExpands::LoadData(this);
}

void SDExpands::PostLoad() {
    GRExpands::PostLoadData();
}

}  // namespace zuGame
