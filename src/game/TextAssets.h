#pragma once
// The text tables and fonts of the nine languages, and the language templates that hand them to
// the text database.
#include <string>
#include <vector>

#include "framework/zuTextDatabaseManager.h"

namespace zuGame {

// Imports <textDir>/<language>.tsv for every language, then opens the fonts (settings
// "latinFontPath" and "cjkFontPath"; a font that cannot be opened is logged and its labels are
// estimated) and registers, per language, the table "TextDatabase_<language>" and the template
// "LanguageText_<language>". Throws zuSystem::zuDataLoadError naming the file (and line) of a
// broken table; nothing is registered then.
void RegisterTextAssets(const std::string& textDir);

// The text database's language list: the registered template of every language.
std::vector<zuSystem::zuTextDatabaseManager::Data> LanguageTextDatas();

}  // namespace zuGame
