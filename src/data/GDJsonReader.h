#pragma once
// One game-data table file: read, parsed, and walked row by row. Each child of the root (the elements
// of a root array, or the member values of a root object, in document order) is one row. Every
// failure throws zuSystem::zuDataLoadError with a message naming the file and, where there is one,
// the row (0-based, the position the lookups use) and the key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumMembers.h"
#include "data/GDJsonRow.h"
#include "engine/core/QuickJson.h"

namespace zuGame {

class GDJsonReader {
public:
    // Reads and parses the file; fails on a missing or unreadable file, malformed JSON, or a root
    // that is neither an array nor an object.
    explicit GDJsonReader(std::string path);
    // Parses the text of the table file at `path` into `out`, its members in the order written.
    // Refuses a member name given twice in one object and a number outside the double range, naming
    // the row and key where it stands.
    static void ParseDocument(const std::string& path, std::string text, engine::JsonDocument& out);
    // The rows point into the reader's own document.
    GDJsonReader(const GDJsonReader&) = delete;
    GDJsonReader& operator=(const GDJsonReader&) = delete;

    const std::string& path() const { return m_path; }
    std::size_t rowCount() const { return m_document.root().size(); }
    // The row at `index`; fails when the child there is not a JSON object.
    GDJsonRow Row(std::size_t index) const;

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailRow(std::size_t row, std::string_view key, const std::string& what) const;

    // Tables keyed by an enumeration are looked up by position (row = value - 1), so they must hold
    // exactly one row per member from 1 to `last`, in member order. With `allowUnknown`, a row may
    // leave its key `Unknown` (the file gave none) but may not name another member.
    template <class Row, class E>
    void RequireEnumKeyedRows(const std::vector<Row>& rows, E Row::*key, std::string_view keyName, E last,
                              bool allowUnknown = false) const {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const E have = rows[i].*key;
            if (allowUnknown && static_cast<int>(have) == 0) continue;
            if (static_cast<std::size_t>(have) != i + 1) {
                FailRow(i, keyName,
                        "holds member " + std::to_string(static_cast<int>(have)) + " where member " +
                            std::to_string(i + 1) + " belongs (rows must follow " +
                            std::string(EnumMembers<E>::typeName) + " order without gaps)");
            }
        }
        const std::size_t expected = static_cast<std::size_t>(last);
        if (rows.size() != expected) {
            Fail(std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows") + ", expected " +
                 std::to_string(expected) + " (one per " + std::string(EnumMembers<E>::typeName) +
                 " member, in member order)");
        }
    }

    // Level bands: at least one row, the first starting at level 1 or below so that every level has
    // a band, and strictly ascending first levels (the lookups search them in order).
    template <class Row>
    void RequireBands(const std::vector<Row>& rows, int Row::*level) const {
        if (rows.empty()) Fail("no level bands; at least one row is needed");
        if (rows.front().*level > 1) {
            FailRow(0, "Level",
                    "the first band starts at " + std::to_string(rows.front().*level) +
                        "; it must start at 1 or below so that every level has a band");
        }
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].*level <= rows[i - 1].*level) {
                FailRow(i, "Level", "bands must be in strictly ascending level order");
            }
        }
    }

private:
    // "<path>: row <row>, key "<key>": <what>", leaving out the parts that are not known.
    [[noreturn]] static void Throw(const std::string& path, std::optional<std::size_t> row,
                                   std::string_view key, const std::string& what);

    std::string m_path;
    engine::JsonDocument m_document{engine::JsonDocument::Order::AsWritten};
};

}  // namespace zuGame
