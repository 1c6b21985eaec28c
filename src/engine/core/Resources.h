#pragma once
// Named resources: object templates, data assets, sprites, clips. Registered in code at start-up
// (there is no asset pipeline) and found by name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Resource.h"

namespace engine {

class GameObject;

// A named builder that makes a fresh object tree and sets its editor-set values. The builder gets
// the root, already named after the template; its hooks run once the whole tree is built.
class ObjectTemplate final : public Resource {
public:
    using Builder = std::function<void(GameObject& root)>;
    ObjectTemplate(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}
    const std::string& name() const { return m_name; }
    void Build(GameObject& root) const { m_builder(root); }

private:
    std::string m_name;
    Builder m_builder;
};

class Resources {
public:
    // A name registered again is replaced, with a warning; registering none is refused.
    static void Register(const std::string& name, std::shared_ptr<Resource> resource);
    static void RegisterTemplate(const std::string& name, ObjectTemplate::Builder builder);
    // The resource of that name when it is a T, else none.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        auto it = Table().find(name);
        return it == Table().end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    static void Remove(const std::string& name) { Table().erase(name); }
    static void Clear() { Table().clear(); }

private:
    static std::map<std::string, std::shared_ptr<Resource>>& Table();
};

}  // namespace engine
