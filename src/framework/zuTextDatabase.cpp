#include "framework/zuTextDatabase.h"

#include <string_view>
#include <utility>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

namespace zuSystem {
namespace {

std::vector<std::string> SplitFonts(std::string_view fonts) {
    while (!fonts.empty() && fonts.front() == '"') fonts.remove_prefix(1);
    while (!fonts.empty() && fonts.back() == '"') fonts.remove_suffix(1);
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = fonts.find(',', start);
        names.emplace_back(fonts.substr(start, comma - start));
        if (comma == std::string_view::npos) return names;
        start = comma + 1;
    }
}

std::string ExpandLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Copied a run at a time up to each backslash-n, not a character at a time: the tables are loaded
    // at every start.
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find("\\n", from);
        if (at == std::string_view::npos) {
            out.append(text.substr(from));
            return out;
        }
        out.append(text.substr(from, at - from));
        out += '\n';
        from = at + 2;
    }
}

// Walks the table's lines, calling `row` with each row's label, fonts and text. Throws
// zuDataLoadError naming the line for text that is not UTF-8 or a last line cut short; a line that
// is not a row is skipped, with a warning when `warn` and it is not blank.
template <class Row>
void ForEachRow(const std::string& path, std::string_view all, bool warn, Row&& row) {
    for (std::size_t start = 0, lineNo = 1; start < all.size(); ++lineNo) {
        const std::size_t end = all.find('\n', start);
        std::string_view view = all.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? all.size() : end + 1;
        if (lineNo == 1 && view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);  // byte-order mark
        if (view.ends_with('\r')) view.remove_suffix(1);
        if (!engine::utf8::IsValid(view))
            throw zuDataLoadError("text table " + path + ": line " + std::to_string(lineNo) +
                                  " is not UTF-8");
        // Every row ends with a line feed: a last line without one is a file cut short (its row
        // cut at any point), not a row to show.
        if (end == std::string_view::npos)
            throw zuDataLoadError("text table " + path + ": line " + std::to_string(lineNo) +
                                  " ends without a line feed (the file is cut short)");
        const std::size_t tab1 = view.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : view.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) {
            if (warn && view.find_first_not_of(" \t") != std::string_view::npos)
                engine::Log::Warning("text table ", path, ": line ", lineNo,
                                     " skipped (a row is label TAB fonts TAB text)");
            continue;
        }
        row(view.substr(0, tab1), view.substr(tab1 + 1, tab2 - tab1 - 1), view.substr(tab2 + 1));
    }
}

}  // namespace

void zuTextDatabase::Load(const std::string& _path) {
    std::string file, error;
    if (!engine::ReadAssetFile(_path, engine::AssetKind::Text, file, error))
        throw zuDataLoadError("text table " + _path + ": " + error);
    std::size_t rows = 0;
    ForEachRow(_path, file, true, [&rows](std::string_view, std::string_view, std::string_view) { ++rows; });
    // Every label would show its raw key.
    if (rows == 0) throw zuDataLoadError("text table " + _path + ": holds no rows");
    m_path = _path;
    m_file = std::move(file);
    m_rowCount = rows;
    m_dataList.clear();
}

const std::vector<TextData>& zuTextDatabase::dataList() const {
    if (m_file.empty()) return m_dataList;
    m_dataList.reserve(m_rowCount);
    // The text was checked when it was read: nothing is thrown or warned about again.
    ForEachRow(
        m_path, m_file, false, [this](std::string_view label, std::string_view fonts, std::string_view text) {
            m_dataList.push_back(TextData{std::string(label), SplitFonts(fonts), ExpandLineFeeds(text)});
        });
    m_file = std::string();
    return m_dataList;
}

}  // namespace zuSystem
