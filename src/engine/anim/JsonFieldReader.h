#pragma once
// Reads the members of a data file's JSON and keeps the first fault as "<file>: <field> <problem>",
// so that a broken file is reported naming the file and the field.
#include <cmath>
#include <string>

#include "engine/core/QuickJson.h"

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
    float Number(const JsonNode& object, const char* key, const std::string& field, float fallback) {
        const JsonNode* it = object.Find(key);
        if (it == nullptr) return fallback;
        if (!it->isNumber() || !std::isfinite(it->number<double>())) {
            Fail(field + "." + key, "must be a number");
            return fallback;
        }
        return it->number<float>();
    }

    std::string Text(const JsonNode& object, const char* key, const std::string& field) {
        const JsonNode* it = object.Find(key);
        if (it == nullptr || !it->isString() || it->text().empty()) {
            Fail(field + "." + key, "must be a non-empty text");
            return {};
        }
        return std::string(it->text());
    }

    // An array of `count` numbers.
    bool Numbers(const JsonNode& value, const std::string& field, std::size_t count, float* out) {
        if (!value.isArray() || value.size() != count)
            return Fail(field, "must be an array of " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i) {
            if (!value[i].isNumber())
                return Fail(field, "must be an array of " + std::to_string(count) + " numbers");
            out[i] = value[i].number<float>();
        }
        return true;
    }

private:
    const std::string& m_file;
    std::string& m_error;
};

}  // namespace engine
