/*
 * Checks Md5Hex against known 32-character lowercase hex digests: short and repeated text, a zero
 * byte, a three-byte multibyte sequence, and lengths around the 64-byte block edge.
 */
#include "platform/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::platform {
namespace {

// Concatenates the piece the given number of times; Repeated("1234567890", 8) gives 80 characters,
// more than one block.
std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(Md5Hex, Rfc1321TestSuite) {
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5Hex(c.input), c.digest) << c.input;
    }
}

TEST(Md5Hex, HashesEveryByteIncludingZeroAndHighBytes) {
    // The explicit length keeps the zero byte; built from the pointer alone the string would be
    // empty and hash like the first suite case.
    EXPECT_EQ(Md5Hex(std::string("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
    EXPECT_EQ(Md5Hex("\xE4\xB8\xAD"), "aed1dfbc31703955e64806b799b67645");
}

// The length field must fit after the padding byte in the last block, or take a block of its own.
TEST(Md5Hex, LengthsAroundTheBlockEdge) {
    // 55 bytes plus the padding byte plus the 8-byte length fill 64 exactly, so 56 is the first
    // length that needs two blocks; 64 and 65 check a full data block followed by padding.
    const struct {
        int length;
        const char* digest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5Hex(std::string(static_cast<std::size_t>(c.length), 'a')), c.digest)
            << c.length;
    }
}

}  // namespace
}  // namespace korvane::platform
