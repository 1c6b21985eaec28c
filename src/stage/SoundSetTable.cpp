/*
 * Reads the sound table from a JSON asset and refuses it as a whole at the first error. Load
 * parses the file, checks each row's shape and keys, has ReadRow turn it into a SoundSet through a
 * RowReader, and checks that its id equals its position. RowReader does the typed reads and raises
 * zuDataLoadError naming the path, row and key. The finished rows replace m_soundSets only after
 * every check has passed.
 */
#include "stage/SoundSetTable.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "data/GDJsonReader.h"
#include "engine/core/AssetFile.h"
#include "engine/core/QuickJson.h"
#include "engine/core/Resources.h"

namespace zuGame {
namespace {

using Json = engine::JsonNode;

// The full set of keys a row may hold. A new SoundSet field needs its key here as well as a read
// in ReadRow, or Load rejects the rows that use it.
constexpr std::array<std::string_view, 12> kKeys = {"id",       "type",     "channel",  "channelSub",
                                                    "clip",     "clips",    "priority", "volume",
                                                    "pitchMin", "pitchMax", "loop",     "notOverwrite"};

// Typed access to one row. It carries the path and row index so that errors can say where they
// arose.
class RowReader {
public:
    RowReader(const std::string& path, const Json& row, std::size_t index)
        : m_path(path), m_row(row), m_index(index) {}

    // Rows count from 0; a bad volume in the fourth row reads: path: row 3, key "volume": must be
    // between 0 and 1. An empty key leaves the key part out, for errors about the row itself.
    [[noreturn]] void Fail(std::string_view key, const std::string& what) const {
        std::string message = m_path + ": row " + std::to_string(m_index);
        if (!key.empty()) message += ", key \"" + std::string(key) + "\"";
        throw zuSystem::zuDataLoadError(message + ": " + what);
    }

    const Json& Required(std::string_view key) const {
        const Json* it = m_row.Find(key);
        // An explicit null counts as missing.
        if (it == nullptr || it->isNull()) Fail(key, "missing");
        return *it;
    }

    // Takes the value apart from its key so that array elements can be read too and reported with
    // their position, such as channelSub/2. Numbers are refused even where they would match a
    // member's value.
    template <class E>
    E EnumOf(const Json& v, std::string_view key) const {
        const std::string typeName(EnumMembers<E>::typeName);
        if (!v.isString()) Fail(key, "expected a " + typeName + " member name (a string)");
        E out{};
        if (!TryParseEnumName(v.text(), out))
            Fail(key, "\"" + std::string(v.text()) + "\" is no member of " + typeName);
        return out;
    }
    template <class E>
    E Enum(std::string_view key) const {
        return EnumOf<E>(Required(key), key);
    }

    // Looks the clip up while loading, so an unknown name stops the load instead of showing up
    // when the sound is first played.
    std::shared_ptr<const engine::AudioClip> ClipOf(const Json& v, std::string_view key) const {
        if (!v.isString()) Fail(key, "expected a clip name (a string)");
        const std::string name(v.text());
        auto clip = engine::Resources::Load<engine::AudioClip>(name);
        if (!clip) Fail(key, "no audio clip named \"" + name + "\" is registered");
        return clip;
    }

    // The array at `key`, or none when the row leaves it out.
    const Json* OptionalArray(std::string_view key) const {
        const Json* it = m_row.Find(key);
        if (it == nullptr || it->isNull()) return nullptr;
        if (!it->isArray()) Fail(key, "expected an array");
        return it;
    }

    float Float(std::string_view key) const {
        const Json& v = Required(key);
        if (!v.isNumber()) Fail(key, "expected a number");
        const double d = v.number<double>();
        // Tested as a double because converting a value beyond the float range is undefined; 1e39
        // is stopped here.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            Fail(key, "outside the float range");
        return static_cast<float>(d);
    }

    int Int(std::string_view key) const {
        const Json& v = Required(key);
        if (!v.isWholeNumber()) Fail(key, "expected a whole number");
        // Read as 64 bits first, so that 3000000000 is reported and not cut down to some other
        // int.
        const auto i = v.number<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Fail(key, "outside the int range");
        return static_cast<int>(i);
    }

