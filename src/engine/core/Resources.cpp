#include "engine/core/Resources.h"

namespace engine {

std::map<std::string, std::shared_ptr<Resource>>& Resources::Table() {
    static std::map<std::string, std::shared_ptr<Resource>> table;
    return table;
}

void Resources::Register(const std::string& name, std::shared_ptr<Resource> resource) {
    Table()[name] = std::move(resource);
}

void Resources::RegisterTemplate(const std::string& name, ObjectTemplate::Builder builder) {
    Register(name, std::make_shared<ObjectTemplate>(name, std::move(builder)));
}

}  // namespace engine
