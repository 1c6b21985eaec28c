#include "framework/zuTextDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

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

}  // namespace

void zuTextDatabase::Load(const std::string& _path) {
    std::ifstream in(_path, std::ios::binary);
    if (!in) throw zuDataLoadError("text table " + _path + ": cannot be opened");
    // Read whole and cut into lines in place: every table is read at every start.
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad()) throw zuDataLoadError("text table " + _path + ": read error");
    const std::string file = std::move(whole).str();
    std::vector<TextData> rows;
    rows.reserve(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')));
    const std::string_view all = file;
    for (std::size_t start = 0, lineNo = 1; start < all.size(); ++lineNo) {
        const std::size_t end = all.find('\n', start);
        std::string_view view = all.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? all.size() : end + 1;
        if (lineNo == 1 && view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);  // byte-order mark
        if (view.ends_with('\r')) view.remove_suffix(1);
        if (!engine::utf8::IsValid(view))
            throw zuDataLoadError("text table " + _path + ": line " + std::to_string(lineNo) +
                                  " is not UTF-8");
        // Every row ends with a line feed: a last line without one is a file cut short (its row
        // cut at any point), not a row to show.
        if (end == std::string_view::npos)
            throw zuDataLoadError("text table " + _path + ": line " + std::to_string(lineNo) +
                                  " ends without a line feed (the file is cut short)");
        const std::size_t tab1 = view.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : view.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) {
            if (view.find_first_not_of(" \t") != std::string_view::npos)
                engine::Log::Warning("text table ", _path, ": line ", lineNo,
                                     " skipped (a row is label TAB fonts TAB text)");
            continue;
        }
        rows.push_back(TextData{std::string(view.substr(0, tab1)),
                                SplitFonts(view.substr(tab1 + 1, tab2 - tab1 - 1)),
                                ExpandLineFeeds(view.substr(tab2 + 1))});
    }
    // Every label would show its raw key.
    if (rows.empty()) throw zuDataLoadError("text table " + _path + ": holds no rows");
    rows.shrink_to_fit();
    m_dataList = std::move(rows);
}

}  // namespace zuSystem
