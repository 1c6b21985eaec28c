#pragma once
// The addresses of the web forms the options and review screens open in the browser: a form's
// address (a setting) followed by its query, whose placeholders {0}..{3} take the prefilled values.
// Every value is percent-encoded whole (a device model with "&" or "#" stays one value), and the
// address itself is brought to its escaped form (spaces and non-ASCII characters encoded, its own
// reserved characters kept). An empty address, or one without a scheme, gives no address: such a
// form is not set up and nothing is opened.
#include <string>
#include <string_view>
#include <vector>

namespace zuGame {

class WebFormAddress {
public:
    WebFormAddress() = delete;

    // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string PercentEncode(std::string_view value);
    // The address with every byte a URI may not hold as such encoded; "%" and the reserved
    // characters are kept.
    static std::string Escaped(std::string_view address);
    // The whole address; empty (logged) when the form's address is empty or not absolute.
    static std::string Format(std::string_view address, std::string_view query,
                              const std::vector<std::string>& values);
    // Format, then the browser; false when there is no address or the browser cannot be started.
    static bool Open(std::string_view address, std::string_view query,
                     const std::vector<std::string>& values);
};

}  // namespace zuGame
