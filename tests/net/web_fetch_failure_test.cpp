/*
 * Tests how WebFetch fails: stalls, timeouts and body caps against a local LoopbackServer, an
 * unreachable port, URLs it rejects, and TLS servers whose certificate is not trusted for the
 * host. A failure after the call was set up leaves an empty body, a header output of 5000 spaces
 * and an empty cookie output, as ExpectSendFailure checks. A rejected URL leaves both outputs as
 * the caller set them. The TLS fixture builds two test PKIs once per suite and a new TLS
 * LoopbackServer for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/fetch_options.h"
#include "net/web_fetch.h"
#include "support/loopback_listener.h"
#include "support/loopback_server.h"
#include "support/test_certificates.h"

namespace korvane::net {
namespace {

using korvane::test_support::ClosedLoopbackPort;
using korvane::test_support::LoopbackBaseUrl;
using korvane::test_support::LoopbackServer;
using korvane::test_support::MakeTestPki;
using korvane::test_support::ReceivedRequest;
using korvane::test_support::Reply;
using korvane::test_support::TestPki;
using korvane::test_support::WritePemFile;

// 16 << 20 is 16,777,216 bytes, 16 MiB: the largest body the cases below expect a default
// FetchOptions to let through.
constexpr std::size_t kProductionCap = std::size_t{16} << 20;

// What a call that failed after it was set up leaves: no body, the untouched header buffer of
// 5000 spaces and no cookies.
void ExpectSendFailure(const ByteBuffer& body, const std::string& headersOut,
                       const std::string& cookiesOut) {
    EXPECT_TRUE(body.empty());
    EXPECT_EQ(headersOut, std::string(5000, ' '));
    EXPECT_EQ(cookiesOut, "");
}

// Short limits, above all a 1 s stall, so that failing cases end within seconds; the body cap is
// left at its default.
FetchOptions Quick() {
    FetchOptions options;
    options.connectTimeout = std::chrono::seconds(5);
    options.stallTimeout = std::chrono::seconds(1);
    options.totalTimeout = std::chrono::seconds(30);
    return options;
}

TEST(WebFetchBounds, FailOrPassAtTheLimits) {
    struct Case {
        const char* name;
        Reply reply;
        FetchOptions options;
        bool passes;
        std::size_t bodySize;
    };
    FetchOptions smallCap = Quick();
    smallCap.maxBodyBytes = 64 * 1024;
    FetchOptions shortTotal = Quick();
    shortTotal.totalTimeout = std::chrono::seconds(2);
    FetchOptions production;
    std::vector<Case> cases;
    {
        Reply r;
        r.silent = true;
        // A reply that never comes is ended by the 1 s stall limit.
        cases.push_back({"stalled before the reply", r, Quick(), false, 0});
    }
    {
        Reply r;
        r.headers = {"Content-Length: 100"};
        r.contentLength = false;
        r.body = "0";
        r.holdOpen = true;
        // Content-Length is written by hand as 100 while only one byte is sent and the connection
        // stays open, so the read stalls inside the body.
        cases.push_back({"stalled inside the body", r, Quick(), false, 0});
    }
    {
        Reply r;
        r.contentLength = false;
        r.body = "";
        r.extraBytes = 100000;
        // Bytes keep arriving every 100 ms, under the 1 s stall limit, so only the 2 s whole-call
        // limit can end this case.
        r.extraPace = std::chrono::milliseconds(100);
        cases.push_back({"trickling past the whole-call limit", r, shortTotal, false, 0});
    }
    {
        Reply r;
        // 64 KiB is 65,536 bytes; a body of exactly that size passes whole.
        r.body = std::string(smallCap.maxBodyBytes, 'b');
        cases.push_back({"body exactly at the cap", r, smallCap, true, smallCap.maxBodyBytes});
    }
    {
        Reply r;
        // A declared length of 65,537 bytes, one past the cap, fails.
        r.headers = {"Content-Length: " + std::to_string(smallCap.maxBodyBytes + 1)};
        r.contentLength = false;
        r.body = "";
        r.extraBytes = smallCap.maxBodyBytes + 1;
        cases.push_back({"declared length over the cap", r, smallCap, false, 0});
    }
    {
        Reply r;
        r.contentLength = false;
        r.body = "";
        r.extraBytes = smallCap.maxBodyBytes + 1;
        // The same 65,537 bytes also fail when no length is announced.
        cases.push_back({"unannounced body over the cap", r, smallCap, false, 0});
    }
    {
        Reply r;
        r.body = std::string(kProductionCap, 'b');
        cases.push_back({"16 MiB passes by default", r, production, true, kProductionCap});
    }
    {
        Reply r;
        r.contentLength = false;
        r.body = "";
        // One byte past the 16 MiB default, with no length announced, fails.
        r.extraBytes = kProductionCap + 1;
        cases.push_back({"past 16 MiB fails by default", r, production, false, 0});
    }

    LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case answers on its own path, "/bound/0" to "/bound/7", taken from its index in
        // cases.
        const std::string target = "/bound/" + std::to_string(&c - cases.data());
        server.Answer(target, c.reply);
        // Outputs start as "stale", so the checks show that WebFetch overwrote them.
        std::string cookiesOut = "stale";
        std::string headersOut = "stale";
        const ByteBuffer body = WebFetch(FetchRequest{.url = server.Url(target),
                                                      .cookies = "",
                                                      .cookiesOut = &cookiesOut,
                                                      .headersOut = &headersOut,
                                                      .options = c.options});
        if (c.passes) {
            EXPECT_EQ(body.size(), c.bodySize);
            EXPECT_TRUE(headersOut.starts_with("HTTP/1.1 200 OK"));
        } else {
            ExpectSendFailure(body, headersOut, cookiesOut);
        }
    }
}

TEST(WebFetchFailures, UnreachableServer) {
    std::string cookiesOut = "stale";
    std::string headersOut = "stale";
    // A failure at connection time counts as a send failure, so the outputs are reset, unlike with
    // the rejected URLs below.
    const std::string url = LoopbackBaseUrl(ClosedLoopbackPort());
    const ByteBuffer body =
        WebFetch(url, kMethodPost, "id=1", std::nullopt, &cookiesOut, {}, &headersOut);
    ExpectSendFailure(body, headersOut, cookiesOut);
}

TEST(WebFetchFailures, UnusableUrlLeavesOutputsAlone) {
    // A space in the host, an empty host, port 99999 beyond 65535, user info, and CR LF in the
    // path: each is refused before anything is set up, so both outputs keep "untouched".
    const char* const urls[] = {
        "http://exa mple.test/",
        "http://:80/",
        "http://127.0.0.1:99999/",
        "http://user@127.0.0.1/",
        "http://127.0.0.1/a\r\nX-Injected: 1",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        std::string cookiesOut = "untouched";
        std::string headersOut = "untouched";
        const ByteBuffer body =
            WebFetch(url, kMethodGet, {}, std::nullopt, &cookiesOut, {}, &headersOut);
        EXPECT_TRUE(body.empty());
        EXPECT_EQ(headersOut, "untouched");
        EXPECT_EQ(cookiesOut, "untouched");
    }
}

class WebFetchTls : public ::testing::Test {
  protected:
    // Both PKIs are issued for localhost, so only their CA tells them apart; the CA files are
    // written once for the whole suite, into static members every test shares.
    static void SetUpTestSuite() {
        pki_ = MakeTestPki("localhost");
        other_ = MakeTestPki("localhost");
        caFile_ = WritePemFile("korvane-net-test-ca.pem", pki_.caPem);
        otherCaFile_ = WritePemFile("korvane-net-other-ca.pem", other_.caPem);
    }

    void SetUp() override {
        ASSERT_FALSE(pki_.caPem.empty());
        ASSERT_FALSE(other_.caPem.empty());
        // Each test gets a new TLS server holding pki_'s server certificate, so Received shows
        // only that test's requests.
        server_ = std::make_unique<LoopbackServer>(&pki_.server);
        ASSERT_TRUE(server_->Listening());
    }

    static FetchOptions Trusting(const std::string& caFile) {
        FetchOptions options = Quick();
        options.caBundle = caFile;
        return options;
    }

    std::string Port() const { return std::to_string(server_->Port()); }

    static inline TestPki pki_;
    static inline TestPki other_;
    static inline std::string caFile_;
    static inline std::string otherCaFile_;
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(WebFetchTls, TrustedCertificateForTheHost) {
    // Upper-case scheme and host: the Host header arrives in lower case, while path and query keep
    // their case.
    const std::string url = "HTTPS://LocalHost:" + Port() + "/Secure/Path?Q=1";
    std::string headersOut;
    const ByteBuffer body = WebFetch(FetchRequest{.url = url,
                                                  .method = kMethodPost,
                                                  .postText = "id=1",
                                                  .headersOut = &headersOut,
                                                  .options = Trusting(caFile_)});
    const std::vector<ReceivedRequest> received = server_->Received();
    ASSERT_EQ(received.size(), 1u);
    // The body must equal the raw request, and the server must have seen exactly one request.
    EXPECT_EQ(std::string(body.begin(), body.end()), received[0].Raw());
    EXPECT_EQ(received[0].requestLine, "POST /Secure/Path?Q=1 HTTP/1.1");
    EXPECT_TRUE(received[0].headerBlock.starts_with("Host: localhost:" + Port() + "\r\n"));
    EXPECT_TRUE(headersOut.starts_with("HTTP/1.1 200 OK"));
}

TEST_F(WebFetchTls, CertificateProblemsFail) {
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
    };
    // The first case gives no CA file, the second a CA that did not sign the server certificate,
    // and the third the right CA but an address the localhost certificate does not name.
    const Case cases[] = {
        {"system CAs only", "https://localhost:" + Port() + "/", ""},
        {"another CA", "https://localhost:" + Port() + "/", otherCaFile_},
        {"name not in the certificate", "https://127.0.0.1:" + Port() + "/", caFile_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cookiesOut = "stale";
        std::string headersOut = "stale";
        const ByteBuffer body = WebFetch(FetchRequest{.url = c.url,
                                                      .cookiesOut = &cookiesOut,
                                                      .headersOut = &headersOut,
                                                      .options = Trusting(c.caFile)});
        ExpectSendFailure(body, headersOut, cookiesOut);
    }
    // No case got a request through to the server.
    EXPECT_TRUE(server_->Received().empty());
}

}  // namespace
}  // namespace korvane::net
