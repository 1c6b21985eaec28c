#pragma once
// The text tables and fonts of the nine languages, and the language templates that hand them to
// the text database.
#include <memory>
#include <string>
#include <vector>

#include "framework/zuTextDatabase.h"
#include "framework/zuTextDatabaseManager.h"

namespace zuGame {

// A language's text table and the file it is read from: the table's Load(path) touches nothing shared.
struct TextTableFile {
    std::shared_ptr<zuSystem::zuTextDatabase> table;
    std::string path;
};
// Every language's table, not read yet: <textDir>/<language>.tsv.
std::vector<TextTableFile> TextTableFiles(const std::string& textDir);
// Opens the fonts and registers the read tables, as RegisterTextAssets does after reading them.
void RegisterTextTables(const std::vector<TextTableFile>& tables);

// Imports <textDir>/<language>.tsv for every language, then opens the fonts (settings
// "latinFontPath" and "cjkFontPath"; a font that cannot be opened is logged and its labels are
// estimated) and registers, per language, the table "TextDatabase_<language>" and the template
// "LanguageText_<language>". Throws zuSystem::zuDataLoadError naming the file (and line) of a
// broken table; nothing is registered then.
void RegisterTextAssets(const std::string& textDir);

// Whether the fonts registered by RegisterTextTables hold one that opened; without, `error` names
// both font settings and their paths. A window without a font would show no text at all.
bool AFontIsOpen(std::string& error);

// The text database's language list: the registered template of every language.
std::vector<zuSystem::zuTextDatabaseManager::Data> LanguageTextDatas();

}  // namespace zuGame
