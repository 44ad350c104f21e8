/*
 * Tests the redirect rules: how a URL becomes an origin and a referer, which request headers are
 * dropped when a request leaves its origin, and which redirects FollowRedirect follows, and with
 * what method.
 */
#include "net/redirect_policy.h"

#include <gtest/gtest.h>

#include "net/fetch_types.h"

namespace korvane::net {
namespace {

TEST(RedirectPolicy, OriginsAndTheRefererBeyondThem) {
    struct Case {
        const char* url;
        const char* origin;
        const char* referer;
    };
    // OriginOf lowers scheme and host and always writes the port, 80 and 443 included;
    // RefererOrigin drops only the scheme's default port and ends in '/'. Both drop path and
    // query, and a URL without scheme counts as http.
    const Case cases[] = {
        {"http://Host.Test/a?b", "http://host.test:80", "http://host.test/"},
        {"HTTPS://host.test/a", "https://host.test:443", "https://host.test/"},
        {"https://host.test:8443/p?secret=1", "https://host.test:8443", "https://host.test:8443/"},
        {"http://host.test:443/", "http://host.test:443", "http://host.test:443/"},
        {"host.test/x", "http://host.test:80", "http://host.test/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OriginOf(c.url), c.origin) << c.url;
        EXPECT_EQ(RefererOrigin(c.url), c.referer) << c.url;
    }
}

TEST(RedirectPolicy, CredentialsStayBehindWhateverEndsTheirLine) {
    // Cookie, Authorization and Referer lines go whatever their letter case and whether they end
    // in \r\n, \n or \r; the lines kept are joined with \r\n, with no trailing break.
    EXPECT_EQ(HeadersBeyondOrigin("X-A: 1\r\ncookie: s=1\nAuthorization: Bearer t\rX-B: 2\r\n"
                                  "Referer: http://a/?secret=1"),
              "X-A: 1\r\nX-B: 2");
    EXPECT_EQ(HeadersBeyondOrigin(""), "");
}

TEST(RedirectPolicy, WhereARedirectMayGo) {
    const std::string first = "https://a.test/start";
    struct Case {
        const char* name;
        int verb;
        long status;
        const char* location;
        bool followed;
        int nextVerb;
        bool sameOrigin;
    };
    // POST becomes GET on 302 and 303, and 307 keeps POST only within the origin. https to http,
    // another scheme and a 307 to another port are refused, while "A.test:443" matches a.test by
    // letter case and default port.
    const Case cases[] = {
        {"POST 302 same origin", kMethodPost, 302, "https://a.test/next", true, kMethodGet, true},
        {"POST 307 same origin", kMethodPost, 307, "https://A.test:443/n", true, kMethodPost, true},
        {"POST 307 other port", kMethodPost, 307, "https://a.test:8443/n", false, 0, false},
        {"POST 303 other host", kMethodPost, 303, "https://b.test/n", true, kMethodGet, false},
        {"GET to http", kMethodGet, 301, "http://a.test/n", false, 0, false},
        {"HEAD 302 keeps HEAD", kMethodHead, 302, "https://a.test/n", true, kMethodHead, true},
        {"to another scheme", kMethodGet, 302, "ftp://a.test/n", false, 0, false},
    };
    for (const Case& c : cases) {
        const std::optional<Hop> next =
            FollowRedirect(Hop{.url = first, .verb = c.verb}, first, c.status, c.location);
        ASSERT_EQ(next.has_value(), c.followed) << c.name;
        if (next) {
            EXPECT_EQ(next->url, c.location) << c.name;
            EXPECT_EQ(next->verb, c.nextVerb) << c.name;
            EXPECT_EQ(next->sameOrigin, c.sameOrigin) << c.name;
        }
    }
}

}  // namespace
}  // namespace korvane::net
