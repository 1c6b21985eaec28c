/*
 * Turns a save graph into ordered JSON by acting as one of the archives SaveDataFields can walk.
 * VisitGraph and Visit call JsonOut with each field, and m_top says which object receives it;
 * Nested moves that pointer into a record and back. The walk only reads the graph and ignores the
 * checks and length bounds, so the dump shows what is there even where a reader would refuse it.
 */
#include "rules/save/SaveDataJson.h"

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "engine/device/AtomicFile.h"
#include "rules/save/SaveDataArchive.h"
#include "rules/save/SaveDataFields.h"

namespace zuGame {
namespace {

class JsonOut {
public:
    explicit JsonOut(nlohmann::ordered_json& root) : m_top(&root) {}

    template <class T>
    void Value(const char* name, const T& v) {
        (*m_top)[name] = Convert(v);
    }
    template <class R>
    void Record(const char* name, const R& r) {
        Nested((*m_top)[name], r);
    }
    template <class C, class Check>
    void Array(const char* name, const std::optional<C>& v, Check) {
        Sequence(name, v);
    }
    template <class C, class Check>
    void Array(const char* name, const std::optional<C>& v, std::size_t, Check) {
        Sequence(name, v);
    }
    template <class C, class Check>
    void List(const char* name, const std::optional<C>& v, std::size_t, Check) {
        Sequence(name, v);
    }

private:
    template <class T>
    static nlohmann::ordered_json Convert(const T& v) {
        if constexpr (std::is_same_v<T, zuSystem::LanguageCode>) {
            return std::string(zuSystem::LanguageCodeName(v));
        } else if constexpr (std::is_enum_v<T>) {
            // The first listed name wins where members share a value, and a value with no member
            // is written as its number, so it stays visible.
            for (const auto& [name, value] : EnumMembers<T>::list) {
                if (value == v) return std::string(name);
            }
            return static_cast<int>(v);
        } else if constexpr (std::is_same_v<T, engine::DateTime> || std::is_same_v<T, engine::TimeSpan>) {
            return v.Ticks();
        } else {
            return v;
        }
    }
    template <class R>
    void Nested(nlohmann::ordered_json& slot, const R& r) {
        slot = nlohmann::ordered_json::object();
        nlohmann::ordered_json* outer = m_top;
        m_top = &slot;
        SaveDataFields::Visit(*this, r);
        // Without this, later fields would land inside the finished record: sdInventory would
        // become a key of sdStage.
        m_top = outer;
    }
    template <class C>
    void Sequence(const char* name, const std::optional<C>& v) {
        nlohmann::ordered_json& slot = (*m_top)[name];
        // Absent and empty stay distinct: no value gives null, an empty container gives [].
        if (!v) {
            slot = nullptr;
            return;
        }
        slot = nlohmann::ordered_json::array();
        for (const auto& element : *v) {
            using T = std::remove_cvref_t<decltype(element)>;
            if constexpr (SaveDataArchive::kIsRecord<T>) {
                // The null is a slot for Nested to fill. The reference from back() holds only
                // until the next push_back, and Nested is done by then.
                slot.push_back(nullptr);
                Nested(slot.back(), element);
            } else {
                slot.push_back(Convert(static_cast<typename C::value_type>(element)));
            }
        }
    }

    nlohmann::ordered_json* m_top;
};

}  // namespace

nlohmann::ordered_json SaveDataJson::ToJson(const SaveDataManager::SaveDatas& graph) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    JsonOut out(root);
    SaveDataFields::VisitGraph(out, graph);
    return root;
}

bool SaveDataJson::WriteFile(const SaveDataManager::SaveDatas& graph, const std::string& path,
                             std::string& error) {
    const std::string text = ToJson(graph).dump(2) + '\n';
    // The bytes are a view into text, which must live until WriteOutput returns.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::string why;
    if (!engine::AtomicFile::WriteOutput(path, std::span(bytes, text.size()), why)) {
        error = "cannot write the state to '" + path + "': " + why;
        return false;
    }
    return true;
}

}  // namespace zuGame
