#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/JsonFieldReader.h"

namespace engine {
namespace {

// Parents come first, so one pass in file order composes every bone's rest pose.
void ComposeWorldPose(std::vector<BoneData>& bones) {
    for (BoneData& b : bones) {
        if (b.parent < 0) {
            b.worldX = b.x;
            b.worldY = b.y;
            b.worldRotation = b.rotation;
            b.worldScaleX = b.scaleX;
            b.worldScaleY = b.scaleY;
            continue;
        }
        const BoneData& p = bones[static_cast<std::size_t>(b.parent)];
        const float radians = p.worldRotation * math::kDeg2Rad;
        const float lx = b.x * p.worldScaleX, ly = b.y * p.worldScaleY;
        b.worldX = p.worldX + lx * std::cos(radians) - ly * std::sin(radians);
        b.worldY = p.worldY + lx * std::sin(radians) + ly * std::cos(radians);
        b.worldRotation = p.worldRotation + b.rotation;
        b.worldScaleX = p.worldScaleX * b.scaleX;
        b.worldScaleY = p.worldScaleY * b.scaleY;
    }
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& name, const nlohmann::json& json,
                                                        const std::string& file, std::string& error) {
    error.clear();
    JsonFieldReader read(file, error);
    if (!json.is_object()) {
        read.Fail("the file", "must hold an object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->m_name = name;

    if (auto it = json.find("size"); it != json.end()) {
        float v[2];
        if (read.Numbers(*it, "size", 2, v)) {
            if (v[0] <= 0 || v[1] <= 0) read.Fail("size", "must be above 0");
            data->m_size = {v[0], v[1]};
        }
    }
    if (auto it = json.find("tint"); it != json.end()) {
        float v[4];
        if (read.Numbers(*it, "tint", 4, v)) data->m_tint = {v[0], v[1], v[2], v[3]};
    }

    if (auto it = json.find("skins"); it != json.end()) {
        if (!it->is_array()) read.Fail("skins", "must be an array of texts");
        for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
            const auto& skin = (*it)[i];
            if (!skin.is_string() || skin.get_ref<const std::string&>().empty())
                read.Fail("skins[" + std::to_string(i) + "]", "must be a non-empty text");
            else
                data->m_skins.push_back(skin.get<std::string>());
        }
    }
    if (data->m_skins.empty()) data->m_skins.push_back("default");

    if (auto it = json.find("bones"); it != json.end()) {
        if (!it->is_array()) read.Fail("bones", "must be an array");
        for (std::size_t i = 0; it->is_array() && i < it->size() && !read.failed(); ++i) {
            const auto& b = (*it)[i];
            const std::string field = "bones[" + std::to_string(i) + "]";
            if (!b.is_object()) {
                read.Fail(field, "must be an object");
                break;
            }
            BoneData bone;
            bone.name = read.Text(b, "name", field);
            if (data->FindBone(bone.name))
                read.Fail(field + ".name", "repeats the bone \"" + bone.name + "\"");
            if (b.contains("parent")) {
                const std::string parent = read.Text(b, "parent", field);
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

    auto anims = json.find("animations");
    if (anims == json.end() || !anims->is_object()) {
        read.Fail("animations", "must be an object of named animations");
        return nullptr;
    }
    for (auto it = anims->begin(); it != anims->end() && !read.failed(); ++it) {
        const std::string field = "animations." + it.key();
        if (!it->is_object()) {
            read.Fail(field, "must be an object");
            break;
        }
        AnimationData anim;
        anim.name = it.key();
        auto duration = it->find("duration");
        if (duration == it->end()) read.Fail(field + ".duration", "is missing");
        anim.duration = read.Number(*it, "duration", field, 0);
        if (anim.duration < 0) read.Fail(field + ".duration", "must not be below 0");
        if (auto loop = it->find("loop"); loop != it->end()) {
            if (!loop->is_boolean())
                read.Fail(field + ".loop", "must be true or false");
            else
                anim.loop = loop->get<bool>();
        }
        if (auto events = it->find("events"); events != it->end()) {
            if (!events->is_array()) read.Fail(field + ".events", "must be an array");
            for (std::size_t i = 0; events->is_array() && i < events->size() && !read.failed(); ++i) {
                const auto& e = (*events)[i];
                const std::string efield = field + ".events[" + std::to_string(i) + "]";
                if (!e.is_object()) {
                    read.Fail(efield, "must be an object");
                    break;
                }
                EventData event;
                event.name = read.Text(e, "name", efield);
                if (!e.contains("time")) read.Fail(efield + ".time", "is missing");
                event.time = read.Number(e, "time", efield, 0);
                if (event.time < 0 || event.time > anim.duration)
                    read.Fail(efield + ".time", "must lie within the animation's duration");
                anim.events.push_back(std::move(event));
            }
        }
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventData& a, const EventData& b) { return a.time < b.time; });
        data->m_animations.push_back(std::move(anim));
    }
    if (read.failed()) return nullptr;
    ComposeWorldPose(data->m_bones);
    return data;
}

const BoneData* SkeletonData::FindBone(const std::string& name) const {
    for (const BoneData& b : m_bones)
        if (b.name == name) return &b;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const AnimationData& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(const std::string& name) const {
    return std::find(m_skins.begin(), m_skins.end(), name) != m_skins.end();
}

}  // namespace engine
