/*
 * Checks that IsPlainMailAddress accepts only a bare local@domain with one at sign and text on
 * both sides. It refuses angle brackets, lists, quotes, comments, address literals, backslashes,
 * semicolons, colons, trailing parameters, spaces, CR LF, tab, DEL and the two escaped multibyte
 * sequences, while apostrophes and other non-ASCII text pass.
 */
#include "platform/mail_address.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

TEST(MailAddress, OnlyPlainAddressesPass) {
    struct Case {
        const char* address;
        bool plain;
    };
    const Case cases[] = {
        {"a@b", true},
        {"first.last+tag@example.test", true},
        {"用户@例子.中国", true},
        {"", false},
        {"no-at-sign", false},
        {"@example.test", false},
        {"someone@", false},
        {"a@b@c", false},
        {"x@y> NOTIFY=SUCCESS ORCPT=rfc822;z@w", false},
        {"<a@b>", false},
        {"a@b,c@d", false},
        {"\"a b\"@c", false},
        {"o'brien@example.test", true},
        {"a b@c", false},
        {"a@b (comment)", false},
        {"a@[127.0.0.1]", false},
        {"a\\@b@c", false},
        {"a;b@c", false},
        {"a:b@c", false},
        {"a@b\r\nRCPT TO:<c@d>", false},
        {"a@b\tc", false},
        {"a@b\x7f", false},
        {"a\xC2\xA0"
         "b@c",
         false},
        {"a\xE3\x80\x80"
         "b@c",
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainMailAddress(c.address), c.plain) << c.address;
    }
}

}  // namespace
}  // namespace korvane::platform
