#pragma once
// The game's icons: placeholder sprites (there is no art yet), each painted on the first read of its
// pixels, and the ten editor lists of the icon database. The names, as the game-data tables' icon fields and
// the code use them:
//   stages       img_stage_001 .. img_stage_014
//   modules      img_module_<name in lower case> and its large form img_module_<name>_l
//   commands     img_captain_command_001 .. _007 (by CaptainCommandDef value), img_command_lock_l
//   crew         img_crew_<nnn>_a, img_crew_<nnn>_b (colour variants), img_crew_head_<nnn>, 001 .. 025
//   hyper cores  img_hypercore_001 .. img_hypercore_020
//   perks        img_capsule_001 .. img_capsule_007 (one per perk effect)
//   guide        img_tutorial_001 .. img_tutorial_017
//   dialogs      img_icon_{mineral,battery,bonds,skillpoint,bmaker,skippass,quorvane}_l,
//                img_icon_{skillpoint,bonds}_s, img_icon_{mineral,module,capsule,memory} (daily bonus)
//   options      language_ja, language_en, .. language_zh_tw
//   shop         img_icon_{battery,skillpoint,bonds,bmaker,skippass}, img_icon_battery_s,
//                img_icon_mcard_s, img_shop_<item> and its description form img_shop_<item>_l for
//                bronze, silver, gold, platinum, skillpoint, memory, mineral_a, mineral_b
namespace zuSystem {
class zuIconDatabase;
}

namespace zuGame {

// Makes every icon sprite (unpainted) and registers it as a named resource.
void RegisterIconAssets();
// Fills the database's ten lists with the registered icons (an unregistered one leaves an empty
// element, which the database reports).
void SetIconLists(zuSystem::zuIconDatabase& database);

}  // namespace zuGame
