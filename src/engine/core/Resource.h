#pragma once
// A named asset found through engine::Resources (object templates, data tables, sprites, clips).
namespace engine {

class Resource {
public:
    virtual ~Resource() = default;
};

}  // namespace engine
