#pragma once
// One skeleton as authored in assets/skeletons/<name>.json: bones in a rest pose, skins, a
// default tint, a placeholder size and named animations with timed events. Immutable once parsed,
// so every component playing the skeleton shares one copy.
//
// File shape (every member but "animations" may be left out):
//   { "size": [w, h], "tint": [r, g, b, a], "skins": ["default", ...],
//     "bones": [{"name": "root"}, {"name": "null_counter", "parent": "root", "x": 0, "y": 1.2,
//                "rotation": 0, "scaleX": 1, "scaleY": 1}],
//     "animations": {"dead": {"duration": 1.0, "loop": false,
//                             "events": [{"name": "ev_dead_vfx", "time": 0.2}]}} }
// A bone's parent must come before it; the first skin is the one shown at first.
//
// An animation may move bones: per bone, "translate" keys add to its rest x and y, "rotate" keys to
// its rest rotation (degrees), each with its time in the animation; linear between keys, the first
// key's value before it and the last one's after it. Times ascend and lie within the duration.
//   "idle": {"duration": 1, "loop": true, "bones": {"body": {
//       "translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 0.03}, {"time": 1, "y": 0}],
//       "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}}
//
// Optional look, drawn in place of the named box: "shapes", each on a bone and placed in that bone's
// rest pose, moved by its "x" and "y" (0 when left out), later ones on top; "color" is 4 numbers (white when
// left out) or "skin", which takes the shown skin's entry of "skinColors" (white for a skin without one). The
// tint multiplies them all.
//   "skinColors": {"body_001": [1, 0.5, 0.2, 1]},
//   "shapes": [{"type": "polygon", "bone": "body", "points": [[-1, 0], [1, 0], [0, 1.5]]},
//              {"type": "circle", "bone": "body", "x": 0, "y": 0.5, "radius": 0.3, "color": "skin"},
//              {"type": "rect", "bone": "root", "x": 0, "y": 0.1, "width": 2, "height": 0.2,
//               "color": [0.4, 0.4, 0.4, 1]}]
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

struct BonePose {
    // Own placement relative to the parent bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // In the skeleton object's space, composed through the parents.
    float worldX = 0, worldY = 0, worldRotation = 0, worldScaleX = 1, worldScaleY = 1;

    // Sets the world fields from the own ones through the parent's world pose (none for a root).
    void ComposeUnder(const BonePose* parent);
    // A point of the bone's space in the skeleton's space.
    Vector2 ToSkeleton(Vector2 p) const;
};

// A bone with its rest pose.
struct BoneData : BonePose {
    std::string name;
    int parent = -1;
};

struct TranslateKey {
    float time = 0;
    Vector2 offset;
};

struct RotateKey {
    float time = 0;
    float angle = 0;
};

// One animation's keys for one bone, each list in ascending time (either may be empty).
struct BoneTimeline {
    int bone = -1;
    std::vector<TranslateKey> translate;
    std::vector<RotateKey> rotate;

    // The offsets at a time within the animation; zero without keys.
    Vector2 TranslationAt(float time) const;
    float RotationAt(float time) const;
};

struct EventData {
    std::string name;
    float time = 0;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    // Whether the animation repeats when played without saying.
    bool loop = false;
    // Sorted by time.
    std::vector<EventData> events;
    // The bones it moves.
    std::vector<BoneTimeline> timelines;
    // Whether it poses the bones the same all through (no bone has two keys of a kind).
    bool holdsStill = true;
};

// Consecutive shapes on one bone, in the skeleton's space through the bone's rest pose: drawn
// moved as the bone's pose moves from its rest.
struct ShapeRun {
    int bone = 0;
    ShapeMesh mesh;
};

class JsonNode;

class SkeletonData {
public:
    // Far above any real art (its largest polygon has 28 points, its largest skeleton 216 in all):
    // the shapes are checked and made into triangles on the start's path.
    static constexpr std::size_t kMaxPolygonPoints = 1000;
    static constexpr std::size_t kMaxShapePoints = 20000;

    // Parses one file's contents; `file` names it in the error. On failure returns none and sets
    // `error` to a message naming the file and the field.
    static std::shared_ptr<const SkeletonData> Read(const std::string& name, const JsonNode& json,
                                                    const std::string& file, std::string& error);
    // The same of a value made in code.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& name, const nlohmann::json& json,
                                                     const std::string& file, std::string& error);

    const std::string& name() const { return m_name; }
    Vector2 size() const { return m_size; }
    Color tint() const { return m_tint; }
    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<AnimationData>& animations() const { return m_animations; }
    const std::vector<std::string>& skins() const { return m_skins; }
    // The shapes, later runs on top, one colour row per skin (in skins() order); none when the file
    // has none.
    const std::vector<ShapeRun>& shapeRuns() const { return m_shapeRuns; }
    bool hasShapes() const { return !m_shapeRuns.empty(); }
    // Whether any animation moves a bone.
    bool moves() const { return m_moves; }
    // The index of that skin in skins(); -1 for a name the skeleton lacks.
    int SkinIndex(const std::string& name) const;

    const BoneData* FindBone(std::string_view name) const;
    const AnimationData* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& name) const;

private:
    std::string m_name;
    Vector2 m_size{1, 1};
    Color m_tint = Color::white();
    std::vector<BoneData> m_bones;
    std::vector<AnimationData> m_animations;
    std::vector<std::string> m_skins;
    std::vector<ShapeRun> m_shapeRuns;
    bool m_moves = false;
};

}  // namespace engine
