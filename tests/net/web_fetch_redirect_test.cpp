/*
 * Checks how WebFetch follows HTTP redirects between local servers: which status, method and
 * scheme changes it follows, what Referer and Cookie the next request carries, that caller header
 * lines stay within the first origin, that a redirect to a URL with user information fails, and
 * that a loop stops after ten redirects. One test PKI is built for the whole suite, and every
 * fetch names its CA file as its bundle. A fresh plain server and TLS server are built for each
 * test. Each case registers replies by path, calls WebFetch, then inspects what the servers
 * received.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/fetch_options.h"
#include "net/web_fetch.h"
#include "support/loopback_server.h"
#include "support/test_certificates.h"

namespace korvane::net {
namespace {

using korvane::test_support::LoopbackServer;
using korvane::test_support::MakeTestPki;
using korvane::test_support::ReceivedRequest;
using korvane::test_support::Redirect;
using korvane::test_support::Reply;
using korvane::test_support::TestPki;
using korvane::test_support::WritePemFile;

// A plain server on 127.0.0.1 and a TLS one named localhost; each case redirects from one to a
// URL of one of them.
class WebFetchRedirect : public ::testing::Test {
  protected:
    // Runs once before any test, so SetUp can build each TLS server from the shared server
    // credentials; the PKI is made for the name localhost, which is why TlsUrl always uses that
    // name.
    static void SetUpTestSuite() {
        pki_ = MakeTestPki("localhost");
        caFile_ = WritePemFile("korvane-net-redirect-ca.pem", pki_.caPem);
    }

    // An empty CA PEM means the suite setup failed, so every test stops here rather than failing
    // later on a TLS error.
    void SetUp() override {
        ASSERT_FALSE(pki_.caPem.empty());
        tls_ = std::make_unique<LoopbackServer>(&pki_.server);
        ASSERT_TRUE(plain_.Listening());
        ASSERT_TRUE(tls_->Listening());
    }

    std::string PlainUrl(std::string_view host, std::string_view target) const {
        return "http://" + std::string(host) + ":" + std::to_string(plain_.Port()) +
               std::string(target);
    }
    std::string TlsUrl(std::string_view target) const {
        return "https://localhost:" + std::to_string(tls_->Port()) + std::string(target);
    }

    static inline TestPki pki_;
    static inline std::string caFile_;
    LoopbackServer plain_;
    std::unique_ptr<LoopbackServer> tls_;
};

TEST_F(WebFetchRedirect, FollowedOnlyWhereNothingLeaksOrDowngrades) {
    enum From { kPlain, kTls };
    enum To { kSamePlain, kOtherHost, kTlsServer, kPlainFromTls };
    // Each case names where the first request goes, its method, the redirect status and where
    // Location points; landedLine is the verb expected in the request line at the landing path.
    struct Case {
        const char* name;
        From from;
        int method;
        int status;
        To to;
        const char* landedLine;  // nullptr: not followed, and the call fails
        bool fullReferer;        // the whole first URL, or its origin alone
    };
    // 301, 302 and 303 turn a POST into a GET without body, while 307 and 308 keep the POST and
    // its body; a change of host or a step up to https is followed with only the origin as Referer
    // and no cookie, but a POST that would keep its body on another origin is not followed, and
    // neither is any step down from https to http.
    const Case cases[] = {
        {"same origin 301 POST", kPlain, kMethodPost, 301, kSamePlain, "GET", true},
        {"same origin 302 POST", kPlain, kMethodPost, 302, kSamePlain, "GET", true},
        {"same origin 303 POST", kPlain, kMethodPost, 303, kSamePlain, "GET", true},
        {"same origin 307 POST", kPlain, kMethodPost, 307, kSamePlain, "POST", true},
        {"same origin 308 POST", kPlain, kMethodPost, 308, kSamePlain, "POST", true},
        {"http to https GET", kPlain, kMethodGet, 302, kTlsServer, "GET", false},
        {"http to https 307 POST", kPlain, kMethodPost, 307, kTlsServer, nullptr, false},
        {"https to http 302 GET", kTls, kMethodGet, 302, kPlainFromTls, nullptr, false},
        {"https to http 301 POST", kTls, kMethodPost, 301, kPlainFromTls, nullptr, false},
        {"https to http 308 POST", kTls, kMethodPost, 308, kPlainFromTls, nullptr, false},
        {"another host 302 GET", kPlain, kMethodGet, 302, kOtherHost, "GET", false},
        {"another host 303 POST", kPlain, kMethodPost, 303, kOtherHost, "GET", false},
        {"another host 307 POST", kPlain, kMethodPost, 307, kOtherHost, nullptr, false},
        {"another host 308 POST", kPlain, kMethodPost, 308, kOtherHost, nullptr, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The query lets the Referer check tell the whole URL from its origin; n gives every case
        // its own paths, so earlier replies and requests cannot match.
        const std::string from = "/from" + std::to_string(n) + "?secret=123456";
        const std::string landing = "/to" + std::to_string(n++);
        LoopbackServer& origin = c.from == kPlain ? plain_ : *tls_;
        LoopbackServer& target = (c.to == kTlsServer) ? *tls_ : plain_;
        const std::string location = c.to == kSamePlain   ? PlainUrl("127.0.0.1", landing)
                                     : c.to == kOtherHost ? PlainUrl("localhost", landing)
                                     : c.to == kTlsServer ? TlsUrl(landing)
                                                          : PlainUrl("127.0.0.1", landing);
        origin.Answer(from, Redirect(c.status, location));
        Reply landed;
        landed.body = "landed";
        target.Answer(landing, landed);

        const std::string firstUrl = c.from == kPlain ? PlainUrl("127.0.0.1", from) : TlsUrl(from);
        FetchOutcome outcome;
        FetchOptions options;
        // Without the test CA the https cases would fail on the certificate instead of on the
        // redirect rule under test.
        options.caBundle = caFile_;
        const ByteBuffer body =
            WebFetch(FetchRequest{.url = firstUrl,
                                  .method = c.method,
                                  .postText = c.method == kMethodPost ? "password=secret" : "",
                                  .cookies = "session=1",
                                  .options = options,
                                  .outcomeOut = &outcome});
        std::optional<ReceivedRequest> arrived;
        for (const ReceivedRequest& r : target.Received()) {
            // Matching the path with a trailing space keeps "/to1" from matching "/to10 ..." once
            // n passes ten.
            if (r.requestLine.find(landing + " ") != std::string::npos) {
                arrived = r;
            }
        }
        EXPECT_TRUE(outcome.requestSent);
        if (c.landedLine == nullptr) {
            EXPECT_FALSE(arrived.has_value());
            EXPECT_TRUE(body.empty());
            // A refused redirect does not count as a reply: the call gives no body and replied
            // stays false, though the first request was sent.
            EXPECT_FALSE(outcome.replied);
            continue;
        }
        ASSERT_TRUE(arrived.has_value());
        EXPECT_EQ(std::string(body.begin(), body.end()), "landed");
        EXPECT_EQ(arrived->requestLine, std::string(c.landedLine) + " " + landing + " HTTP/1.1");
        EXPECT_EQ(arrived->body, std::string(c.landedLine) == "POST" ? "password=secret" : "");
        const std::string firstOrigin = c.from == kPlain ? PlainUrl("127.0.0.1", "/") : TlsUrl("/");
        EXPECT_EQ(arrived->HeaderLine("Referer:"),
                  "Referer: " + (c.fullReferer ? firstUrl : firstOrigin));
        // The Cookie line goes along exactly in the rows that keep the full Referer, which are the
        // same-origin ones.
        EXPECT_EQ(arrived->HeaderLine("Cookie:"),
                  c.fullReferer ? std::optional<std::string>("Cookie: session=1") : std::nullopt);
    }
}

// The caller's own header lines go along within the origin only, and a redirect to a URL that
// cannot be requested fails the call instead of giving the redirect as the answer.
TEST_F(WebFetchRedirect, CallerCredentialsStayWithinTheOriginAndBadTargetsFail) {
    Reply landed;
    landed.body = "landed";
    plain_.Answer("/landing", landed);
    struct Case {
        const char* name;
        std::string location;
        bool credentials;
        bool lands;
    };
    const Case cases[] = {
        {"same origin", PlainUrl("127.0.0.1", "/landing"), true, true},
        {"another host", PlainUrl("localhost", "/landing"), false, true},
        {"user information", "http://user@127.0.0.1:" + std::to_string(plain_.Port()) + "/landing",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registering /moved again replaces the previous case's redirect, so one path serves all
        // three cases.
        plain_.Answer("/moved", Redirect(302, c.location));
        const std::size_t before = plain_.Received().size();
        std::string headersOut = "untouched";
        // The caller's lines are split at a lone LF and at a lone CR, as the separate
        // Authorization and Cookie checks below show.
        const ByteBuffer body =
            WebFetch(FetchRequest{.url = PlainUrl("127.0.0.1", "/moved"),
                                  .headers = "X-Kept: 1\nAuthorization: Bearer t\rCookie: s=1",
                                  .headersOut = &headersOut});
        const std::vector<ReceivedRequest> received = plain_.Received();
        if (!c.lands) {
            EXPECT_TRUE(body.empty());
            // A failed call overwrites headersOut with 5000 spaces rather than leaving
            // "untouched", and only the first request reaches the server.
            EXPECT_EQ(headersOut, std::string(5000, ' '));
            EXPECT_EQ(received.size(), before + 1);
            continue;
        }
        ASSERT_EQ(received.size(), before + 2);
        EXPECT_EQ(std::string(body.begin(), body.end()), "landed");
        const ReceivedRequest& last = received.back();
        EXPECT_EQ(last.HeaderLine("X-Kept:"), "X-Kept: 1");
        // Authorization and Cookie from the caller go to the same origin only, while X-Kept goes
        // to both.
        EXPECT_EQ(last.HeaderLine("Authorization:").has_value(), c.credentials);
        EXPECT_EQ(last.HeaderLine("Cookie:").has_value(), c.credentials);
    }
}

TEST_F(WebFetchRedirect, EndlessRedirectsFail) {
    // The relative Location resolves back to /loop, so every reply redirects again.
    plain_.Answer("/loop", Redirect(302, "/loop"));
    FetchOutcome outcome;
    const ByteBuffer body =
        WebFetch(FetchRequest{.url = PlainUrl("127.0.0.1", "/loop"), .outcomeOut = &outcome});
    EXPECT_TRUE(body.empty());
    // After the limit the call ends with no body and replied false.
    EXPECT_FALSE(outcome.replied);
    EXPECT_EQ(plain_.Received().size(), 11u);  // the request and ten redirects
}

}  // namespace
}  // namespace korvane::net