    bool Bool(std::string_view key) const {
        const Json& v = Required(key);
        if (!v.isBoolean()) Fail(key, "expected true or false");
        return v.boolean();
    }

private:
    // References, not copies: the path and the JSON row must outlive the reader. Load makes a new
    // reader for each row inside its loop.
    const std::string& m_path;
    const Json& m_row;
    std::size_t m_index;
};

// Every key is required except channelSub and clips, so a row cannot lean on SoundSet's defaults
// for the rest. Fields are read in order, and the first bad one ends the load.
SoundSet ReadRow(const RowReader& row) {
    SoundSet set;
    set.id = row.Enum<SoundDataID>("id");
    set.type = row.Enum<SoundType>("type");
    set.channel = row.Enum<SoundChannel>("channel");
    if (const Json* subs = row.OptionalArray("channelSub")) {
        for (std::size_t i = 0; i < subs->size(); ++i)
            set.channelSub.push_back(row.EnumOf<SoundChannel>((*subs)[i], "channelSub/" + std::to_string(i)));
    }
    // Needed even when `clips` is filled, because a play can draw this one as well.
    set.clip = row.ClipOf(row.Required("clip"), "clip");
    if (const Json* clips = row.OptionalArray("clips")) {
        for (std::size_t i = 0; i < clips->size(); ++i)
            set.clips.push_back(row.ClipOf((*clips)[i], "clips/" + std::to_string(i)));
    }
    set.priority = row.Int("priority");
    set.volume = row.Float("volume");
    if (set.volume < 0 || set.volume > 1) row.Fail("volume", "must be between 0 and 1");
    // The two pitches are checked singly and not against each other; a play uses one or the other,
    // never a span between them.
    set.pitchMin = row.Float("pitchMin");
    set.pitchMax = row.Float("pitchMax");
    // A pitch near 0 would stretch a clip without end (or never let it finish).
    constexpr float kSlowestPitch = 0.1f, kFastestPitch = 10;
    if (!(set.pitchMin >= kSlowestPitch && set.pitchMin <= kFastestPitch))
        row.Fail("pitchMin", "must be between 0.1 and 10");
    if (!(set.pitchMax >= kSlowestPitch && set.pitchMax <= kFastestPitch))
        row.Fail("pitchMax", "must be between 0.1 and 10");
    set.loop = row.Bool("loop");
    set.notOverwrite = row.Bool("notOverwrite");
    return set;
}

}  // namespace

// Throws on any problem and then leaves the table held so far unchanged.
void SoundSetTable::Load(const std::string& _path) {
    std::string text, error;
    if (!engine::ReadAssetFile(_path, engine::AssetKind::Table, text, error))
        throw zuSystem::zuDataLoadError(_path + ": the file " + error);
    engine::JsonDocument document(engine::JsonDocument::Order::AsWritten);
    GDJsonReader::ParseDocument(_path, std::move(text), document);
    const Json& root = document.root();
    if (!root.isArray()) throw zuSystem::zuDataLoadError(_path + ": the root must be an array of rows");

    std::vector<SoundSet> rows;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const RowReader row(_path, root[i], i);
        // Comes before the member walk, which relies on the row being an object.
        if (!root[i].isObject()) row.Fail("", "a row must be a JSON object");
        // Catches misspelled keys. A row with "channelsub" would otherwise load as if it had no
        // sub-channels, since that key is optional.
        for (const Json& member : root[i]) {
            bool known = false;
            for (std::string_view k : kKeys) known = known || k == member.name();
            if (!known) row.Fail(member.name(), "is no field of a sound row");
        }
        rows.push_back(ReadRow(row));
        // The players find their row by position.
        if (static_cast<std::size_t>(rows.back().id) != i)
            row.Fail("id", "rows must follow SoundDataID order (this row holds id " +
                               std::to_string(static_cast<int>(rows.back().id)) + ")");
    }
    // The loop proves that row i holds id i but not that the table is complete: one lacking its
    // last row passes there and fails here.
    const auto expected = static_cast<std::size_t>(SoundDataID::MAX_NUM);
    if (rows.size() != expected) {
        throw zuSystem::zuDataLoadError(_path + ": " + std::to_string(rows.size()) + " rows, expected " +
                                        std::to_string(expected) + " (one per SoundDataID, in id order)");
    }
    m_soundSets = std::move(rows);
}

}  // namespace zuGame
