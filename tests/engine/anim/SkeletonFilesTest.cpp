// Every skeleton file of the game loads, and carries the animations, events and bones the game's
// characters, enemies and effects play and listen for.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Loads each .json directly inside the folder, without going into subfolders, and keys it by the
// skeleton's own name. A file that fails is reported and left out, so one run lists all the broken
// files and the callers never meet a null entry.
std::map<std::string, std::shared_ptr<const SkeletonData>> LoadAll() {
    std::map<std::string, std::shared_ptr<const SkeletonData>> all;
    const fs::path folder = fs::path(HALVORA_SOURCE_DIR) / "assets" / "skeletons";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        auto data = SkeletonCache::LoadFile(entry.path().string(), error);
        EXPECT_NE(data, nullptr) << error;
        if (data) all[data->name()] = data;
    }
    return all;
}

struct Need {
    // Files whose names start with this.
    std::string prefix;
    // Each must exist by exact name; a skeleton may hold others besides.
    std::vector<std::string> animations;
    // (animation, event) pairs, in the order they must fire within the animation.
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::string> bones;
    std::vector<std::string> skins;
};

// Built on the first call and kept, so the returned reference stays valid. Pairs of one animation
// must stand next to each other in the events list, because the order check compares a pair only
// with the one just before it.
const std::vector<Need>& Needs() {
    static const std::vector<Need> needs = {
        {"enemy_",
         {"idle", "tap", "dead"},
         {{"dead", "ev_dead_vfx"}, {"dead", "ev_dead_alpha"}},
         {"null_counter"},
         {}},
        {"mineorite", {"idle", "tap", "dead"}, {{"dead", "ev_dead_vfx"}, {"dead", "ev_dead_alpha"}}, {}, {}},
        {"captain_blaster",
         {"idle", "idle_side", "attack", "attack_side", "tap", "tap_side", "op"},
         {{"attack", "ev_attack_se"},
          {"attack", "ev_attack_vfx"},
          {"attack_side", "ev_attack_se"},
          {"attack_side", "ev_attack_vfx"},
          {"tap", "ev_attack_se"},
          {"tap", "ev_attack_vfx"},
          {"tap_side", "ev_attack_se"},
          {"tap_side", "ev_attack_vfx"}},
         {"null_muzzle001", "null_muzzle002", "null_muzzle003"},
         {"skin_00"}},
        {"captain_body",
         {"idle", "idle_side", "attack", "attack_side", "tap", "tap_side", "op"},
         {},
         {},
         {"skin_00"}},
        {"mother_ship",
         {"fire"},
         {{"fire", "ev_shot_shake"}, {"fire", "ev_impact_damage"}, {"fire", "ev_impact_flash"}},
         {},
         {}},
        {"ufo_main", {"move", "stop", "idle", "start", "out"}, {}, {}, {}},
        {"spot", {"in", "loop_empty", "loop_full", "out"}, {}, {}, {}},
        {"vfx_enemy_dead", {"dead"}, {}, {}, {}},
        {"vfx_crew_in", {"in"}, {}, {}, {}},
        {"combo_bubble", {"in", "loop", "out_crew", "out_captain", "out_none", "reset"}, {}, {}, {}},
        {"friend_icon", {"in", "loop", "reset"}, {}, {}, {}},
        {"crew_",
         {"idle", "in", "attack", "tap"},
         {{"in", "ev_in_vfx"}, {"in", "ev_in_alpha"}, {"attack", "ev_attack_vfx"}},
         {"null_attack", "null_in"},
         {}},
    };
    return needs;
}

bool HasEvent(const AnimationData& anim, const std::string& name) {
    for (const EventData& e : anim.events)
        if (e.name == name) return true;
    return false;
}

