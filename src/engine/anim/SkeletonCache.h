#pragma once
// Skeleton files loaded once by name from one folder (the program sets <assets>/skeletons) and shared.
// A file that fails to load is reported once, naming file and field, and stays unloaded.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonCache {
public:
    // The skeleton "<folder>/<name>.json", or none when the file is missing or broken or no folder
    // is set.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
    // The same without logging: on failure `error` names the file and the field.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name, std::string& error);
    // "<folder>/<name>.json".
    static std::string Path(const std::string& name);
    // Loads one file directly (no cache); on failure `error` names the file and the field.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string& error);
    // Keeps `data`, read by LoadFile from Path(name), as the skeleton `name`, as Load would have.
    static void Add(const std::string& name, std::shared_ptr<const SkeletonData> data);

    static void SetFolder(const std::string& folder);
    static const std::string& folder();
    // Forgets every loaded skeleton.
    static void Clear();
};

}  // namespace engine
