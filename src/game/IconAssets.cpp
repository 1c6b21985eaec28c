#include "game/IconAssets.h"

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/CaptainModuleNameDef.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SvgImage.h"
#include "engine/ui/PlaceholderSprite.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuIconDatabase.h"

namespace zuGame {
namespace {

using Glyph = engine::PlaceholderSprite::Glyph;
using zuSystem::zuIconDatabase;

struct IconGroup {
    zuIconDatabase::SpriteList zuIconDatabase::*list;
    Glyph glyph;
    int width;
    int height;
    std::vector<std::string> names;
};

std::string Numbered(const char* prefix, int n, const char* suffix = "") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%03d%s", prefix, n, suffix);
    return buffer;
}

std::vector<std::string> Range(const char* prefix, int first, int last, const char* suffix = "") {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(Numbered(prefix, n, suffix));
    return names;
}

std::vector<std::string> ModuleNames() {
    std::vector<std::string> names;
    for (const auto& [member, value] : EnumMembers<CaptainModuleNameDef>::list) {
        if (value == CaptainModuleNameDef::Unknown) continue;
        std::string name = "img_module_";
        for (char c : member) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        names.push_back(name);
        names.push_back(name + "_l");
    }
    return names;
}

std::vector<std::string> CrewNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 25; ++n) {
        names.push_back(Numbered("img_crew_", n, "_a"));
        names.push_back(Numbered("img_crew_", n, "_b"));
        names.push_back(Numbered("img_crew_head_", n));
    }
    return names;
}

std::vector<std::string> ShopNames() {
    std::vector<std::string> names = {"img_icon_battery", "img_icon_skillpoint", "img_icon_bonds",
                                      "img_icon_bmaker",  "img_icon_skippass",   "img_icon_battery_s",
                                      "img_icon_mcard_s"};
    for (const char* item :
         {"bronze", "silver", "gold", "platinum", "skillpoint", "memory", "mineral_a", "mineral_b"}) {
        names.push_back(std::string("img_shop_") + item);
        names.push_back(std::string("img_shop_") + item + "_l");
    }
    return names;
}

std::vector<IconGroup> MakeGroups() {
    std::vector<std::string> commands = Range("img_captain_command_", 1, 7);
    commands.push_back("img_command_lock_l");
    return {
        {&zuIconDatabase::iconStageList, Glyph::Planet, 96, 96, Range("img_stage_", 1, 14)},
        {&zuIconDatabase::iconModuleList, Glyph::Square, 64, 64, ModuleNames()},
        {&zuIconDatabase::iconCommandList, Glyph::Triangle, 64, 64, commands},
        {&zuIconDatabase::iconCommandList, Glyph::Triangle, 64, 64, Range("img_captain_skill_", 1, 18)},
        {&zuIconDatabase::iconCrewList, Glyph::Person, 64, 64, CrewNames()},
        {&zuIconDatabase::iconCrewList, Glyph::Person, 64, 64, Range("img_captain_face_", 0, 15)},
        // The crew's attack types.
        {&zuIconDatabase::iconCrewList,
         Glyph::Diamond,
         64,
         64,
         {"img_icon_special", "img_icon_melee", "img_icon_ranged"}},
        {&zuIconDatabase::iconHyperCoreList, Glyph::Diamond, 64, 64, Range("img_hypercore_", 1, 20)},
        {&zuIconDatabase::iconPerkList, Glyph::Plus, 64, 64, Range("img_capsule_", 1, 7)},
        // The battle's boost indicators: the ship's and crew's boosts, the economy's, the enemy's.
        {&zuIconDatabase::iconPerkList,
         Glyph::Triangle,
         64,
         64,
         {"img_buff_attack_up", "img_buff_critical_up", "img_buff_speed_up", "img_buff_crew_up"}},
        {&zuIconDatabase::iconPerkList,
         Glyph::Circle,
         64,
         64,
         {"img_buff_mineral_up", "img_buff_energy_up", "img_buff_cooldown_up"}},
        {&zuIconDatabase::iconPerkList,
         Glyph::Diamond,
         64,
         64,
         {"img_buff_enemy_weak", "img_buff_enemy_fewer"}},
        {&zuIconDatabase::iconGuideList, Glyph::Frame, 240, 160, Range("img_tutorial_", 1, 17)},
        {&zuIconDatabase::iconDialogList,
         Glyph::Ring,
         64,
         64,
         {"img_icon_mineral_l", "img_icon_battery_l", "img_icon_bonds_l", "img_icon_skillpoint_l",
          "img_icon_bmaker_l", "img_icon_skippass_l", "img_icon_quorvane_l", "img_icon_skillpoint_s",
          "img_icon_bonds_s", "img_icon_mineral", "img_icon_module", "img_icon_capsule", "img_icon_memory",
          "img_icon_close", "img_icon_video", "img_icon_circuit", "img_icon_loupe_on", "img_icon_loupe_off",
          "img_icon_new"}},
        // The energy gauge's icon when full and while it refills; the ring's boss button and arrow.
        {&zuIconDatabase::iconDialogList,
         Glyph::Bars,
         64,
         64,
         {"img_icon_energy_full", "img_icon_energy_recover"}},
        {&zuIconDatabase::iconDialogList, Glyph::Person, 72, 72, {"img_icon_boss"}},
        {&zuIconDatabase::iconDialogList, Glyph::Triangle, 24, 24, {"img_progress_arrow"}},
        // The missions menu's medals: an empty one, then levels 1 to 5.
        {&zuIconDatabase::iconDialogList, Glyph::Circle, 64, 64, Range("img_icon_medal_", 0, 5)},
        // The equipment menu's equipped mark.
        {&zuIconDatabase::iconDialogList, Glyph::Ring, 64, 64, {"img_icon_equip"}},
        {&zuIconDatabase::iconOptionList,
         Glyph::Bars,
         64,
         44,
         {"language_ja", "language_en", "language_fr", "language_it", "language_es", "language_de",
          "language_ko", "language_zh_cn", "language_zh_tw"}},
        {&zuIconDatabase::iconShopList, Glyph::Circle, 64, 64, ShopNames()},
        // The ship's costumes on the costume button.
        {&zuIconDatabase::iconShopList,
         Glyph::Diamond,
         36,
         36,
         {"img_ship_costume_001", "img_ship_costume_002"}},
        // The tutorial guide's pointer icon: it points down at what it stands over.
        {&zuIconDatabase::iconGuideList, Glyph::PointDown, 72, 72, {"img_guide_pointer"}},
    };
}