TEST(SkeletonFilesTest, EveryFileLoadsAndHasWhatItsUsersNeed) {
    const auto all = LoadAll();
    // Counts the files found per prefix, so that a prefix matching nothing can be caught after the
    // loop.
    std::map<std::string, int> matched;
    for (const auto& [name, data] : all) {
        for (const Need& need : Needs()) {
            // rfind with position 0 can match only at the start of the name, which makes it a
            // starts-with test.
            if (name.rfind(need.prefix, 0) != 0) continue;
            ++matched[need.prefix];
            for (const auto& a : need.animations)
                EXPECT_NE(data->FindAnimation(a), nullptr) << name << ": " << a;
            float last = -1;
            std::string lastAnim;
            for (const auto& [a, e] : need.events) {
                const AnimationData* anim = data->FindAnimation(a);
                // ASSERT here and on the next line, as the pointer is used right after; a failure
                // ends the whole test, including the files not yet visited.
                ASSERT_NE(anim, nullptr) << name << ": " << a;
                ASSERT_TRUE(HasEvent(*anim, e)) << name << ": " << a << " lacks " << e;
                float at = 0;
                // No break, so if an event name occurs more than once the time of its last entry
                // counts.
                for (const EventData& ev : anim->events)
                    if (ev.name == e) at = ev.time;
                // Times are compared only within one animation, since each starts again from 0.
                // Two events at the same time pass: "ev_dead_vfx" at 0.5 and "ev_dead_alpha" at
                // 0.5 are in order.
                if (a == lastAnim) {
                    EXPECT_GE(at, last) << name << ": " << a << "." << e << " comes too early";
                }
                last = at;
                lastAnim = a;
            }
            for (const auto& b : need.bones) EXPECT_NE(data->FindBone(b), nullptr) << name << ": bone " << b;
            for (const auto& s : need.skins) EXPECT_TRUE(data->HasSkin(s)) << name << ": skin " << s;
        }
    }
    // Without this, a renamed or missing file would pass unnoticed, as the loop above checks only
    // what it finds.
    for (const Need& need : Needs())
        EXPECT_GT(matched[need.prefix], 0) << "no skeleton named " << need.prefix;
    EXPECT_GE(matched["enemy_"], 5);
    // An exact count, unlike the minimum for enemies: adding or removing a crew file means
    // changing this number and the sum in the next test.
    EXPECT_EQ(matched["crew_"], 25);
}

TEST(SkeletonFilesTest, WhatTheBattleShowsHasShapes) {
    const auto all = LoadAll();
    int shaped = 0;
    for (const auto& [name, data] : all)
        for (const char* prefix : {"enemy_", "mineorite", "captain_", "mother_ship", "ufo_main", "spot",
                                   "combo_bubble", "friend_icon", "crew_"})
            if (name.rfind(prefix, 0) == 0) {
                EXPECT_TRUE(data->hasShapes()) << name;
                ++shaped;
            }
    // The terms follow the order of the prefixes above, 39 files in all; "captain_" covers two of
    // them. No prefix begins another, so a file is counted at most once.
    EXPECT_EQ(shaped, 6 + 1 + 2 + 1 + 1 + 1 + 1 + 1 + 25);
}

TEST(SkeletonFilesTest, LoopsAndPosesThePlayRelies) {
    const auto all = LoadAll();
    // Idle poses repeat until replaced; the blaster's barrel axis runs from muzzle 001 to 003.
    for (const auto& [name, data] : all)
        if (const AnimationData* idle = data->FindAnimation("idle")) {
            EXPECT_TRUE(idle->loop) << name;
        }
    // at() throws if the skeleton is absent, which gtest reports as a failure of this test.
    const auto& blaster = all.at("captain_blaster");
    const BoneData* m1 = blaster->FindBone("null_muzzle001");
    const BoneData* m3 = blaster->FindBone("null_muzzle003");
    // Two distinct points are needed to give the axis a direction; a difference in either
    // coordinate is enough.
    EXPECT_TRUE(m1->worldX != m3->worldX || m1->worldY != m3->worldY);
    // A crew member's tap must not attack: the event handler acts on every attack event.
    for (const auto& [name, data] : all)
        if (name.rfind("crew_", 0) == 0) {
            EXPECT_FALSE(HasEvent(*data->FindAnimation("tap"), "ev_attack_vfx")) << name;
        }
}

}  // namespace
}  // namespace engine
