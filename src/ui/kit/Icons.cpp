#include "ui/kit/Icons.h"

#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/ui/PlaceholderSprite.h"
#include "framework/zuIconDatabase.h"

namespace zuGame::kit {
namespace {

// The placeholders of unknown names, made once each.
std::map<std::string, std::shared_ptr<engine::Sprite>>& Unknown() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> made;
    return made;
}
const bool kResetRegistered = engine::RegisterStaticReset([] { Unknown().clear(); });

constexpr int kUnknownSide = 64;

}  // namespace

std::shared_ptr<engine::Sprite> Icons::Get(const std::string& name) {
    if (auto sprite = zuSystem::zuIconDatabase::GetIcon(name)) return sprite;
    auto [it, added] = Unknown().try_emplace(name);
    if (added) {
        engine::Log::Warning("icon '", name, "' is not in the icon database; a placeholder is drawn");
        it->second = engine::PlaceholderSprite::Make(name, kUnknownSide, kUnknownSide,
                                                     engine::PlaceholderSprite::Glyph::Frame);
    }
    return it->second;
}

std::string Icons::Caption(const std::string& name) {
    std::vector<std::string> words;
    std::stringstream in(name);
    for (std::string word; std::getline(in, word, '_');)
        if (!word.empty()) words.push_back(word);
    // File-like prefixes and the size and variant suffixes say nothing to a player.
    if (!words.empty() && words.front() == "img") words.erase(words.begin());
    if (!words.empty() && words.front() == "icon") words.erase(words.begin());
    while (words.size() > 1 && words.back().size() == 1) words.pop_back();
    // The last two words tell icons of one kind apart ("command 001"); more do not fit under one.
    if (words.size() > 2) words.erase(words.begin(), words.end() - 2);
    std::string caption;
    for (const std::string& word : words) caption += (caption.empty() ? "" : " ") + word;
    return caption.empty() ? name : caption;
}

}  // namespace zuGame::kit
