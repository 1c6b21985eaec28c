#pragma once
// The game's icons, and the ten editor lists of the icon database. Each icon is the SVG file
// <icon folder>/<name>.svg, rasterised at the icon's size on the first read of its pixels; a missing
// file, or one that holds no picture, is logged naming it and drawn as the kind's placeholder. The
// names, as the game-data tables' icon fields and the code use them:
//   stages       img_stage_001 .. img_stage_014
//   modules      img_module_<name in lower case> and its large form img_module_<name>_l
//   commands     img_captain_command_001 .. _007 (by CaptainCommandDef value), img_command_lock_l,
//                img_captain_skill_001 .. _018 (by CaptainSkillEffectDef value)
//   crew         img_crew_<nnn>_a, img_crew_<nnn>_b (colour variants), img_crew_head_<nnn>, 001 .. 025,
//                img_captain_face_000 .. _015 (by costume), img_icon_{special,melee,ranged}
//   hyper cores  img_hypercore_001 .. img_hypercore_020
//   perks        img_capsule_001 .. img_capsule_007 (one per perk effect), img_buff_<boost>
//   guide        img_tutorial_001 .. img_tutorial_017, img_guide_pointer
//   dialogs      img_icon_{mineral,battery,bonds,skillpoint,bmaker,skippass,quorvane}_l,
//                img_icon_{skillpoint,bonds}_s, img_icon_{mineral,module,capsule,memory} (daily bonus)
//                img_icon_{close,video,circuit,loupe_on,loupe_off,new,equip}, img_icon_medal_000 .. _005,
//                img_icon_energy_{full,recover}, img_icon_boss, img_progress_arrow
//   options      language_ja, language_en, .. language_zh_tw
//   shop         img_icon_{battery,skillpoint,bonds,bmaker,skippass}, img_icon_battery_s,
//                img_icon_mcard_s, img_shop_<item> and its description form img_shop_<item>_l for
//                bronze, silver, gold, platinum, skillpoint, memory, mineral_a, mineral_b,
//                img_ship_costume_001, _002
//   texts        text_sprite_{mineral,energy,battery,circuit,skillpoint,unlocked}
#include <memory>
#include <string>

#include "engine/ui/PlaceholderSprite.h"

namespace zuSystem {
class zuIconDatabase;
}

namespace zuGame {

// Makes every icon sprite (unpainted) from the SVG files of `iconDir`, once per process and folder.
// Touches nothing but those sprites, so it may run on another thread while nothing else makes or
// registers icons; what it finds to warn of is logged when the icons are first registered.
void MakeIconAssets(const std::string& iconDir);
// Makes the icons of `iconDir` unless made, and registers each as a named resource.
void RegisterIconAssets(const std::string& iconDir);
// Fills the database's ten lists with the registered icons (an unregistered one leaves an empty
// element, which the database reports).
void SetIconLists(zuSystem::zuIconDatabase& database);
// The picture `name` read from the SVG file `file` at `width` x `height` on its first use; a file
// that cannot be read is logged naming it, and the picture is drawn as a placeholder of `glyph`.
std::shared_ptr<engine::Sprite> SvgPicture(const std::string& file, const std::string& name, int width,
                                           int height, engine::PlaceholderSprite::Glyph glyph);

}  // namespace zuGame
