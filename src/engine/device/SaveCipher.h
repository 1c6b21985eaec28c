#pragma once
// AES-128-CBC with PKCS#7 padding through OpenSSL's EVP interface, one whole message per call.
// Guarantees: the key and the IV are exactly 16 bytes each (Make refuses anything else); a failure
// (bad padding, a length that is not a whole number of blocks, an OpenSSL error) is reported as
// false with a message and leaves `out` empty; the key and the IV never appear in a message.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveCipher {
public:
    static constexpr std::size_t kKeySize = 16;
    static constexpr std::size_t kBlockSize = 16;

    // The cipher of the 16 bytes of each text; none, with `error` saying which is wrong, otherwise.
    static std::optional<SaveCipher> Make(std::string_view key, std::string_view iv, std::string& error);

    // The cipher text is a whole number of blocks, at least one.
    bool Encrypt(std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& out,
                 std::string& error) const;
    bool Decrypt(std::span<const std::uint8_t> cipher, std::vector<std::uint8_t>& out,
                 std::string& error) const;

private:
    SaveCipher() = default;
    std::array<std::uint8_t, kKeySize> m_key{};
    std::array<std::uint8_t, kBlockSize> m_iv{};
};

}  // namespace engine
