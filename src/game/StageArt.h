#pragma once
// The stage art of the fourteen sectors and their light sets, the templates the stage loop asks the
// object-template factory for by the stage rows' names ("stage_001" .. "stage_014" and
// "stage_001_light" ..). A stage art is a backdrop one reference screen big behind every world
// object: its first child is the main background (the sector's deep-space colour, which the opening
// fades), then a star field, the sector's planet (the planet of its icon) and its own nebula, station
// or moon, drawn from the SVG files of assets/stages. A light set is the sector's light: its sun in
// the planet's colour, shining in from above the top edge.
#include <string>

namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

// Makes the pictures from the SVG files of `stageDir` (each read on its first use) and registers
// them and the 28 templates.
void RegisterStageArtTemplates(const std::string& stageDir);
// Adds the stage art and light templates to the factory's editor-set list (call while its root is
// being built).
void AddStageArtPrefabs(zuSystem::zuPrefabFactory& _factory);

}  // namespace zuGame
