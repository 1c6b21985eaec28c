#include "data/GDJsonReader.h"

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "framework/zuGDBase.h"

namespace zuGame {
namespace {

using Json = GDJsonReader::Json;

// Follows the parser through the document, so that a failure met in the middle of the text (where
// there is no row object yet) can still be named by row and key.
class ParsePosition {
public:
    // With `nameRepeats`, each object keeps the names of its members, so that a repeated one can be
    // named where it stands; without, only their number is kept (see ParseDocument).
    explicit ParsePosition(bool nameRepeats) : m_nameRepeats(nameRepeats) {}

    void Enter(bool object) {
        std::size_t index = 0;
        std::string step;
        if (!m_open.empty()) {
            Container& parent = m_open.back();
            if (parent.object) {
                index = parent.children - 1;
                step = parent.key;
            } else {
                index = parent.children++;
                step = ElementStep(index);
            }
        }
        m_open.push_back({object, index, std::move(step), 0, {}, {}});
    }
    void Leave() { m_open.pop_back(); }
    // False when the open object already has a member of that name (always true without names).
    bool Key(const std::string& name) {
        Container& top = m_open.back();
        ++top.children;
        top.key = name;
        return !m_nameRepeats || top.keys.insert(name).second;
    }
    // The members the open object was given, repeats included.
    std::size_t members() const { return m_open.back().children; }
    void Value() {
        if (!m_open.empty() && !m_open.back().object) ++m_open.back().children;
    }

    // The row that holds the value being read (none for the root itself), and its key within the
    // row, written as the row readers write it ("Level/Money[4]").
    std::optional<std::size_t> row() const {
        if (m_open.empty()) return std::nullopt;
        if (m_open.size() > 1) return m_open[1].index;
        const Container& root = m_open.front();
        return root.object ? root.children - 1 : root.children;
    }
    std::string key() const {
        std::string path;
        auto append = [&path](const std::string& step) {
            // An empty member name is a step too.
            if (!path.empty() && !step.starts_with('[')) path += '/';
            path += step;
        };
        for (std::size_t i = 2; i < m_open.size(); ++i) append(m_open[i].step);
        if (m_open.size() > 1) {
            const Container& top = m_open.back();
            append(top.object ? top.key : ElementStep(top.children));
        }
        return path;
    }

private:
    struct Container {
        bool object;
        std::size_t index;  // position in the parent
        std::string step;   // the parent's key, or "[index]" in an array
        std::size_t children = 0;
        std::string key;  // of the member being read
        std::set<std::string> keys;
    };
    static std::string ElementStep(std::size_t index) { return "[" + std::to_string(index) + "]"; }

    bool m_nameRepeats;
    std::vector<Container> m_open;
};

}  // namespace

GDJsonReader::GDJsonReader(std::string path) : m_path(std::move(path)) {
    std::ifstream in(m_path, std::ios::binary);
    if (!in) Fail("cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Fail("cannot read the file");
    m_root = ParseDocument(m_path, std::move(text).str());
    if (m_root.is_array()) {
        for (const auto& child : m_root) m_rows.push_back(&child);
    } else if (m_root.is_object()) {
        for (const auto& [name, child] : m_root.items()) m_rows.push_back(&child);
    } else {
        Fail("the root must be an array or an object of rows");
    }
}

GDJsonReader::Json GDJsonReader::ParseDocument(const std::string& path, const std::string& text) {
    // A repeated member name would silently keep only its last value: a lost row or a changed
    // value. It is refused, naming the member. Keeping every object's member names costs more than
    // the rest of the parse, so a first pass only counts them: an object that ends with fewer
    // members than it was given held a repeat, and a second pass finds and names it.
    bool shortObject = false;
    Json root = Parse(path, text, false, shortObject);
    if (shortObject) Parse(path, text, true, shortObject);
    return root;
}

GDJsonReader::Json GDJsonReader::Parse(const std::string& path, const std::string& text, bool nameRepeats,
                                       bool& shortObject) {
    ParsePosition at(nameRepeats);
    std::optional<std::string> repeated;
    std::optional<std::size_t> repeatedRow;
    std::string repeatedKey;
    auto follow = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                at.Enter(true);
                break;
            case Json::parse_event_t::array_start:
                at.Enter(false);
                break;
            case Json::parse_event_t::object_end:
                if (parsed.size() != at.members()) shortObject = true;
                at.Leave();
                break;
            case Json::parse_event_t::array_end:
                at.Leave();
                break;
            case Json::parse_event_t::key:
                // An empty name can be repeated too.
                if (!at.Key(parsed.get_ref<const std::string&>()) && !repeated) {
                    repeated = parsed.get<std::string>();
                    repeatedRow = at.row();
                    repeatedKey = at.key();
                }
                break;
            case Json::parse_event_t::value:
                at.Value();
                break;
        }
        return true;
    };
    Json root;
    try {
        root = Json::parse(text, follow);
    } catch (const Json::parse_error& e) {
        Throw(path, std::nullopt, "", std::string("malformed JSON: ") + e.what());
    } catch (const Json::out_of_range& e) {
        // The only range the parser checks is that of a number (1e400).
        Throw(path, at.row(), at.key(), std::string("a number outside the double range (") + e.what() + ")");
    }
    if (repeated)
        Throw(path, repeatedRow, repeatedKey,
              "the member \"" + *repeated + "\" is given twice in one object");
    return root;
}

GDJsonRow GDJsonReader::Row(std::size_t index) const {
    const Json& node = *m_rows.at(index);
    if (!node.is_object()) FailRow(index, "", "a row must be a JSON object");
    return GDJsonRow(*this, node, index);
}

void GDJsonReader::Fail(const std::string& what) const {
    Throw(m_path, std::nullopt, "", what);
}

void GDJsonReader::FailRow(std::size_t row, std::string_view key, const std::string& what) const {
    Throw(m_path, row, key, what);
}

void GDJsonReader::Throw(const std::string& path, std::optional<std::size_t> row, std::string_view key,
                         const std::string& what) {
    std::string message = path;
    if (row) message += ": row " + std::to_string(*row);
    if (!key.empty()) message += ", key \"" + std::string(key) + "\"";
    throw zuSystem::zuDataLoadError(message + ": " + what);
}

}  // namespace zuGame
