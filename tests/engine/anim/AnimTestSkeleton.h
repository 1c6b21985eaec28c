#pragma once
// A small skeleton parsed from text, and a listener that writes down what it hears.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Behaviour.h"

namespace animtest {

// "shot": 1 s, events at 0.2 and 0.6. "spin": 1 s loop, event at 0.5. "blink": 0.3 s, event at 0.
// The hand sits at (1, 3) in the skeleton's space: the arm at (1, 2) turned 90 degrees.
inline constexpr const char* kTestSkeletonText = R"({
        "size": [2, 3], "tint": [0.5, 0.25, 1, 1], "skins": ["plain", "gold"],
        "bones": [{"name": "root"},
                  {"name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 90},
                  {"name": "hand", "parent": "arm", "x": 1, "rotation": 30, "scaleX": 2}],
        "animations": {
            "shot": {"duration": 1, "events": [{"name": "fire", "time": 0.2}, {"name": "smoke", "time": 0.6}]},
            "spin": {"duration": 1, "loop": true, "events": [{"name": "tick", "time": 0.5}]},
            "blink": {"duration": 0.3, "events": [{"name": "open", "time": 0}]}
        }})";

inline std::shared_ptr<const engine::SkeletonData> TestSkeleton() {
    std::string error;
    auto data =
        engine::SkeletonData::Parse("test", nlohmann::json::parse(kTestSkeletonText), "test.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

// A scratch folder holding "test.json"; Use points the skeleton cache at it (after the fixture's
// reset of the static state).
class ScratchSkeletons {
public:
    ScratchSkeletons() { std::ofstream(m_dir.File("test.json")) << kTestSkeletonText; }
    void Use() const { engine::SkeletonCache::SetFolder(m_dir.path().string()); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir.File(name + ".json")) << text;
    }

private:
    ScratchDir m_dir;
};

class Recorder final : public engine::Behaviour {
public:
    void OnEvent(const engine::TrackEntry& entry, const engine::EventData& event) {
        heard.push_back(entry.name() + ":" + event.name);
    }
    void OnComplete(const engine::TrackEntry& entry) { heard.push_back(entry.name() + ":complete"); }
    void Listen(engine::AnimationState& state) {
        state.events().Add<&Recorder::OnEvent>(this);
        state.completions().Add<&Recorder::OnComplete>(this);
    }
    std::vector<std::string> heard;
};

}  // namespace animtest
