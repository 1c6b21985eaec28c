/*
 * Turns a whole message into cipher text and back with the key and IV held by the object. Make
 * copies both in once their lengths are right, then Encrypt and Decrypt pass them to Run, which
 * does the EVP work for either direction. Each call sets up its own context, so no cipher state
 * passes from one message to the next.
 */
#include "engine/device/SaveCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::string OpenSslReason(const char* what) {
    // The oldest queued error is reported and the rest are dropped, so that a later failure does
    // not pick up a stale reason.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + " (" + text + ")";
}

// One pass of EVP over the whole message; `encrypt` picks the direction.
bool Run(bool encrypt, const std::uint8_t* key, const std::uint8_t* iv, std::span<const std::uint8_t> in,
         std::vector<std::uint8_t>& out, std::string& error) {
    // Cleared before anything can fail, so a failure leaves it empty; `in` must therefore not view
    // the bytes of `out`.
    out.clear();
    // EVP counts in int: the margin of one block keeps both the input length and the padded total
    // within its range.
    if (in.size() > static_cast<std::size_t>(INT_MAX) - SaveCipher::kBlockSize) {
        error = "message too long to encrypt";
        return false;
    }
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        error = OpenSslReason("cannot set up AES-128-CBC");
        return false;
    }
    // Padding adds 1 to 16 bytes, so 20 bytes become 32 and 16 bytes become 32 too; one spare
    // block is enough.
    std::vector<std::uint8_t> buffer(in.size() + SaveCipher::kBlockSize);
    int written = 0;
    int last = 0;
    // Final continues where Update stopped. Encrypting 20 bytes gives 16 and then 16; decrypting
    // those 32 gives 16 and then 4, once the padding is checked.
    if (EVP_CipherUpdate(ctx.get(), buffer.data(), &written, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), buffer.data() + written, &last) != 1) {
        error = OpenSslReason(encrypt ? "encryption failed" : "wrong cipher text or padding");
        return false;
    }
    buffer.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    out = std::move(buffer);
    return true;
}

}  // namespace

std::optional<SaveCipher> SaveCipher::Make(std::string_view key, std::string_view iv, std::string& error) {
    if (key.size() != kKeySize || iv.size() != kBlockSize) {
        error = std::string(key.size() != kKeySize ? "the key" : "the IV") + " must be exactly 16 bytes";
        return std::nullopt;
    }
    SaveCipher cipher;
    std::memcpy(cipher.m_key.data(), key.data(), kKeySize);
    std::memcpy(cipher.m_iv.data(), iv.data(), kBlockSize);
    return cipher;
}

bool SaveCipher::Encrypt(std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& out,
                         std::string& error) const {
    return Run(true, m_key.data(), m_iv.data(), plain, out, error);
}

bool SaveCipher::Decrypt(std::span<const std::uint8_t> cipher, std::vector<std::uint8_t>& out,
                         std::string& error) const {
    // Checked here so that the message says what is wrong rather than OpenSSL's generic reason.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        out.clear();
        error = "cipher text of " + std::to_string(cipher.size()) +
                " bytes is not a whole number of 16-byte blocks";
        return false;
    }
    return Run(false, m_key.data(), m_iv.data(), cipher, out, error);
}

}  // namespace engine
