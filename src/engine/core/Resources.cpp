#include "engine/core/Resources.h"

#include "engine/core/Log.h"

namespace engine {

std::map<std::string, std::shared_ptr<Resource>>& Resources::Table() {
    // Never destroyed: freeing every table, text and sprite one by one was a good part of the time
    // the program took to exit, for memory the process gives back whole.
    static auto& table = *new std::map<std::string, std::shared_ptr<Resource>>;
    return table;
}

void Resources::Register(const std::string& name, std::shared_ptr<Resource> resource) {
    ENGINE_FAIL_RETURN(!resource, , "resource '", name, "' is registered without a resource; ignored");
    auto [it, added] = Table().try_emplace(name, resource);
    if (added || it->second == resource) return;
    // Two set-ups claiming one name is a mistake; the later one still wins, as a re-registration would.
    Log::Warning("Resources: '", name, "' is registered twice; the later resource replaces the first");
    it->second = std::move(resource);
}

void Resources::RegisterTemplate(const std::string& name, ObjectTemplate::Builder builder) {
    Register(name, std::make_shared<ObjectTemplate>(name, std::move(builder)));
}

}  // namespace engine
