#include "data/GDJsonReader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "framework/zuGDBase.h"

namespace zuGame {

GDJsonReader::GDJsonReader(std::string path) : m_path(std::move(path)) {
    std::ifstream in(m_path, std::ios::binary);
    if (!in) Fail("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Fail("cannot read the file");
    // A repeated member name would silently keep only its last value: a lost row or a changed
    // value. It is refused, naming the member.
    std::vector<std::set<std::string>> openObjects;
    std::string repeated;
    auto refuseRepeats = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: openObjects.emplace_back(); break;
            case Json::parse_event_t::object_end: openObjects.pop_back(); break;
            case Json::parse_event_t::key:
                if (!openObjects.back().insert(parsed.get<std::string>()).second && repeated.empty())
                    repeated = parsed.get<std::string>();
                break;
            default: break;
        }
        return true;
    };
    try {
        m_root = Json::parse(text.str(), refuseRepeats);
    } catch (const Json::parse_error& e) {
        Fail(std::string("malformed JSON: ") + e.what());
    }
    if (!repeated.empty()) Fail("the member \"" + repeated + "\" is given twice in one object");
    if (m_root.is_array()) {
        for (const auto& child : m_root) m_rows.push_back(&child);
    } else if (m_root.is_object()) {
        for (const auto& [name, child] : m_root.items()) m_rows.push_back(&child);
    } else {
        Fail("the root must be an array or an object of rows");
    }
}

GDJsonRow GDJsonReader::Row(std::size_t index) const {
    const Json& node = *m_rows.at(index);
    if (!node.is_object()) FailRow(index, "", "a row must be a JSON object");
    return GDJsonRow(*this, node, index);
}

void GDJsonReader::Fail(const std::string& what) const {
    throw zuSystem::zuDataLoadError(m_path + ": " + what);
}

void GDJsonReader::FailRow(std::size_t row, std::string_view key, const std::string& what) const {
    std::string message = m_path + ": row " + std::to_string(row);
    if (!key.empty()) message += ", key \"" + std::string(key) + "\"";
    throw zuSystem::zuDataLoadError(message + ": " + what);
}

}  // namespace zuGame
