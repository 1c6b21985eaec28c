#pragma once
// The device's share sheet. The desktop has none: what a player shares is kept in the data folder
// instead, the picture as "shared.jpg" and the text (then the link, when there is one) as
// "shared.txt", each replaced whole, and the share is logged.
#include <string>

namespace engine {

class ShareSheet {
public:
    static constexpr const char* kImageName = "shared.jpg";
    static constexpr const char* kTextName = "shared.txt";

    ShareSheet() = delete;

    // False (logged) when the picture cannot be read or what is shared cannot be kept.
    static bool Share(const std::string& text, const std::string& link, const std::string& imagePath);
};

}  // namespace engine
