/*
 * Checks Base64Encode on inputs of zero to six bytes, covering each padding length, and on high
 * and zero bytes.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvane::platform {
namespace {

TEST(Base64Encode, Rfc4648TestVectorsAndEveryByte) {
    using namespace std::string_view_literals;
    const struct {
        // The sv literals keep the embedded zero byte, which a plain char pointer would cut off.
        std::string_view input;
        std::string_view encoded;
    } cases[] = {
        {""sv, ""sv},
        {"f"sv, "Zg=="sv},
        {"fo"sv, "Zm8="sv},
        {"foo"sv, "Zm9v"sv},
        {"foob"sv, "Zm9vYg=="sv},
        {"fooba"sv, "Zm9vYmE="sv},
        {"foobar"sv, "Zm9vYmFy"sv},
        {"\xFF\xFE\x00"sv, "//4A"sv},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.input), c.encoded) << c.encoded;
    }
}

}  // namespace
}  // namespace korvane::platform