// Made once: the icons are made on a reading thread and listed again on the main one.
const std::vector<IconGroup>& Groups() {
    static const std::vector<IconGroup> groups = MakeGroups();
    return groups;
}

// The texts' inline sprite sheet "TextSprite" (also the default sheet), by index: 0 mineral, 1 energy,
// 2 battery, 3 circuit, 4 skill point, 5 the mark of an unlocked crew step.
struct TextSprite {
    const char* name;
    Glyph glyph;
};
constexpr TextSprite kTextSprites[] = {
    {"text_sprite_mineral", Glyph::Ring},    {"text_sprite_energy", Glyph::Bars},
    {"text_sprite_battery", Glyph::Circle},  {"text_sprite_circuit", Glyph::Ring},
    {"text_sprite_skillpoint", Glyph::Ring}, {"text_sprite_unlocked", Glyph::Diamond}};
constexpr const char* kTextSpriteSheet = "TextSprite";

// Pictures outside the icon lists, each made at its own size: the opening's title.
struct LoosePicture {
    const char* name;
    int width, height;
    Glyph glyph;
};
constexpr LoosePicture kLoosePictures[] = {{"img_title", 560, 200, Glyph::Frame}};

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The icons of one folder, made once per process and folder (the pictures depend on nothing else,
// and tests register the assets again for every fresh engine), with what their making found to warn
// of, logged when they are first registered.
struct MadeIcons {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::string> warnings;
};

std::map<std::string, MadeIcons>& Made() {
    static std::map<std::string, MadeIcons> made;
    return made;
}

template <class... Parts>
std::string Message(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// The icon `name` drawn from `folder`/name.svg at its size on first use; without the file, or when
// the file holds no picture, the kind's placeholder (each logged once, naming the file).
// `folder` ends with its separator (as `folder / ""` gives it), so a name appended is the file's path.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& folder, const std::set<std::string>& files,
                                           const std::string& name, int width, int height, Glyph glyph,
                                           std::vector<std::string>& warnings) {
    const std::string file = folder + name + ".svg";
    if (!files.count(name)) {
        warnings.push_back(Message("icon file '", file, "' is missing; a placeholder is drawn"));
        return engine::PlaceholderSprite::Make(name, width, height, glyph);
    }
    return SvgPicture(file, name, width, height, glyph);
}

// The names of the folder's SVG files, read once: one listing instead of a look-up per icon, by the
// system's own calls (the library's walk makes and splits a path of every entry).
std::set<std::string> SvgFiles(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    int failure = dir ? 0 : errno;
    while (dir) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            failure = errno;
            break;
        }
        // "<stem>.svg" with a stem: a file named ".svg" alone has no extension.
        const std::string_view name(entry->d_name);
        if (name.size() > 4 && name.ends_with(".svg")) names.emplace(name.substr(0, name.size() - 4));
    }
    if (dir) ::closedir(dir);
    if (failure != 0) {
        warnings.push_back(Message("icon folder '", folder.string(), "' cannot be read (",
                                   std::error_code(failure, std::generic_category()).message(), ")"));
    }
    return names;
}

}  // namespace

