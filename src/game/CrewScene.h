#pragma once
// The crew's templates: one per crew row, named by its key, standing at its home on the field,
// and the crew bullets (pooled), plus the combo projectiles' templates (beam, missile, drone
// bullet), pooled for the combo launchers.
#include <string>

#include "data/CrewNameDef.h"
#include "engine/core/Math.h"

namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

inline constexpr const char* kCrewBulletRangedTemplate = "bullet_crew_ranged";
inline constexpr const char* kCrewBulletSpecialTemplate = "bullet_crew_special";
inline constexpr const char* kBeamTemplate = "bullet_beam";
inline constexpr const char* kMissileTemplate = "bullet_missile";
inline constexpr const char* kFunnelBulletTemplate = "bullet_funnel";
// The crew stand on the layer after the ship's.
inline constexpr int kCrewLayer = 12;

inline constexpr int kCrewCount = 25;

// The template of a member: its crew row's key, "crew_001" to "crew_025".
std::string CrewTemplateName(CrewNameDef _nameType);
// Where the template puts a member: its home in the rows beside and under the ship.
engine::Vector3 CrewHomePosition(CrewNameDef _nameType);
// Its order in layer at home: rows further forward are drawn in front (and stand nearer in z).
int CrewHomeOrderInLayer(CrewNameDef _nameType);

// One template per crew member; the member's attack kind is read from its crew row when a copy is
// made (melee members carry no bullet).
void RegisterCrewTemplates();
void AddCrewPrefabs(zuSystem::zuPrefabFactory& _factory);

}  // namespace zuGame
