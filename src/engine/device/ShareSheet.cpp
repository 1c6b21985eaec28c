/*
 * Keeps a share as two files in the data folder. Share reads the picture into memory, opens the
 * folder, then writes the picture and after it the text, and stops at the first step that fails.
 */
#include "engine/device/ShareSheet.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"

namespace engine {
namespace {
// Far above any screen picture; a larger file is not one the game wrote.
constexpr std::size_t kMaxImageBytes = 64u << 20;
}  // namespace

bool ShareSheet::Share(const std::string& text, const std::string& link, const std::string& imagePath) {
    std::vector<std::uint8_t> image;
    std::string error;
    // Read before anything is written, so an unreadable picture leaves the earlier share as it
    // was.
    ENGINE_FAIL_RETURN(!AtomicFile::ReadAll(imagePath, kMaxImageBytes, image, error), false,
                       "share: the picture cannot be read: ", error);
    const auto folder = DataFolder::Open(error);
    ENGINE_FAIL_RETURN(!folder, false, "share: no data folder to keep the share in: ", error);
    ENGINE_FAIL_RETURN(!AtomicFile::Write(*folder, kImageName, image, error), false, "share: ", error);
    std::string words = text + "\n";
    if (!link.empty()) words += link + "\n";
    const std::vector<std::uint8_t> bytes(words.begin(), words.end());
    // Written last: if this fails, the new picture is already in place.
    ENGINE_FAIL_RETURN(!AtomicFile::Write(*folder, kTextName, bytes, error), false, "share: ", error);
    Log::Info("shared \"", text, "\" with ", imagePath, " (kept in ", folder->path(), ")");
    return true;
}

}  // namespace engine
