#pragma once
// Reads the members of a data file's JSON and keeps the first fault as "<file>: <field> <problem>",
// so that a broken file is reported naming the file and the field.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class JsonFieldReader {
public:
    JsonFieldReader(const std::string& file, std::string& error) : m_file(file), m_error(error) {}
    bool failed() const { return !m_error.empty(); }

    bool Fail(const std::string& field, const std::string& problem) {
        if (m_error.empty()) m_error = m_file + ": " + field + " " + problem;
        return false;
    }

    // A finite number; `fallback` when the member is absent.
    float Number(const nlohmann::json& object, const char* key, const std::string& field, float fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            Fail(field + "." + key, "must be a number");
            return fallback;
        }
        return it->get<float>();
    }

    std::string Text(const nlohmann::json& object, const char* key, const std::string& field) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            Fail(field + "." + key, "must be a non-empty text");
            return {};
        }
        return it->get<std::string>();
    }

    // An array of `count` numbers.
    bool Numbers(const nlohmann::json& value, const std::string& field, std::size_t count, float* out) {
        if (!value.is_array() || value.size() != count)
            return Fail(field, "must be an array of " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i) {
            if (!value[i].is_number())
                return Fail(field, "must be an array of " + std::to_string(count) + " numbers");
            out[i] = value[i].get<float>();
        }
        return true;
    }

private:
    const std::string& m_file;
    std::string& m_error;
};

}  // namespace engine
