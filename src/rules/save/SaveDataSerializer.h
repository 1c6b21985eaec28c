#pragma once
// The plain text of the save file, before encryption. Layout: the magic "HLVS", a 32-bit format
// version, the thirteen records with their fields in declaration order, and a 64-bit FNV-1a
// checksum of everything before it. All numbers little-endian; float and double as their bits;
// date-times and spans as int64 ticks of 100 ns (the minimum date-time is 0); bools as one byte
// 0 or 1; enumerations as int32. Every array and list starts with a presence byte and, when
// present, a 32-bit count. saveDataList is not written: it is rebuilt on read.
//
// Guarantees of Read: either a whole fresh graph or none, with `error` naming the field. It refuses
// a wrong magic, version or checksum, trailing bytes, any count beyond the bytes left, a fixed-length
// array of another length, a bool other than 0 or 1, an enumeration value that is not a member, a
// list entry outside its range. A date-time outside the calendar is brought to its nearer end with a
// warning naming the record and the field. A list longer than play can make it (SaveDataFields gives
// each its bound) keeps its first entries, with a warning naming the record, the field and the count;
// the entries past them are checked as strictly, and nothing is allocated for them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rules/save/SaveDataManager.h"

namespace zuGame {

class SaveDataSerializer {
public:
    static constexpr std::uint32_t kMagic = 0x53564c48;  // "HLVS"
    static constexpr std::uint32_t kVersion = 1;

    static std::vector<std::uint8_t> Write(const SaveDataManager::SaveDatas& graph);
    static std::unique_ptr<SaveDataManager::SaveDatas> Read(std::span<const std::uint8_t> bytes,
                                                            std::string& error);
    // The checksum the layout ends with.
    static std::uint64_t Checksum(std::span<const std::uint8_t> bytes);
};

}  // namespace zuGame
