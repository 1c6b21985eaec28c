/*
 * Checks the save cipher against a known AES-128-CBC result, then its refusals. Make takes the key
 * and IV and gives a cipher or an error, and Encrypt and Decrypt fill an output buffer the caller
 * passes in. The tests reuse these buffers between calls, so they also show that old content is
 * replaced on success and cleared on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/SaveCipher.h"

namespace {
using engine::SaveCipher;
using Bytes = std::vector<std::uint8_t>;

// Make takes the key and IV as strings. Building from iterators keeps the IV's leading 0x00, where
// a C string would end at once.
std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The AES-128-CBC example of NIST SP 800-38A (F.2.1): a whole block gains a block of padding.
TEST(SaveCipherTest, MatchesTheStandardVectorAndRoundTrips) {
    const Bytes key{0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                    0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    const Bytes iv{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                   0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
    const Bytes plain{0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                      0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    const Bytes expected{0x76, 0x49, 0xab, 0xac, 0x81, 0x19, 0xb2, 0x46,
                         0xce, 0xe9, 0x8e, 0x9b, 0x12, 0xe9, 0x19, 0x7d};
    std::string error;
    const auto cipher = SaveCipher::Make(Text(key), Text(iv), error);
    ASSERT_TRUE(cipher) << error;

    Bytes sealed;
    ASSERT_TRUE(cipher->Encrypt(plain, sealed, error)) << error;
    ASSERT_EQ(sealed.size(), 32u);
    // Only the first block can be compared: the second encrypts the padding, which the standard's
    // example does not have.
    EXPECT_EQ(Bytes(sealed.begin(), sealed.begin() + 16), expected);
    Bytes opened;
    ASSERT_TRUE(cipher->Decrypt(sealed, opened, error)) << error;
    EXPECT_EQ(opened, plain);

    // An empty message is one block of padding.
    ASSERT_TRUE(cipher->Encrypt({}, sealed, error));
    // `sealed` held 32 bytes from the call before, so 16 also shows that Encrypt replaces the
    // output and does not append to it.
    EXPECT_EQ(sealed.size(), 16u);
    ASSERT_TRUE(cipher->Decrypt(sealed, opened, error));
    EXPECT_TRUE(opened.empty());
}

TEST(SaveCipherTest, RefusesKeysOfAnotherLengthWithoutShowingThem) {
    std::string error;
    // The IV here is good and only the key is short; the call below turns this round with an IV of
    // 17 bytes, so each message must blame the right one.
    EXPECT_FALSE(SaveCipher::Make("short-secret", "0123456789abcdef", error));
    EXPECT_NE(error.find("the key must be exactly 16 bytes"), std::string::npos) << error;
    EXPECT_EQ(error.find("short-secret"), std::string::npos);
    EXPECT_FALSE(SaveCipher::Make("0123456789abcdef", "0123456789abcdef0", error));
    EXPECT_NE(error.find("the IV"), std::string::npos) << error;
}

TEST(SaveCipherTest, ReportsBrokenCipherTextAndLeavesNothing) {
    std::string error;
    const auto cipher = SaveCipher::Make("0123456789abcdef", "fedcba9876543210", error);
    ASSERT_TRUE(cipher);
    Bytes sealed;
    // 20 bytes take 12 of padding to fill two blocks, so `sealed` has 32 bytes and its plain text
    // ends in twelve bytes of value 12.
    ASSERT_TRUE(cipher->Encrypt(Bytes(20, 1), sealed, error));
    // Starts with a byte in it, so that finding it empty after the failure shows that Decrypt
    // cleared it.
    Bytes opened{9};
    // A length off the block size never decrypts.
    EXPECT_FALSE(cipher->Decrypt(Bytes(sealed.begin(), sealed.end() - 1), opened, error));
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(error.find("31 bytes"), std::string::npos) << error;
    // Zero is a multiple of the block size but still no valid length, since even an empty message
    // is sealed as one block.
    EXPECT_FALSE(cipher->Decrypt({}, opened, error));
    Bytes badPad = sealed;
    // In CBC a changed bit in one cipher block flips the same bit in the next block's plain text.
    // Of 32 bytes, index 15 is the last of the first block and so acts on the last pad byte: 0x0c
    // ^ 0x0c = 0, and a pad length must be 1 to 16.
    badPad[badPad.size() - 17] ^= 0x0c;  // the pad of 12 becomes 0
    EXPECT_FALSE(cipher->Decrypt(badPad, opened, error));
    EXPECT_NE(error.find("padding"), std::string::npos) << error;
    EXPECT_TRUE(opened.empty());
}

}  // namespace
