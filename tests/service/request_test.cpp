/*
 * Checks the request layer against local servers that record each raw request and answer with a
 * fixed response. The tests cover the form escaping of values, the method, path and body the
 * client posts, how reply bodies are cut and decoded, and the empty text when nothing answers.
 * Split and Unescape undo on the test side what the client did to the cipher, so the recorded text
 * can be fed back to AuthcodeDecode and compared with what was sent. CannedService encodes its
 * reply with the same key the client uses, while CannedHttpServer sends its bytes as given.
 */
#include "service/request.h"

#include <gtest/gtest.h>

#include <string>

#include "service/authcode.h"
#include "service/service_client.h"
#include "support/canned_http_server.h"
#include "support/loopback_listener.h"
#include "text/code_page.h"

namespace korvane::service {
namespace {

using korvane::test_support::CannedHttpServer;
using korvane::test_support::CannedService;
using korvane::test_support::ClosedLoopbackPort;
using korvane::test_support::HttpResponse;
using korvane::test_support::LoopbackBaseUrl;

constexpr std::string_view kKey = "Tq3Hc8WmZr5Bx1NvKe7Lp2YdFs9Gu4JoAi6RwEb0";

// Only +, & and / change; "=", space, "?" and an existing "%2B" pass through as they are.
TEST(EscapeFormValue, OnlyPlusAmpersandAndSlash) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"", ""},
        {"ab09AZ", "ab09AZ"},
        {"a+b&c/d", "a%2Bb%26c%2Fd"},
        {"++//&&", "%2B%2B%2F%2F%26%26"},
        {"%2B= ?", "%2B= ?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeFormValue(c.in), c.out) << c.in;
    }
}

// What the service received: the raw request split at the end of its header block.
struct Received {
    std::string head;
    std::string body;
};

Received Split(const std::string& request) {
    const std::size_t end = request.find("\r\n\r\n");
    // end + 4 skips the four bytes of the blank line that ends the header block.
    return {request.substr(0, end), request.substr(end + 4)};
}

std::string Unescape(std::string text) {
    for (const auto& [from, to] : {std::pair{"%2B", "+"}, {"%26", "&"}, {"%2F", "/"}}) {
        // Each search starts again from the front; a replacement is a single character and can
        // never form a new escape.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
            text.replace(at, 3, to);
        }
    }
    return text;
}

class RequestTest : public ::testing::Test {
  protected:
    ServiceClient ClientOf(const std::string& baseUrl) {
        ServiceClient client;
        // Every client here uses id "1" and kKey, matching the prefix and key that the checks
        // below expect.
        client.Init("1", baseUrl, kKey);
        return client;
    }
};

TEST_F(RequestTest, PostsIdThenEscapedCipherToTheEndpoint) {
    const std::string reply = R"({"code":200,"data":{"notice":"hi"}})";
    CannedService server(reply, kKey);
    // Long enough that the cipher text is all but certain to hold "+" and "/".
    const std::string payload(1500, 'x');

    ServiceClient client = ClientOf(server.BaseUrl());
    // GetInfo goes first, so requests[0] is the notice request and requests[1] the login.
    EXPECT_EQ(client.GetInfo().text, reply);
    EXPECT_EQ(client.Request("User/login", payload).text, reply);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const Received notice = Split(requests[0]);
    EXPECT_EQ(notice.head.substr(0, notice.head.find("\r\n")),
              "POST /index.php/api/Software/getInfo HTTP/1.1");
    // "id=1&data=" is ten characters, so the rest of the body is the escaped cipher.
    ASSERT_EQ(notice.body.substr(0, 10), "id=1&data=");
    // The notice request sends the text "1" as its payload.
    EXPECT_EQ(AuthcodeDecode(Unescape(notice.body.substr(10)), kKey), "1");

    const Received login = Split(requests[1]);
    EXPECT_EQ(login.head.substr(0, login.head.find("\r\n")),
              "POST /index.php/api/User/login HTTP/1.1");
    ASSERT_EQ(login.body.substr(0, 10), "id=1&data=");
    const std::string escaped = login.body.substr(10);
    // EscapeFormValue leaves "=" alone, so finding none here also shows the cipher carried no "=".
    EXPECT_EQ(escaped.find_first_of("+/&="), std::string::npos);
    EXPECT_NE(escaped.find("%2B"), std::string::npos);
    EXPECT_NE(escaped.find("%2F"), std::string::npos);
    EXPECT_EQ(AuthcodeDecode(Unescape(escaped), kKey), payload);
}

TEST_F(RequestTest, ChinesePayloadRoundTripsThroughUtf8) {
    const std::string payload = text::Utf8ToLocal(R"({"username":"张三","password":"密码"})");
    CannedHttpServer server(HttpResponse("HTTP/1.1 200 OK", "x"));
    ClientOf(server.BaseUrl()).Request("User/login", payload);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string cipher = Unescape(Split(requests[0]).body.substr(10));
    // The decoder turns the UTF-8 it finds back into client text.
    EXPECT_EQ(AuthcodeDecode(cipher, kKey), payload);
    // (4k + 2) / 3 is the unpadded Base64 length of k bytes, with k taken from the UTF-8 size
    // rather than the local bytes. This payload is 41 UTF-8 bytes, so k = 67, (268 + 2) / 3 = 90,
    // and the expected size is 94.
    EXPECT_EQ(cipher.size(), 4 + (4 * (26 + text::LocalToUtf8(payload).size()) + 2) / 3);
}

TEST_F(RequestTest, ReplyBodies) {
    const std::string reply = R"({"code":608,"data":{"token":"abc"}})";
    const std::string cipher = AuthcodeEncode(reply, kKey);
    // A zero byte ends the body, so junk after it is ignored and a leading one leaves nothing. The
    // status line is never consulted, and a page that does not decode under kKey gives the empty
    // text.
    const struct {
        const char* what;
        std::string response;
        std::string expected;
    } cases[] = {
        {"plain", HttpResponse("HTTP/1.1 200 OK", cipher), reply},
        {"line break after the cipher", HttpResponse("HTTP/1.1 200 OK", cipher + "\r\n"), reply},
        {"cut at the first zero byte",
         HttpResponse("HTTP/1.1 200 OK", cipher + std::string("\0junk+/", 7)), reply},
        {"read whatever the status", HttpResponse("HTTP/1.1 500 Internal Server Error", cipher),
         reply},
        {"error page",
         HttpResponse("HTTP/1.1 502 Bad Gateway", "<html><body><h1>502</h1></body></html>"), ""},
        {"empty body", HttpResponse("HTTP/1.1 404 Not Found", ""), ""},
        {"another key",
         HttpResponse("HTTP/1.1 200 OK",
                      AuthcodeEncode(reply, "0123456789abcdefghij0123456789ABCDEFGHIJ")),
         ""},
        {"zero byte first", HttpResponse("HTTP/1.1 200 OK", std::string("\0", 1) + cipher), ""},
    };
    for (const auto& c : cases) {
        // A fresh server per case, so each Login reads only that case's response.
        CannedHttpServer server(c.response);
        EXPECT_EQ(ClientOf(server.BaseUrl()).Login("u", "p").text, c.expected) << c.what;
    }
}

TEST_F(RequestTest, UnreachableServiceGivesTheEmptyText) {
    // Nothing listens on the closed port, so both calls fail to connect and give the empty text.
    ServiceClient client = ClientOf(LoopbackBaseUrl(ClosedLoopbackPort()));
    EXPECT_EQ(client.GetInfo().text, "");
    EXPECT_EQ(client.Login("u", "p").text, "");
}

}  // namespace
}  // namespace korvane::service
