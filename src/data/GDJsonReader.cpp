#include "data/GDJsonReader.h"

#include <fstream>
#include <sstream>

#include "framework/zuGDBase.h"

namespace zuGame {

GDJsonReader::GDJsonReader(std::string path) : m_path(std::move(path)) {
    std::ifstream in(m_path, std::ios::binary);
    if (!in) Fail("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Fail("cannot read the file");
    try {
        m_root = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        Fail(std::string("malformed JSON: ") + e.what());
    }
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
