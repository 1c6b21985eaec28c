#pragma once
// The save graph as JSON, for the program's state dump: one object per record, fields by name in
// file order. Enumerations appear as member names (languages as their codes), date-times and spans
// as their exact 100-ns tick counts, absent arrays and lists as null.
#include <nlohmann/json.hpp>
#include <string>

#include "rules/save/SaveDataManager.h"

namespace zuGame {

class SaveDataJson {
public:
    static nlohmann::ordered_json ToJson(const SaveDataManager::SaveDatas& graph);
    // Writes the JSON to a file, whole or not at all (AtomicFile::WriteOutput); false with `error`
    // naming the path and the reason when it cannot.
    static bool WriteFile(const SaveDataManager::SaveDatas& graph, const std::string& path,
                          std::string& error);
};

}  // namespace zuGame
