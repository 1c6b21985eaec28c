#pragma once
// A row of on/off icons (medals, stars): the first `grade` images show the on icon, the rest the
// off icon, both looked up in the icon database. Without images the component removes itself.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace zuSystem {

class zuGrade : public engine::Behaviour {
public:
    // Layout-set.
    std::string m_onIcon;
    std::string m_offIcon;
    int m_initialGrageNum = 1;
    std::vector<engine::Ref<engine::Image>> m_gradeImages;

    void SetGrade(int _grade);

    void Awake() override;
    void Start() override { SetGrade(m_initialGrageNum); }
};

}  // namespace zuSystem
