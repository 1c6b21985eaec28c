#pragma once
// A localised label: shows the text of a label key in the current language.
#include <string>
#include <vector>

namespace zuSystem {

class zuIText {
public:
    virtual ~zuIText() = default;
    virtual void SetLabel(const std::string& _label, const std::vector<std::string>& _args = {}) = 0;
    virtual void SetTextLocalization(const std::vector<std::string>& _args) = 0;
    virtual void OnTextChange(const std::string& language) = 0;
};

}  // namespace zuSystem
