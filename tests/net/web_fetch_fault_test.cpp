/*
 * Checks that WebFetch treats a reply cut off inside its body or a chunk, or one that is not HTTP,
 * as a failure for both GET and POST: empty body, a header output of 5000 spaces and an empty
 * cookie output.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/web_fetch.h"
#include "support/loopback_server.h"

namespace korvane::net {
namespace {

using korvane::test_support::LoopbackServer;
using korvane::test_support::Reply;

// A server that goes away in the middle of its reply, or never speaks HTTP, has not answered:
// whatever arrived before is dropped, so a caller cannot take half a reply for a whole one.
TEST(WebFetchFaults, CutOrForeignRepliesFail) {
    struct Case {
        const char* name;
        Reply reply;
    };
    // Builds a reply whose hand-written headers promise more body than is sent, with the
    // connection closed after it.
    auto cut = [](std::vector<std::string> headers, std::string partBody) {
        Reply r;
        r.contentLength = false;
        r.headers = std::move(headers);
        r.body = std::move(partBody);
        r.closeAfter = true;
        return r;
    };
    Reply foreign;
    // A status line that is not HTTP's, then 11 raw bytes; the explicit length keeps the leading
    // NUL in the string.
    foreign.statusLine = "\x16\x03\x01 no web server here";
    foreign.contentLength = false;
    foreign.body = std::string("\0\xff\xfe garbage", 11);
    foreign.closeAfter = true;
    // The Set-Cookie headers show that cookies from a reply that never finished are not reported.
    const Case cases[] = {
        {"cut inside the announced body",
         cut({"Content-Length: 1000", "Set-Cookie: a=1; path=/"}, std::string(300, 'b'))},
        {"cut inside a chunk",
         cut({"Transfer-Encoding: chunked", "Set-Cookie: a=1"}, "100\r\n" + std::string(50, 'b'))},
        {"cut before the last chunk", cut({"Transfer-Encoding: chunked"}, "5\r\nhello\r\n")},
        {"not HTTP", foreign},
    };

    LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = "/fault/" + std::to_string(&c - cases);
        server.Answer(target, c.reply);
        // Each case is fetched with both methods, and POST sends id=1 as its text.
        for (const int method : {kMethodGet, kMethodPost}) {
            std::string cookiesOut = "stale";
            std::string headersOut = "stale";
            const ByteBuffer body = WebFetch(server.Url(target), method, "id=1", std::nullopt,
                                             &cookiesOut, {}, &headersOut);
            EXPECT_TRUE(body.empty()) << method;
            EXPECT_EQ(headersOut, std::string(5000, ' ')) << method;
            EXPECT_EQ(cookiesOut, "") << method;
        }
    }
}

}  // namespace
}  // namespace korvane::net
