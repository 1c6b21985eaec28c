#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PlaceholderSprite.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuIconDatabase.h"
#include "game/IconAssets.h"

namespace {
using zuSystem::zuIconDatabase;

class IconAssetsTest : public EngineFixture {};

// How many of the captured warnings hold `text`.
int WarningsMentioning(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const std::string& message : log.messages(engine::LogLevel::Warning))
        n += message.find(text) != std::string::npos;
    return n;
}

// Every text under a key naming an icon ("Icon", "HeadIcon", "IconName", "Icon"/"1", ..).
void CollectIconNames(const nlohmann::json& node, bool underIconKey, std::vector<std::string>& out) {
    if (node.is_string() && underIconKey) out.push_back(node.get<std::string>());
    if (node.is_array())
        for (const auto& child : node) CollectIconNames(child, underIconKey, out);
    if (node.is_object())
        for (const auto& [key, child] : node.items())
            CollectIconNames(child, underIconKey || key.find("Icon") != std::string::npos, out);
}

// The texts' sprite tags draw the game's pictures: the text sheet by index (also as the default
// sheet) and any icon by name; anything else has none and draws as a square.
TEST_F(IconAssetsTest, SpriteTagsOfTheTextsFindTheirPictures) {
    zuGame::RegisterIconAssets(HALVORA_SOURCE_DIR "/assets/icons");
    const struct {
        const char* tag;
        const char* sprite;  // null: none
    } cases[] = {
        {"<sprite=\"TextSprite\" index=1>", "text_sprite_energy"},
        {"<sprite=\"TextSprite\" index=5>", "text_sprite_unlocked"},
        {"<sprite index=0>", "text_sprite_mineral"},
        {"<sprite name=\"img_icon_battery\">", "img_icon_battery"},
        {"<sprite=\"TextSprite\" index=6>", nullptr},
        {"<sprite=\"Emoji\" index=1>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto runs = engine::RichText::Parse(c.tag, 32, engine::Color{}, false);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_TRUE(runs[0].sprite);
        const auto sprite = engine::RichTextLabel::LookUpSprite(runs[0]);
        if (!c.sprite) {
            EXPECT_EQ(sprite, nullptr);
            continue;
        }
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name(), c.sprite);
    }
}

