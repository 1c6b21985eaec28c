/*
 * Turns the save graph into bytes and back. Both directions run through the same SaveDataFields
 * visitor, which calls Value, Record, Array and List on either a BinaryOut or a BinaryIn, so the
 * two classes must agree byte for byte on each kind of field. Read checks size, magic, version and
 * checksum before it parses anything. BinaryIn keeps its first error and turns later calls into
 * no-ops, so the visitor needs no error handling and Read asks for the outcome once at the end.
 */
#include "rules/save/SaveDataSerializer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "rules/save/SaveDataArchive.h"
#include "rules/save/SaveDataFields.h"

namespace zuGame {
namespace {

// Magic and version, four bytes each; Read compares them as one 64-bit number.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kChecksumSize = 8;

// Appends to a vector owned by the caller, which must outlive it. Nothing is padded or aligned.
class BinaryOut {
public:
    explicit BinaryOut(std::vector<std::uint8_t>& out) : m_out(out) {}

    void U8(std::uint8_t v) { m_out.push_back(v); }
    void U32(std::uint32_t v) {
        // Shifting byte by byte gives little-endian output on any host: kMagic, 0x53564c48, goes
        // out as 48 4c 56 53, the letters "HLVS".
        for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    // The field name is dropped, so only its position identifies a value in the file; reordering
    // fields or changing a type changes the format. A type without a branch here stops at the
    // static_assert.
    template <class T>
    void Value(const char*, const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            U8(v ? 1 : 0);
        } else if constexpr (std::is_enum_v<T>) {
            // The step through int32 keeps negative members: -1 is written as ff ff ff ff, and the
            // reader's cast back gives -1.
            U32(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
        } else if constexpr (std::is_same_v<T, int>) {
            U32(static_cast<std::uint32_t>(v));
        } else if constexpr (std::is_same_v<T, float>) {
            U32(std::bit_cast<std::uint32_t>(v));
        } else if constexpr (std::is_same_v<T, double>) {
            U64(std::bit_cast<std::uint64_t>(v));
        } else {
            static_assert(std::is_same_v<T, engine::DateTime> || std::is_same_v<T, engine::TimeSpan>);
            U64(static_cast<std::uint64_t>(v.Ticks()));
        }
    }
    template <class R>
    void Record(const char*, const R& r) {
        SaveDataFields::Visit(*this, r);
    }
    // Range checks belong to reading; the writer ignores them, and the expected length or bound in
    // the overloads below, and stores the sequence as it is.
    template <class C, class Check>
    void Array(const char* name, const std::optional<C>& v, Check) {
        Sequence(name, v);
    }
    template <class C, class Check>
    void Array(const char* name, const std::optional<C>& v, std::size_t, Check) {
        Sequence(name, v);
    }
    template <class C, class Check>
    void List(const char* name, const std::optional<C>& v, std::size_t, Check) {
        Sequence(name, v);
    }

private:
    template <class C>
    void Sequence(const char* name, const std::optional<C>& v) {
        // Absent and empty stay distinct: an absent sequence is the single byte 00, an empty one
        // is 01 followed by a zero count, five bytes.
        U8(v ? 1 : 0);
        if (!v) return;
        U32(static_cast<std::uint32_t>(v->size()));
        for (const auto& element : *v) {
            using T = std::remove_cvref_t<decltype(element)>;
            // A std::vector<bool> may hand out a proxy instead of a bool; the cast to value_type
            // makes Value pick its one-byte bool branch.
            if constexpr (SaveDataArchive::kIsRecord<T>)
                Record(name, element);
            else
                Value(name, static_cast<typename C::value_type>(element));
        }
    }

    std::vector<std::uint8_t>& m_out;
};

// Reads from a view, so the bytes must outlive it. After the first failure m_error stays set and
// no further byte is consumed.
class BinaryIn {
public:
    explicit BinaryIn(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    // On a failed read the target keeps the value it had.
    template <class T>
    void Value(const char* name, T& v) {
        if (!ok()) return;
        m_field = name;
        if constexpr (std::is_same_v<T, bool>) {
            std::uint8_t b = 0;
            if (!U8(b)) return;
            if (b > 1) return Fail("holds " + std::to_string(b) + ", not a bool (0 or 1)");
            v = b == 1;
        } else if constexpr (std::is_enum_v<T>) {
            std::uint32_t raw = 0;
            if (!U32(raw)) return;
            const auto value = static_cast<T>(static_cast<std::int32_t>(raw));
            // Tested before the assignment, so no value outside the enumeration reaches the graph.
            if (!SaveDataArchive::IsMember(value))
                return Fail(std::to_string(static_cast<std::int32_t>(raw)) +
                            " is not a member of its enumeration");
            v = value;
        } else if constexpr (std::is_same_v<T, int>) {
            std::uint32_t raw = 0;
            if (U32(raw)) v = static_cast<std::int32_t>(raw);
        } else if constexpr (std::is_same_v<T, float>) {
            std::uint32_t raw = 0;
            if (U32(raw)) v = std::bit_cast<float>(raw);
        } else if constexpr (std::is_same_v<T, double>) {
            std::uint64_t raw = 0;
            if (U64(raw)) v = std::bit_cast<double>(raw);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            std::uint64_t raw = 0;
            if (!U64(raw)) return;
            // Brought into the calendar, as the rules bring levels and amounts into their ranges.
            const auto ticks = static_cast<std::int64_t>(raw);
            const std::int64_t clamped = std::clamp<std::int64_t>(ticks, 0, engine::DateTime::MaxTicks);
            if (clamped != ticks)
                engine::Log::Warning("save record ", m_record ? m_record : "?", ", field ", name, ": ", ticks,
                                     " ticks is outside 0 to ", engine::DateTime::MaxTicks, ", read as ",
                                     clamped);
            v = engine::DateTime::FromTicks(clamped);
        } else {
            static_assert(std::is_same_v<T, engine::TimeSpan>);
            std::uint64_t raw = 0;
            // Any 64-bit pattern is accepted, negative spans included; no range is applied as for
            // date-times.
            if (U64(raw)) v = engine::TimeSpan(static_cast<std::int64_t>(raw));
        }
    }
    template <class R>
    void Record(const char* name, R& r) {
        if (!ok()) return;
        const char* outer = m_record;
        // Only the outermost record sets the name, so an error deep inside a nested record is
        // still reported under the top-level record that holds it.
        if (m_depth++ == 0) m_record = name;
        SaveDataFields::Visit(*this, r);
        --m_depth;
        m_record = outer;
    }
    template <class T, std::size_t N, class Check>
    void Array(const char* name, std::optional<std::array<T, N>>& v, Check check) {
        std::uint32_t count = 0;
        if (!Present(name, v, count)) return;
        // A refused length leaves the optional empty, since Present has already reset it.
        if (count != N) return Fail("holds " + std::to_string(count) + " elements, not " + std::to_string(N));
        auto& elements = v.emplace(std::array<T, N>());
        for (auto& element : elements) Element(name, element, check);
    }
    template <class T, class Check>
    void Array(const char* name, std::optional<std::vector<T>>& v, std::size_t n, Check check) {
        std::uint32_t count = 0;
        if (!Present(name, v, count)) return;
        if (count != n) return Fail("holds " + std::to_string(count) + " elements, not " + std::to_string(n));
        Elements(name, v.emplace(count), check);
    }
    // Only the first `bound` entries are kept, so no count makes a longer list: play appends, so the
    // first are the ones it made. The rest are checked as strictly and dropped.
    template <class T, class Check>
    void List(const char* name, std::optional<std::vector<T>>& v, std::size_t bound, Check check) {
        std::uint32_t count = 0;
        if (!Present(name, v, count)) return;
        const std::size_t kept = std::min<std::size_t>(count, bound);
        Elements(name, v.emplace(kept), check);
        T surplus{};
        // Surplus entries must still be read, or the next field would start in the middle of the
        // list. With a bound of 3 and a count of 5, three are stored and two pass through this one
        // scratch element.
        for (std::size_t i = kept; i < count && ok(); ++i) Element(name, surplus, check);
        if (ok() && kept < count)
            engine::Log::Warning("save record ", m_record ? m_record : "?", ", field ", name, ": count ",
                                 count, " is outside 0 to ", bound, ", read as ", kept,
                                 " (the first entries)");
    }

private:
    // The first error wins. The byte position counts from the end of the 8-byte header, so byte 0
    // in a message is offset 8 of the decrypted data.
    void Fail(const std::string& what) {
        if (!ok()) return;
        m_error = std::string(m_record ? m_record : "header") + "." + (m_field ? m_field : "?") + ": " +
                  what + " (at byte " + std::to_string(m_pos) + ")";
    }
    bool Take(std::uint8_t* out, std::size_t n) {
        if (!ok()) return false;
        // All or nothing: when too few bytes are left, neither the position nor the output
        // changes.
        if (n > remaining()) {
            Fail("the data ends early");
            return false;
        }
        std::memcpy(out, m_bytes.data() + m_pos, n);
        m_pos += n;
        return true;
    }
    bool U8(std::uint8_t& v) { return Take(&v, 1); }
    bool U32(std::uint32_t& v) {
        std::uint8_t b[4];
        if (!Take(b, 4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint8_t b[8];
        if (!Take(b, 8)) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
        return true;
    }
    // The presence marker and, for a present sequence, its count, which every element's one byte
    // at least must fit into what is left.
    template <class C>
    bool Present(const char* name, std::optional<C>& v, std::uint32_t& count) {
        if (!ok()) return false;
        m_field = name;
        std::uint8_t marker = 0;
        if (!U8(marker)) return false;
        if (marker > 1) {
            Fail("presence marker " + std::to_string(marker) + " is neither 0 nor 1");
            return false;
        }
        // Clears whatever the graph's constructor put there, so an absent sequence reads back as
        // absent.
        v.reset();
        if (marker == 0) return false;
        if (!U32(count)) return false;
        // Checked before any caller allocates: a count of 1000 with 40 bytes left is refused here.
        if (count > remaining()) {
            Fail("count " + std::to_string(count) + " exceeds the " + std::to_string(remaining()) +
                 " bytes left");
            return false;
        }
        return true;
    }
    template <class T, class Check>
    void Elements(const char* name, std::vector<T>& elements, Check check) {
        for (std::size_t i = 0; i < elements.size() && ok(); ++i) {
            // Elements of std::vector<bool> cannot bind to a bool reference, so each goes through
            // a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                Value(name, b);
                elements[i] = b;
            } else {
                Element(name, elements[i], check);
            }
        }
    }
    template <class T, class Check>
    void Element(const char* name, T& element, Check check) {
        if constexpr (SaveDataArchive::kIsRecord<T>) {
            Record(name, element);
        } else {
            Value(name, element);
            // A nullptr check means no range applies. Records skip this step, as their fields are
            // checked one by one while visited.
            if constexpr (!std::is_null_pointer_v<Check>) {
                if (ok() && !check(element)) {
                    m_field = name;
                    Fail("entry " + std::to_string(static_cast<long long>(element)) + " is out of range");
                }
            }
        }
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
    const char* m_record = nullptr;
    const char* m_field = nullptr;
    int m_depth = 0;
};

// The caller must guarantee eight readable bytes; the size test at the top of Read does so for
// both uses.
std::uint64_t ReadU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

}  // namespace

// The multiplication wraps modulo 2^64, as FNV-1a requires; empty input gives the starting value.
std::uint64_t SaveDataSerializer::Checksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

std::vector<std::uint8_t> SaveDataSerializer::Write(const SaveDataManager::SaveDatas& graph) {
    std::vector<std::uint8_t> bytes;
    // Only spares regrowth; a larger graph still fits.
    bytes.reserve(16 * 1024);
    BinaryOut out(bytes);
    out.U32(kMagic);
    out.U32(kVersion);
    SaveDataFields::VisitGraph(out, graph);
    // The argument is computed before U64 appends, so the checksum covers magic to last record and
    // not itself.
    out.U64(Checksum(bytes));
    return bytes;
}

// Callers must go by the returned pointer: error is written on failure only and is not cleared on
// success.
std::unique_ptr<SaveDataManager::SaveDatas> SaveDataSerializer::Read(std::span<const std::uint8_t> bytes,
                                                                     std::string& error) {
    // At least 16 bytes are needed, which also keeps the fixed offsets below within bounds.
    if (bytes.size() < kHeaderSize + kChecksumSize) {
        error = "the save data is " + std::to_string(bytes.size()) + " bytes, too short to be one";
        return nullptr;
    }
    // Read little-endian, the magic lands in the low half and the version in the high half:
    // version 1 gives 0x0000000153564c48. The low half alone then decides which message fits.
    if (ReadU64(bytes.data()) != (static_cast<std::uint64_t>(kVersion) << 32 | kMagic)) {
        const bool magic = (ReadU64(bytes.data()) & 0xffffffffu) == kMagic;
        error =
            magic ? "the save data has a format version this game does not know" : "the data is no save data";
        return nullptr;
    }
    const auto body = bytes.first(bytes.size() - kChecksumSize);
    // A match shows only that the bytes are as they were written; BinaryIn still checks the
    // values.
    if (ReadU64(bytes.data() + body.size()) != Checksum(body)) {
        error = "the save data's checksum does not match (damaged data)";
        return nullptr;
    }
    auto graph = std::make_unique<SaveDataManager::SaveDatas>();
    BinaryIn in(body.subspan(kHeaderSize));
    SaveDataFields::VisitGraph(in, *graph);
    // Tested before the leftover bytes, because a failed parse also leaves some and its own
    // message says more.
    if (!in.ok()) {
        error = in.error();
        return nullptr;
    }
    if (in.remaining() != 0) {
        error = std::to_string(in.remaining()) + " bytes follow the last record";
        return nullptr;
    }
    return graph;
}

}  // namespace zuGame
