#pragma once
// Skeleton files loaded once by name from one folder (assets/skeletons by default) and shared.
// A file that fails to load is reported once, naming file and field, and stays unloaded.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonCache {
public:
    // The skeleton "<folder>/<name>.json", or none when the file is missing or broken.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
    // Loads one file directly (no cache); on failure `error` names the file and the field.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string& error);

    static void SetFolder(const std::string& folder);
    static const std::string& folder();
    // Forgets every loaded skeleton.
    static void Clear();
};

}  // namespace engine
