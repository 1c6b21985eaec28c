/*
 * Turns a skeleton's JSON into bones, skins, animations and triangulated shapes, and holds the
 * arithmetic that samples and composes poses. Read works in a fixed order: skins and bones come
 * first because animations and shapes refer to them by name, and the rest pose is composed before
 * the shapes are placed with it. The parsing steps share one JsonFieldReader, and a fault recorded
 * in it makes Read return none instead of a partial skeleton. Afterwards BoneTimeline gives a
 * bone's keyed values at a time, and BonePose carries local values and points through the chain of
 * parents.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/JsonFieldReader.h"
#include "engine/core/QuickJson.h"

namespace engine {
namespace {

// Parents come first, so one pass in file order composes every bone's rest pose.
void ComposeWorldPose(std::vector<BoneData>& bones) {
    // Read accepts as parent only a bone already in the list, so the parent's world values are
    // finished when its child asks for them here.
    for (BoneData& b : bones)
        b.ComposeUnder(b.parent < 0 ? nullptr : &bones[static_cast<std::size_t>(b.parent)]);
}

// Linear between the keys around `time`; the first before them, the last after.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Get get) {
    // A list without keys gives the default value, which is 0 for a rotation.
    if (keys.empty()) return Value{};
    // Written as a negation so that a NaN time also lands on the first key. Past this check and
    // the next one the time lies strictly between the first and last key, so the search below
    // finds a key with another before it. A single key is fully handled by these two checks.
    if (!(time > keys.front().time)) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // KeyTime makes the times strictly rising, so the divisor is above 0. With angles 10 at 0.5
    // and 30 at 1.5, a time of 0.75 gives t = 0.25 and an angle of 15.
    const float t = (time - a.time) / (b.time - a.time);
    return get(a) + (get(b) - get(a)) * t;
}

// A key's time: a number within the duration, after the key before it.
float KeyTime(const JsonNode& key, const std::string& field, float duration, float before,
              JsonFieldReader& read) {
    if (!key.Has("time")) read.Fail(field + ".time", "is missing");
    const float time = read.Number(key, "time", field, 0);
    // Also leaves when an earlier field has failed, since the range and order checks would then
    // judge a meaningless time.
    if (read.failed()) return 0;
    if (time < 0 || time > duration)
        read.Fail(field + ".time", "must lie within the animation's duration");
    else if (!(time > before))
        read.Fail(field + ".time", "must come after the key before it");
    return time;
}

// A key's value: a finite number that a float holds.
float KeyValue(const JsonNode& key, const char* name, const std::string& field, bool required,
               JsonFieldReader& read) {
    // A translate key may leave out x or y, which then counts as 0; a rotate key must state its
    // angle.
    if (required && !key.Has(name)) read.Fail(field + "." + name, "is missing");
    const float v = read.Number(key, name, field, 0);
    // An infinite value would turn into infinities or NaN once Sample subtracts and scales it.
    if (!std::isfinite(v)) read.Fail(field + "." + name, "must be a number within float range");
    return v;
}

// The keys of one list ("translate" or "rotate") of a bone's entry, each made by `make`.
template <class Key, class Make>
std::vector<Key> ParseKeys(const JsonNode& entry, const char* list, const std::string& field, float duration,
                           JsonFieldReader& read, Make make) {
    std::vector<Key> keys;
    const JsonNode* it = entry.Find(list);
    // A missing list is no fault here, while a list that is present but empty is one. The caller
    // refuses a bone that ends up with neither kind of key.
    if (it == nullptr) return keys;
    const std::string lfield = field + "." + list;
    if (!it->isArray() || it->empty()) {
        read.Fail(lfield, "must be an array of one or more keys");
        return keys;
    }
    // Below every allowed time, so a first key at 0 passes the "after the key before it" check.
    float before = -1;
    for (std::size_t i = 0; i < it->size() && !read.failed(); ++i) {
        const auto& k = (*it)[i];
        const std::string kfield = lfield + "[" + std::to_string(i) + "]";
        if (!k.isObject()) {
            read.Fail(kfield, "must be an object");
            break;
        }
        Key key;
        key.time = KeyTime(k, kfield, duration, before, read);
        make(k, kfield, key);
        // The next key must be later than this one: times 0, 0.5, 0.5 fail at index 2. In an
        // animation of duration 0 a list can therefore hold just one key, at 0.
        before = key.time;
        keys.push_back(key);
    }
    return keys;
}

// An animation's "bones": the keys of each bone it names.
std::vector<BoneTimeline> ParseTimelines(const JsonNode& anim, const std::string& field, float duration,
                                         const std::vector<BoneData>& bones, JsonFieldReader& read) {
    std::vector<BoneTimeline> timelines;
    const JsonNode* it = anim.Find("bones");
    if (it == nullptr) return timelines;
    if (!it->isObject()) {
        read.Fail(field + ".bones", "must be an object of bone names and their keys");
        return timelines;
    }
    for (auto entry = it->begin(); entry != it->end() && !read.failed(); ++entry) {
        const std::string bfield = field + ".bones." + std::string(entry->name());
        auto bone = std::find_if(bones.begin(), bones.end(),
                                 [&](const BoneData& b) { return b.name == entry->name(); });
        if (bone == bones.end()) {
            read.Fail(bfield, "names no bone of the skeleton");
            break;
        }
        if (!entry->isObject()) {
            read.Fail(bfield, "must be an object with \"translate\" or \"rotate\" keys");
            break;
        }
        BoneTimeline timeline;
        // The timeline keeps the bone's index in file order, not its name, so the order of the
        // bones must not change after this.
        timeline.bone = static_cast<int>(bone - bones.begin());
        timeline.translate = ParseKeys<TranslateKey>(
            *entry, "translate", bfield, duration, read,
            [&](const JsonNode& k, const std::string& kfield, TranslateKey& key) {
                key.offset = {KeyValue(k, "x", kfield, false, read), KeyValue(k, "y", kfield, false, read)};
            });
        timeline.rotate =
            ParseKeys<RotateKey>(*entry, "rotate", bfield, duration, read,
                                 [&](const JsonNode& k, const std::string& kfield, RotateKey& key) {
                                     key.angle = KeyValue(k, "angle", kfield, true, read);
                                 });
        // An entry that keys nothing is refused, so each timeline of a loaded skeleton has at
        // least one key.
        if (timeline.translate.empty() && timeline.rotate.empty())
            read.Fail(bfield, "must hold \"translate\" or \"rotate\" keys");
        timelines.push_back(std::move(timeline));
    }
    return timelines;
}

// The colours of each skin, by skin order; white where "skinColors" names none.
std::vector<Color> SkinColors(const JsonNode& json, const std::vector<std::string>& skins,
                              JsonFieldReader& read) {
    // Starts with one white entry per skin, so the result can be indexed by skin whether or not
    // the file names them all.
    std::vector<Color> colors(skins.size(), Color::white());
    const JsonNode* it = json.Find("skinColors");
    if (it == nullptr) return colors;
    if (!it->isObject()) {
        read.Fail("skinColors", "must be an object of skin names and colours");
        return colors;
    }
    for (auto entry = it->begin(); entry != it->end() && !read.failed(); ++entry) {
        const std::string field = "skinColors." + std::string(entry->name());
        auto skin = std::find(skins.begin(), skins.end(), entry->name());
        if (skin == skins.end()) {
            read.Fail(field, "names no skin of the skeleton");
            break;
        }
        float v[4];
        if (read.Numbers(*entry, field, 4, v))
            colors[static_cast<std::size_t>(skin - skins.begin())] = {v[0], v[1], v[2], v[3]};
    }
    return colors;
}

// One shape's outline in its bone's space; empty after a fault.
std::vector<Vector2> ShapeOutline(const JsonNode& shape, const std::string& type, const std::string& field,
                                  JsonFieldReader& read) {
    // The centre is optional and defaults to 0, 0. It is read for every type, and a fault in it is
    // caught by the failed() checks below or, for a polygon, by the caller.
    const Vector2 centre{read.Number(shape, "x", field, 0), read.Number(shape, "y", field, 0)};
    if (type == "circle") {
        const float radius = read.Number(shape, "radius", field, 0);
        if (radius <= 0) read.Fail(field + ".radius", "must be above 0");
        // A bad centre or radius must not reach the mesh code, so the outline is built only while
        // no fault is recorded.
        return read.failed() ? std::vector<Vector2>{} : ShapeMesh::Circle(centre, radius);
    }
    if (type == "rect") {
        const float width = read.Number(shape, "width", field, 0),
                    height = read.Number(shape, "height", field, 0);
        if (width <= 0) read.Fail(field + ".width", "must be above 0");
        if (height <= 0) read.Fail(field + ".height", "must be above 0");
        return read.failed() ? std::vector<Vector2>{} : ShapeMesh::Rectangle(centre, width, height);
    }
    if (type != "polygon") {
        read.Fail(field + ".type", "must be \"polygon\", \"circle\" or \"rect\", not \"" + type + "\"");
        return {};
    }
    const JsonNode* points = shape.Find("points");
    if (points == nullptr || !points->isArray() || points->size() < 3) {
        read.Fail(field + ".points", "must be an array of 3 or more [x, y] points");
        return {};
    }
    // Its check and triangles take time growing with the square of its points, on the start's path.
    if (points->size() > SkeletonData::kMaxPolygonPoints) {
        read.Fail(field + ".points", "holds " + std::to_string(points->size()) +
                                         " points; a polygon holds at most " +
                                         std::to_string(SkeletonData::kMaxPolygonPoints));
        return {};
    }
    std::vector<Vector2> outline;
    for (std::size_t i = 0; i < points->size(); ++i) {
        float v[2];
        if (!read.Numbers((*points)[i], field + ".points[" + std::to_string(i) + "]", 2, v)) return {};
        // Polygon points are relative to the shape's x and y: with x 10 and y 0, the point [2, 3]
        // lands at 12, 3.
        outline.push_back(Vector2{v[0], v[1]} + centre);
    }
    return outline;
}

// The file's shapes made into triangles once, in the skeleton's space, one run per stretch of
// shapes on one bone.
std::vector<ShapeRun> ParseShapes(const JsonNode& json, const std::vector<BoneData>& bones,
                                  const std::vector<std::string>& skins, JsonFieldReader& read) {
    std::vector<ShapeRun> runs;
    const std::vector<Color> skinColors = SkinColors(json, skins, read);
    const JsonNode* it = json.Find("shapes");
    if (it == nullptr || read.failed()) return runs;
    if (!it->isArray()) {
        read.Fail("shapes", "must be an array");
        return runs;
    }
    // Counts the outline points of all shapes together, including those generated for circles and
    // rectangles, so many small shapes meet the limit just as one large shape would.
    std::size_t pointCount = 0;
    for (std::size_t i = 0; i < it->size() && !read.failed(); ++i) {
        const auto& shape = (*it)[i];
        const std::string field = "shapes[" + std::to_string(i) + "]";
        if (!shape.isObject()) {
            read.Fail(field, "must be an object");
            break;
        }
        const std::string type = read.Text(shape, "type", field);
        const std::string boneName = read.Text(shape, "bone", field);
        if (read.failed()) break;
        auto bone =
            std::find_if(bones.begin(), bones.end(), [&](const BoneData& b) { return b.name == boneName; });
        if (bone == bones.end()) {
            read.Fail(field + ".bone", "names no bone: \"" + boneName + "\"");
            break;
        }
        // One colour per skin, in skin order, as AddPolygon receives them; a shape without "color"
        // stays white in every skin.
        std::vector<Color> colors(skins.size(), Color::white());
        if (const JsonNode* color = shape.Find("color")) {
            if (color->isString() && color->text() == "skin") {
                // "skin" gives the shape a different colour under each skin, while four numbers
                // below repeat one colour for all of them.
                colors = skinColors;
            } else {
                // Each element is checked to be a number before any is read, because the
                // conversion below does not go through the field reader.
                const bool four =
                    color->isArray() && color->size() == 4 &&
                    std::all_of(color->begin(), color->end(), [](const JsonNode& v) { return v.isNumber(); });
                if (!four) {
                    read.Fail(field + ".color", "must be an array of 4 numbers or \"skin\"");
                    break;
                }
                const auto& v = *color;
                colors.assign(skins.size(), Color{v[0].number<float>(), v[1].number<float>(),
                                                  v[2].number<float>(), v[3].number<float>()});
            }
        }
        std::vector<Vector2> outline = ShapeOutline(shape, type, field, read);
        if (read.failed()) break;
        // Added before the shape is transformed and triangulated, so a file past the limit stops
        // before that work is done for the shape that crosses it.
        pointCount += outline.size();
        if (pointCount > SkeletonData::kMaxShapePoints) {
            read.Fail(field, "takes the shapes past " + std::to_string(SkeletonData::kMaxShapePoints) +
                                 " points, the most a skeleton holds");
            break;
        }
        // Uses the bone's composed rest pose, so ComposeWorldPose must have run. With the bone at
        // 5, 0, unturned and at scale 2, the point 1, 1 becomes 7, 2.
        for (Vector2& p : outline) p = bone->ToSkeleton(p);
        // A number past what a float holds reads as infinity, and its outline would be nonsense.
        if (!std::all_of(outline.begin(), outline.end(),
                         [](Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
            read.Fail(field, "reaches too far: its numbers must stay within float range");
            break;
        }
        const int boneIndex = static_cast<int>(bone - bones.begin());
        // Only neighbouring shapes on the same bone share a run, which keeps the file's order
        // across runs. Shapes on bones A, A, B, A make three runs, the last not merged into the
        // first.
        if (runs.empty() || runs.back().bone != boneIndex)
            runs.push_back({boneIndex, ShapeMesh(static_cast<int>(skins.size()))});
        if (!runs.back().mesh.AddPolygon(outline, colors))
            read.Fail(field + ".points", "must outline a simple polygon: some area and no crossing edges");
    }
    // A run is opened before its first polygon is accepted, so a refused polygon can leave an
    // empty run. Only the last one can be empty, because the loop stops at that fault.
    if (!runs.empty() && runs.back().mesh.empty()) runs.pop_back();
    return runs;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& name, const nlohmann::json& json,
                                                        const std::string& file, std::string& error) {
    JsonDocument document(JsonDocument::Order::ByName);
    // Puts the value into the same node form that LoadFile gets from text, so both ways in pass
    // the same checks in Read.
    document.Take(json);
    return Read(name, document.root(), file, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::Read(const std::string& name, const JsonNode& json,
                                                       const std::string& file, std::string& error) {
    // The caller's string may already hold text, as SkeletonCache::Load's does, and it must not
    // remain after a success.
    error.clear();
    JsonFieldReader read(file, error);
    if (!json.isObject()) {
        read.Fail("the file", "must hold an object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->m_name = name;

    // Faults in these leading fields do not return at once: the loops over bones and animations
    // stop on failed(), and the check after them discards the data.
    if (const JsonNode* it = json.Find("size")) {
        float v[2];
        if (read.Numbers(*it, "size", 2, v)) {
            if (v[0] <= 0 || v[1] <= 0) read.Fail("size", "must be above 0");
            data->m_size = {v[0], v[1]};
        }
    }
    if (const JsonNode* it = json.Find("tint")) {
        float v[4];
        if (read.Numbers(*it, "tint", 4, v)) data->m_tint = {v[0], v[1], v[2], v[3]};
    }

    if (const JsonNode* it = json.Find("skins")) {
        if (!it->isArray()) read.Fail("skins", "must be an array of texts");
        // Fail only records the fault and does not leave the function, so the loop tests the
        // node's type again before indexing it.
        for (std::size_t i = 0; it->isArray() && i < it->size(); ++i) {
            const JsonNode& skin = (*it)[i];
            if (!skin.isString() || skin.text().empty())
                read.Fail("skins[" + std::to_string(i) + "]", "must be a non-empty text");
            else
                data->m_skins.emplace_back(skin.text());
        }
    }
    // Keeps the skin list non-empty, so a shape's colour list has at least one entry even when the
    // file names no skins.
    if (data->m_skins.empty()) data->m_skins.push_back("default");

    if (const JsonNode* it = json.Find("bones")) {
        if (!it->isArray()) read.Fail("bones", "must be an array");
        for (std::size_t i = 0; it->isArray() && i < it->size() && !read.failed(); ++i) {
            const auto& b = (*it)[i];
            const std::string field = "bones[" + std::to_string(i) + "]";
            if (!b.isObject()) {
                read.Fail(field, "must be an object");
                break;
            }
            BoneData bone;
            bone.name = read.Text(b, "name", field);
            // Names must be unique because parents, timelines and shapes all find their bone by
            // name and take the first match.
            if (data->FindBone(bone.name))
                read.Fail(field + ".name", "repeats the bone \"" + bone.name + "\"");
            if (b.Has("parent")) {
                const std::string parent = read.Text(b, "parent", field);
                // Searches just the bones read so far, and this one is not among them yet. A
                // parent's index is therefore lower than its child's, and no bone can be its own
                // ancestor.
                auto p = std::find_if(data->m_bones.begin(), data->m_bones.end(),
                                      [&](const BoneData& d) { return d.name == parent; });
                if (p == data->m_bones.end())
                    read.Fail(field + ".parent", "names no bone before it: \"" + parent + "\"");
                else
                    bone.parent = static_cast<int>(p - data->m_bones.begin());
            }
            bone.x = read.Number(b, "x", field, 0);
            bone.y = read.Number(b, "y", field, 0);
            bone.rotation = read.Number(b, "rotation", field, 0);
            bone.scaleX = read.Number(b, "scaleX", field, 1);
            bone.scaleY = read.Number(b, "scaleY", field, 1);
            data->m_bones.push_back(std::move(bone));
        }
    }

    const JsonNode* anims = json.Find("animations");
    // Unlike bones, skins and shapes, this object is required, though it may be empty.
    if (anims == nullptr || !anims->isObject()) {
        read.Fail("animations", "must be an object of named animations");
        return nullptr;
    }
    for (auto it = anims->begin(); it != anims->end() && !read.failed(); ++it) {
        const std::string field = "animations." + std::string(it->name());
        if (!it->isObject()) {
            read.Fail(field, "must be an object");
            break;
        }
        AnimationData anim;
        anim.name = it->name();
        if (!it->Has("duration")) read.Fail(field + ".duration", "is missing");
        anim.duration = read.Number(*it, "duration", field, 0);
        // A duration of 0 is allowed; events and keys of such an animation can then stand only at
        // time 0.
        if (anim.duration < 0) read.Fail(field + ".duration", "must not be below 0");
        if (const JsonNode* loop = it->Find("loop")) {
            if (!loop->isBoolean())
                read.Fail(field + ".loop", "must be true or false");
            else
                anim.loop = loop->boolean();
        }
        if (const JsonNode* events = it->Find("events")) {
            if (!events->isArray()) read.Fail(field + ".events", "must be an array");
            for (std::size_t i = 0; events->isArray() && i < events->size() && !read.failed(); ++i) {
                const auto& e = (*events)[i];
                const std::string efield = field + ".events[" + std::to_string(i) + "]";
                if (!e.isObject()) {
                    read.Fail(efield, "must be an object");
                    break;
                }
                EventData event;
                event.name = read.Text(e, "name", efield);
                if (!e.Has("time")) read.Fail(efield + ".time", "is missing");
                event.time = read.Number(e, "time", efield, 0);
                if (event.time < 0 || event.time > anim.duration)
                    read.Fail(efield + ".time", "must lie within the animation's duration");
                anim.events.push_back(std::move(event));
            }
        }
        // Puts events in time order whatever order the file lists them in. The sort is stable, so
        // events at the same time keep their file order.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventData& a, const EventData& b) { return a.time < b.time; });
        // Timelines are checked against the duration, so they are parsed only once it and
        // everything before it has been read without a fault.
        if (!read.failed()) anim.timelines = ParseTimelines(*it, field, anim.duration, data->m_bones, read);
        // Set as soon as one animation keys a bone, even with a single key, since that can already
        // take the bone out of its rest pose.
        if (!anim.timelines.empty()) data->m_moves = true;
        // With at most one key per list, Sample returns the same value at any time, so the pose
        // does not depend on the time. An animation without timelines counts as still too; two
        // keys count as moving even when their values are equal.
        anim.holdsStill = std::all_of(
            anim.timelines.begin(), anim.timelines.end(),
            [](const BoneTimeline& t) { return t.translate.size() <= 1 && t.rotate.size() <= 1; });
        data->m_animations.push_back(std::move(anim));
    }
    // The bones may be incomplete after a fault, so nothing is composed or triangulated from them.
    if (read.failed()) return nullptr;
    // Fills the world values that ParseShapes reads through ToSkeleton; the shapes have to come
    // after it.
    ComposeWorldPose(data->m_bones);
    data->m_shapeRuns = ParseShapes(json, data->m_bones, data->m_skins, read);
    if (read.failed()) return nullptr;
    return data;
}

// Works out the world fields from the local ones, which stay as they are. The parent must already
// be composed, as only its world fields are used.
void BonePose::ComposeUnder(const BonePose* parent) {
    if (!parent) {
        worldX = x;
        worldY = y;
        worldRotation = rotation;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        return;
    }
    // The parent scales, turns and moves the child's offset. Under a parent at 10, 0, turned 90
    // degrees with scale 2, a child at 3, 0 stands at 10, 6.
    const Vector2 at = parent->ToSkeleton({x, y});
    worldX = at.x;
    worldY = at.y;
    // Rotations add up and scales multiply per axis, so a child turned 30 degrees under that
    // parent has a world rotation of 120.
    worldRotation = parent->worldRotation + rotation;
    worldScaleX = parent->worldScaleX * scaleX;
    worldScaleY = parent->worldScaleY * scaleY;
}

Vector2 BonePose::ToSkeleton(Vector2 p) const {
    // Most bones stand unturned: the same point without the trigonometry.
    if (worldRotation == 0) return {worldX + p.x * worldScaleX, worldY + p.y * worldScaleY};
    const float radians = worldRotation * math::kDeg2Rad;
    // Scale is applied along the bone's own axes before the turn; swapping the two would stretch a
    // turned bone along the skeleton's axes instead.
    const float lx = p.x * worldScaleX, ly = p.y * worldScaleY;
    return {worldX + lx * std::cos(radians) - ly * std::sin(radians),
            worldY + lx * std::sin(radians) + ly * std::cos(radians)};
}

Vector2 BoneTimeline::TranslationAt(float time) const {
    return Sample<TranslateKey, Vector2>(translate, time, [](const TranslateKey& k) { return k.offset; });
}

float BoneTimeline::RotationAt(float time) const {
    // Angles are blended as plain numbers, not by the shorter way round: halfway from 350 to 10 is
    // 180. A turn through 0 needs keys such as 350 and 370.
    return Sample<RotateKey, float>(rotate, time, [](const RotateKey& k) { return k.angle; });
}

// Compares names in file order and returns a pointer into the bone list, so it is valid only while
// this skeleton lives and, during Read, only until the next bone is added.
const BoneData* SkeletonData::FindBone(std::string_view name) const {
    for (const BoneData& b : m_bones)
        if (b.name == name) return &b;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const AnimationData& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

// The place found is also the index of that skin's colour in each shape's list; -1 means the
// skeleton has no such skin.
int SkeletonData::SkinIndex(const std::string& name) const {
    auto it = std::find(m_skins.begin(), m_skins.end(), name);
    return it == m_skins.end() ? -1 : static_cast<int>(it - m_skins.begin());
}

bool SkeletonData::HasSkin(const std::string& name) const {
    return std::find(m_skins.begin(), m_skins.end(), name) != m_skins.end();
}

}  // namespace engine
