/*
 * Logs the first failure of each pair of object and operation and swallows the repeats. Report
 * tries to insert the object's serial and the operation into a process-wide set, and builds the
 * message from Describe and Reason only when the pair is new. A static-state reset empties the
 * set, after which the same failure is logged again.
 */
#include "engine/core/CallbackGuard.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

// Handle serials are unique for the whole process, so a later object never inherits the silence
// of an earlier one at the same address. 0 stands for code on behalf of no object.
std::set<std::pair<std::uint64_t, std::string>>& Reported() {
    static std::set<std::pair<std::uint64_t, std::string>> reported;
    return reported;
}
const bool s_resetRegistered = RegisterStaticReset([] { Reported().clear(); });

std::string TypeName(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

std::string Describe(const Object* target) {
    if (!target) return "(no object)";
    if (const auto* go = dynamic_cast<const GameObject*>(target)) return "object '" + go->name() + "'";
    const auto* component = dynamic_cast<const Component*>(target);
    const GameObject* go = component ? component->gameObject() : nullptr;
    std::string text = TypeName(*target);
    if (go) text += " on '" + go->name() + "'";
    return text;
}

// An exception_ptr can only be inspected by throwing it again. A null one falls through to the
// last return, as does a type not derived from std::exception.
std::string Reason(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an exception that is not a std::exception";
}

}  // namespace

void CallbackGuard::Report(const Object* target, std::string_view operation, std::exception_ptr failure) {
    static_cast<void>(s_resetRegistered);
    const std::uint64_t serial = target ? target->handleSerial() : 0;
    // An Update that throws in 60 frames is logged once, but a failing LateUpdate of the same
    // object still gets its own line.
    if (!Reported().emplace(serial, std::string(operation)).second) return;
    Log::Error(operation, " of ", Describe(target), " failed: ", Reason(failure),
               "; the game goes on, and later failures of it are not logged");
}

std::size_t CallbackGuard::reportedCount() {
    return Reported().size();
}

}  // namespace engine
