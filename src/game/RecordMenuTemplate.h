#pragma once
// The menu template "RecordMenu" (the records screen) and its six row templates, in the order of
// the screen's row table: header, value, crew icon, and the melee, ranged and special value rows.
#include <array>

namespace zuGame {

inline constexpr std::array<const char*, 6> kRecordMenuRowTemplates = {
    "RecordMenuRowHeader", "RecordMenuRowValue",  "RecordMenuRowIcon",
    "RecordMenuRowMelee",  "RecordMenuRowRanged", "RecordMenuRowSpecial"};

void RegisterRecordMenuTemplates();

}  // namespace zuGame
