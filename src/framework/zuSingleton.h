#pragma once
// Base of plain singletons: one instance made at the type's first use, for the whole process.
namespace zuSystem {

template <class T>
class zuSingleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    zuSingleton() = default;
};

}  // namespace zuSystem
