#include "data/GDJsonReader.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/AssetFile.h"
#include "engine/core/QuickJson.h"
#include "framework/zuGDBase.h"

namespace zuGame {
namespace {

using Json = nlohmann::ordered_json;

// Follows the parser through the document, so that a failure met in the middle of the text (where
// there is no row object yet) can still be named by row and key.
class ParsePosition {
public:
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
        m_open.push_back({object, index, std::move(step), 0, {}});
    }
    void Leave() { m_open.pop_back(); }
    void Key(const std::string& name) {
        Container& top = m_open.back();
        ++top.children;
        top.key = name;
    }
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
    };
    // Built in steps: GCC 12 gives a false -Wrestrict for "[" + std::to_string(index) here.
    static std::string ElementStep(std::size_t index) {
        std::string step(1, '[');
        step += std::to_string(index);
        step += ']';
        return step;
    }

    std::vector<Container> m_open;
};

// Builds the document from the parser's events, as the library's own parser does, and follows the
// position. A repeated member name would silently keep only its last value: a lost row or a changed
// value. The first is kept, with where it stands, to be refused once the text has parsed.
class DocumentBuilder {
public:
    explicit DocumentBuilder(ParsePosition& at) : m_at(at) {}

    Json& root() { return m_root; }
    const std::optional<std::string>& repeated() const { return m_repeated; }
    std::optional<std::size_t> repeatedRow() const { return m_repeatedRow; }
    const std::string& repeatedKey() const { return m_repeatedKey; }

    bool null() { return Scalar(nullptr); }
    bool boolean(bool value) { return Scalar(value); }
    bool number_integer(Json::number_integer_t value) { return Scalar(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Scalar(value); }
    bool string(Json::string_t& value) { return Scalar(std::move(value)); }
    bool binary(Json::binary_t& value) { return Scalar(std::move(value)); }

    bool start_object(std::size_t) {
        m_open.push_back(Add(Json::object()));
        if (m_objects.size() == m_objectDepth) m_objects.emplace_back();
        ++m_objectDepth;
        m_at.Enter(true);
        return true;
    }
    bool key(Json::string_t& name) {
        m_at.Key(name);
        OpenObject& object = m_objects[m_objectDepth - 1];
        const std::size_t hash = std::hash<std::string_view>{}(name);
        for (std::size_t i = 0; i < object.hashes.size(); ++i) {
            if (object.hashes[i] != hash || object.members[i].first != name) continue;
            // An empty name can be repeated too. Its value replaces the first one's, as the
            // library's parser does.
            if (!m_repeated) {
                m_repeated = name;
                m_repeatedRow = m_at.row();
                m_repeatedKey = m_at.key();
            }
            m_member = &object.members[i].second;
            return true;
        }
        object.hashes.push_back(hash);
        object.members.emplace_back(std::move(name), nullptr);
        m_member = &object.members.back().second;
        return true;
    }
    bool end_object() {
        OpenObject& open = m_objects[--m_objectDepth];
        // The members as the vector they are kept in: no look-up by name runs.
        Json::object_t::Container& members = m_open.back()->get_ref<Json::object_t&>();
        members.reserve(open.members.size());
        for (auto& [name, value] : open.members) members.emplace_back(std::move(name), std::move(value));
        open.members.clear();
        open.hashes.clear();
        m_open.pop_back();
        m_at.Leave();
        return true;
    }
    bool start_array(std::size_t) {
        m_open.push_back(Add(Json::array()));
        m_at.Enter(false);
        return true;
    }
    bool end_array() {
        m_open.pop_back();
        m_at.Leave();
        return true;
    }

    // The parser's own exceptions, thrown as the library's parser throws them.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    template <class Value>
    bool Scalar(Value&& value) {
        Add(Json(std::forward<Value>(value)));
        m_at.Value();
        return true;
    }
    // Places the value in the open container (or makes it the root); the containers open above it
    // are not changed until it is closed, so the pointer stays good.
    Json* Add(Json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.get_ref<Json::array_t&>().push_back(std::move(value));
            return &parent.get_ref<Json::array_t&>().back();
        }
        *m_member = std::move(value);
        return m_member;
    }

    ParsePosition& m_at;
    Json m_root;
    std::vector<Json*> m_open;
    Json* m_member = nullptr;
    // Each open object's members, gathered here and moved into it when it closes: the object's own
    // store keeps its names const, so each time it grew it copied every name, and it finds a name
    // by comparing every one before it, where the names' hashes find a repeat at a fraction of
    // that. One per depth, kept for the next object at that depth.
    struct OpenObject {
        std::vector<std::pair<std::string, Json>> members;
        std::vector<std::size_t> hashes;
    };
    std::vector<OpenObject> m_objects;
    std::size_t m_objectDepth = 0;
    std::optional<std::string> m_repeated;
    std::optional<std::size_t> m_repeatedRow;
    std::string m_repeatedKey;
};

}  // namespace

GDJsonReader::GDJsonReader(std::string path) : m_path(std::move(path)) {
    std::string text, error;
    if (!engine::ReadAssetFile(m_path, engine::AssetKind::Table, text, error)) Fail("the file " + error);
    ParseDocument(m_path, std::move(text), m_document);
    // The rows are the root's elements, or its members' values, in the order written.
    if (!m_document.root().isArray() && !m_document.root().isObject())
        Fail("the root must be an array or an object of rows");
}

void GDJsonReader::ParseDocument(const std::string& path, std::string text, engine::JsonDocument& out) {
    // A plain table needs no position: the library's parse below runs only for a text the quick one
    // declines, and reports the fault if there is one.
    if (out.ReadPlain(text)) return;
    if (const std::string fault = engine::JsonDepthFault(text); !fault.empty())
        Throw(path, std::nullopt, "", fault);
    ParsePosition at;
    DocumentBuilder builder(at);
    try {
        Json::sax_parse(text, &builder);
    } catch (const Json::parse_error& e) {
        Throw(path, std::nullopt, "", std::string("malformed JSON: ") + e.what());
    } catch (const Json::out_of_range& e) {
        // The only range the parser checks is that of a number (1e400).
        Throw(path, at.row(), at.key(), std::string("a number outside the double range (") + e.what() + ")");
    }
    if (builder.repeated())
        Throw(path, builder.repeatedRow(), builder.repeatedKey(),
              "the member \"" + *builder.repeated() + "\" is given twice in one object");
    out.Take(builder.root());
}

GDJsonRow GDJsonReader::Row(std::size_t index) const {
    if (index >= rowCount()) throw std::out_of_range("GDJsonReader::Row: no row " + std::to_string(index));
    const engine::JsonNode& node = m_document.root()[index];
    if (!node.isObject()) FailRow(index, "", "a row must be a JSON object");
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