TEST_F(IconAssetsTest, EveryListedIconIsEnteredOnceWithAPicture) {
    LogCapture log;
    zuGame::RegisterIconAssets(HALVORA_SOURCE_DIR "/assets/icons");
    engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
        zuGame::SetIconLists(*root.AddComponent<zuIconDatabase>());
    });
    ASSERT_NE(zuIconDatabase::Instance(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "no duplicate or missing icon in the lists";

    std::vector<std::string> named = {
        "img_icon_mineral_l",    "img_icon_battery",      "img_icon_battery_l",  "img_icon_battery_s",
        "img_icon_bmaker",       "img_icon_bmaker_l",     "img_icon_bonds",      "img_icon_bonds_l",
        "img_icon_bonds_s",      "img_icon_mcard_s",      "img_icon_quorvane_l", "img_icon_skillpoint",
        "img_icon_skillpoint_l", "img_icon_skillpoint_s", "img_icon_skippass",   "img_icon_skippass_l",
        "img_command_lock_l",    "language_ja",           "language_zh_tw"};
    for (int i = 1; i <= 14; ++i)
        named.push_back((i < 10 ? "img_stage_00" : "img_stage_0") + std::to_string(i));
    for (int i = 1; i <= 17; ++i)
        named.push_back((i < 10 ? "img_tutorial_00" : "img_tutorial_0") + std::to_string(i));
    for (const std::string& name : named) {
        const auto sprite = zuIconDatabase::GetIcon(name);
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_EQ(sprite->pixels().size(), static_cast<std::size_t>(sprite->width() * sprite->height() * 4))
            << name;
        const std::size_t centre =
            (static_cast<std::size_t>(sprite->height() / 2) * sprite->width() + sprite->width() / 2) * 4;
        EXPECT_EQ(sprite->pixels()[3], 0) << name << ": the rounded corner is clear";
        EXPECT_EQ(sprite->pixels()[centre + 3], 255) << name;
    }

    // The icons the sample game-data tables name, and the large module icons made from them.
    std::size_t tableIcons = 0;
    for (const auto& file : std::filesystem::directory_iterator(HALVORA_SOURCE_DIR "/assets/tables")) {
        if (file.path().extension() != ".json") continue;
        std::vector<std::string> names;
        CollectIconNames(nlohmann::json::parse(std::ifstream(file.path())), false, names);
        for (const std::string& name : names) {
            EXPECT_NE(zuIconDatabase::GetIcon(name), nullptr) << file.path().filename() << ": " << name;
            if (file.path().filename() == "GDCaptainModule.json") {
                EXPECT_NE(zuIconDatabase::GetIcon(name + "_l"), nullptr) << name << "_l";
            }
        }
        tableIcons += names.size();
    }
    EXPECT_GT(tableIcons, 0u);
}

// The pictures come from the icon folder's SVG files, read when first drawn: a good file gives its
// picture at the icon's size; a missing one, or one that holds no picture, is named once in the log
// and drawn as the kind's placeholder.
TEST_F(IconAssetsTest, AMissingOrBrokenFileIsNamedOnceAndDrawnAsThePlaceholder) {
    ScratchDir dir;
    // Red over its top half, clear below.
    std::ofstream(dir.File("img_icon_mineral.svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" viewBox=\"0 0 8 8\">"
           "<rect x=\"0\" y=\"0\" width=\"8\" height=\"4\" fill=\"#ff0000\"/></svg>\n";
    std::ofstream(dir.File("img_icon_battery.svg")) << "not a picture\n";
    const std::string missing = dir.File("img_icon_circuit.svg"), broken = dir.File("img_icon_battery.svg");

    LogCapture log;
    zuGame::RegisterIconAssets(dir.path().string());
    EXPECT_EQ(WarningsMentioning(log, "'" + missing + "' is missing"), 1);
    EXPECT_EQ(WarningsMentioning(log, broken), 0) << "a file is read only when its picture is";
    const auto good = engine::Resources::Load<engine::Sprite>("img_icon_mineral");
    const auto bad = engine::Resources::Load<engine::Sprite>("img_icon_battery");
    const auto none = engine::Resources::Load<engine::Sprite>("img_icon_circuit");
    ASSERT_TRUE(good && bad && none);
    EXPECT_TRUE(none->placeholder());

    ASSERT_EQ(good->pixels().size(), 64u * 64u * 4u);
    EXPECT_FALSE(good->placeholder());
    const std::vector<std::uint8_t> red{255, 0, 0, 255}, clear{0, 0, 0, 0};
    auto pixel = [&](int x, int y) {
        const auto at = good->pixels().begin() + (y * 64 + x) * 4;
        return std::vector<std::uint8_t>(at, at + 4);
    };
    EXPECT_EQ(pixel(32, 16), red);
    EXPECT_EQ(pixel(32, 48), clear);

    const auto placeholder =
        engine::PlaceholderSprite::Make("img_icon_battery", 64, 64, engine::PlaceholderSprite::Glyph::Circle);
    EXPECT_EQ(bad->pixels(), placeholder->pixels());
    EXPECT_TRUE(bad->placeholder());
    EXPECT_EQ(WarningsMentioning(log, "'" + broken + "' cannot be read"), 1);
    bad->pixels();
    // A fresh engine registers the same pictures again, and nothing is read or logged twice.
    zuGame::RegisterIconAssets(dir.path().string());
    EXPECT_EQ(WarningsMentioning(log, broken), 1);
    EXPECT_EQ(WarningsMentioning(log, missing), 1);
}

// A file is an icon's when its name is the icon's and ".svg"; the files are named the same whether or
// not the folder is given with its separator; a folder that cannot be listed is named once.
TEST_F(IconAssetsTest, OnlyTheIconsSvgFilesCountAndAnUnreadableFolderIsNamed) {
    ScratchDir dir;
    for (const char* file :
         {"img_icon_mineral.SVG", "img_icon_battery.svg.bak", "img_icon_circuit.svg", ".svg"})
        std::ofstream(dir.File(file)) << "<svg/>\n";
    const std::string mineral = dir.File("img_icon_mineral.svg"), battery = dir.File("img_icon_battery.svg");
    LogCapture log;
    zuGame::RegisterIconAssets(dir.path().string() + "/");
    EXPECT_EQ(WarningsMentioning(log, "'" + mineral + "' is missing"), 1);
    EXPECT_EQ(WarningsMentioning(log, "'" + battery + "' is missing"), 1);
    EXPECT_EQ(WarningsMentioning(log, dir.File("img_icon_circuit.svg")), 0);

    const std::string none = dir.File("no_such_folder");
    zuGame::RegisterIconAssets(none);
    EXPECT_EQ(
        WarningsMentioning(log, "icon folder '" + none + "' cannot be read (No such file or directory)"), 1);
}

// An icon far heavier than any real one is drawn as its placeholder, named once with its count of
// numbers, instead of holding the frame that first draws it. Numbers written without separators
// (".5.5" is two) count one by one.
TEST_F(IconAssetsTest, AnIconPastItsNumberLimitIsDrawnAsThePlaceholder) {
    ScratchDir dir;
    const auto write = [&](const char* name, const std::string& path) {
        std::ofstream(dir.File(name)) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" "
                                         "viewBox=\"0 0 8 8\"><path fill=\"#f00\" d=\"M"
                                      << path << "Z\"/></svg>\n";
    };
    std::string spaced = "0 0", packed;
    for (int i = 0; i < 10'000; ++i) spaced += " L" + std::to_string(i % 8) + " " + std::to_string(i * 3 % 8);
    for (int i = 0; i < 20'000; ++i) packed += ".5";
    write("img_icon_mineral.svg", spaced);
    write("img_icon_battery.svg", packed);
    const std::string mineral = dir.File("img_icon_mineral.svg"), battery = dir.File("img_icon_battery.svg");
    LogCapture log;
    zuGame::RegisterIconAssets(dir.path().string());
    for (const char* name : {"img_icon_mineral", "img_icon_battery"}) {
        const auto sprite = engine::Resources::Load<engine::Sprite>(name);
        ASSERT_NE(sprite, nullptr);
        sprite->pixels();
        EXPECT_TRUE(sprite->placeholder()) << name;
    }
    EXPECT_EQ(
        WarningsMentioning(
            log, "'" + mineral + "' cannot be read (it holds 20012 numbers; an icon holds at most 20000)"),
        1);
    EXPECT_EQ(WarningsMentioning(log, "'" + battery + "' cannot be read (it holds 20010"), 1);
}

// Start-up makes the icons on another thread beside its reads: what the making finds is logged only
// when they are registered (after any failure reported before it), and once.
TEST_F(IconAssetsTest, IconsMadeOnAnotherThreadAreNamedWhenRegistered) {
    ScratchDir dir;
    const std::string missing = dir.File("img_icon_circuit.svg"), none = dir.File("no_such_folder");
    LogCapture log;
    std::thread([&] {
        zuGame::MakeIconAssets(dir.path().string());
        zuGame::MakeIconAssets(none);
    }).join();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    for (int i = 0; i < 2; ++i) {
        zuGame::RegisterIconAssets(dir.path().string());
        EXPECT_EQ(WarningsMentioning(log, "'" + missing + "' is missing"), 1);
        const auto sprite = engine::Resources::Load<engine::Sprite>("img_icon_circuit");
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->placeholder());
    }
    zuGame::RegisterIconAssets(none);
    EXPECT_EQ(WarningsMentioning(log, "icon folder '" + none + "' cannot be read"), 1);
}

// A currency shows one picture wherever it appears: the counters, the texts, the dialogs, the shop
// and the presents read files that hold the same picture.
TEST_F(IconAssetsTest, EachCurrencyIsOnePicture) {
    const std::vector<std::vector<std::string>> currencies = {
        {"img_icon_mineral", "img_icon_mineral_l", "text_sprite_mineral", "img_shop_mineral_a",
         "img_shop_mineral_a_l", "img_shop_mineral_b", "img_shop_mineral_b_l"},
        {"img_icon_battery", "img_icon_battery_l", "img_icon_battery_s", "text_sprite_battery"},
        {"img_icon_circuit", "text_sprite_circuit"},
        {"img_icon_skillpoint", "img_icon_skillpoint_l", "img_icon_skillpoint_s", "text_sprite_skillpoint",
         "img_shop_skillpoint", "img_shop_skillpoint_l"},
        {"img_icon_bonds", "img_icon_bonds_l", "img_icon_bonds_s", "img_icon_memory", "img_shop_memory",
         "img_shop_memory_l"},
    };
    auto read = [](const std::string& name) {
        std::ifstream in(HALVORA_SOURCE_DIR "/assets/icons/" + name + ".svg");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& names : currencies) {
        const std::string first = read(names.front());
        ASSERT_FALSE(first.empty()) << names.front();
        for (const std::string& name : names)
            EXPECT_EQ(read(name), first) << name << " differs from " << names.front();
    }
}

}  // namespace
