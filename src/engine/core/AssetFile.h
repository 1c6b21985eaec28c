#pragma once
// Opening the files the program reads its content (and its input scripts) from. A FIFO would
// block the start for good, a device (a link to /dev/zero) or a huge file would fill memory: a file
// is opened without blocking, and read only when it is a regular file within its kind's size;
// anything else is refused with the reason, and the caller treats it as a missing file.
#include <SDL.h>

#include <cstddef>
#include <string>

namespace engine {

enum class AssetKind { Table, Text, Skeleton, Effects, Settings, Icon, Sound, Font, Script };

// The most bytes a file of the kind may hold.
std::size_t AssetSizeLimit(AssetKind kind);

// Every byte of the file at `path` into `text`; false with the reason in `error` (without the path)
// when it cannot be opened or read, is not a regular file or holds more than its kind's limit.
bool ReadAssetFile(const std::string& path, AssetKind kind, std::string& text, std::string& error);

// The file as an SDL stream that closes it, for the libraries that read files themselves; none, with
// the reason in `error`, as for ReadAssetFile.
SDL_RWops* OpenAssetStream(const std::string& path, AssetKind kind, std::string& error);

}  // namespace engine