std::shared_ptr<engine::Sprite> SvgPicture(const std::string& file, const std::string& name, int width,
                                           int height, engine::PlaceholderSprite::Glyph glyph) {
    auto art = [file, width, height]() -> std::optional<std::vector<std::uint8_t>> {
        std::string error;
        auto pixels = engine::SvgImage::Rasterise(file, width, height, error);
        if (!pixels)
            engine::Log::Warning("picture file '", file, "' cannot be read (", error,
                                 "); a placeholder is drawn");
        return pixels;
    };
    auto fallback = [name, width, height, glyph] {
        return engine::PlaceholderSprite::Make(name, width, height, glyph)->pixels();
    };
    return std::make_shared<engine::Sprite>(name, width, height, engine::PlaceholderSprite::ColorOf(name),
                                            std::move(art), std::move(fallback));
}

void MakeIconAssets(const std::string& iconDir) {
    auto [it, added] = Made().try_emplace(iconDir);
    if (!added) return;
    MadeIcons& made = it->second;
    const std::filesystem::path folder(iconDir);
    const std::set<std::string> files = SvgFiles(folder, made.warnings);
    const std::string prefix = (folder / "").string();
    for (const TextSprite& text : kTextSprites)
        made.sprites.push_back(IconSprite(prefix, files, text.name, 48, 48, text.glyph, made.warnings));
    for (const LoosePicture& picture : kLoosePictures)
        made.sprites.push_back(IconSprite(prefix, files, picture.name, picture.width, picture.height,
                                          picture.glyph, made.warnings));
    for (const IconGroup& group : Groups()) {
        for (const std::string& name : group.names) {
            // Large and small forms keep the group's proportions.
            const float scale = EndsWith(name, "_l") ? 1.5f : EndsWith(name, "_s") ? 0.5f : 1.0f;
            made.sprites.push_back(IconSprite(prefix, files, name, static_cast<int>(group.width * scale),
                                              static_cast<int>(group.height * scale), group.glyph,
                                              made.warnings));
        }
    }
}

void RegisterIconAssets(const std::string& iconDir) {
    MakeIconAssets(iconDir);
    MadeIcons& made = Made().at(iconDir);
    for (const std::string& warning : made.warnings) engine::Log::Warning(warning);
    made.warnings.clear();
    for (const auto& sprite : made.sprites) engine::Resources::Register(sprite->name(), sprite);
    // Sprite tags find their picture by sheet and index, or by a registered sprite's name.
    engine::RichTextLabel::SetSpriteSource(
        [](const engine::RichText::Run& run) -> std::shared_ptr<engine::Sprite> {
            if (!run.spriteName.empty()) return engine::Resources::Load<engine::Sprite>(run.spriteName);
            const bool sheet = run.spriteSheet.empty() || run.spriteSheet == kTextSpriteSheet;
            if (!sheet || run.spriteIndex < 0 || run.spriteIndex >= static_cast<int>(std::size(kTextSprites)))
                return nullptr;
            return engine::Resources::Load<engine::Sprite>(kTextSprites[run.spriteIndex].name);
        });
}

void SetIconLists(zuIconDatabase& database) {
    for (const IconGroup& group : Groups()) {
        zuIconDatabase::SpriteList& list = database.*group.list;
        for (const std::string& name : group.names)
            list.push_back(engine::Resources::Load<engine::Sprite>(name));
    }
}

}  // namespace zuGame
