#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a redirect may take a request, and what the request carries there.
namespace korvane::net {

// One request of a chain of redirects.
struct Hop {
    std::string url;
    int verb = 0;
    // The caller's URL's origin is this hop's too: the Referer, caller cookies and credentials
    // go along.
    bool sameOrigin = true;
};

// Scheme, host and port, as "https://host:443".
std::string OriginOf(std::string_view url);

// What a Referer says of `url` beyond its origin: scheme, host, the port unless it is the
// scheme's own, and "/".
std::string RefererOrigin(std::string_view url);

// The request that follows `from` answered with `status` and a redirect to `location`, or
// nothing when it must not be followed: https never goes to plain http, the target must be
// http or https, and a POST is never re-sent to another origin. 301, 302 and 303 turn a POST
// into a GET without its body, as browsers do; 307 and 308 keep the verb and the body.
std::optional<Hop> FollowRedirect(const Hop& from, std::string_view first, long status,
                                  std::string_view location);

// The caller's header lines with Referer, Cookie and Authorization taken out, for a hop to
// another origin.
std::string HeadersBeyondOrigin(std::string_view headers);

}  // namespace korvane::net
