/*
 * Decides whether a request follows an HTTP redirect and builds origin strings for it. Origins are
 * scheme, host and port, with the scheme's default port filled in when none is readable.
 * FollowRedirect turns the current hop and a Location into the next hop or refuses it.
 * HeadersBeyondOrigin drops Referer, Cookie and Authorization lines from a header block.
 */
#include "net/redirect_policy.h"

#include "net/fetch_types.h"
#include "net/text_ops.h"
#include "net/url_parts.h"

namespace korvane::net {

namespace {

bool Secure(std::string_view url) {
    return AsciiLower(url.substr(0, 8)) == "https://";
}

bool Plain(std::string_view url) {
    return AsciiLower(url.substr(0, 7)) == "http://";
}

bool StartsWithNoCase(std::string_view line, std::string_view name) {
    return FindNoCase(line.substr(0, name.size()), name) == 0;
}

int PortOf(std::string_view url) {
    const int port = UrlPort(url);
    // When UrlPort gives 0, the scheme decides: an https URL gets 443 and any other gets 80.
    return port != 0 ? port : (Secure(url) ? 443 : 80);  // no readable port: the scheme's own
}

}  // namespace

std::string OriginOf(std::string_view url) {
    return (Secure(url) ? "https://" : "http://") + UrlHost(url, false) + ":" +
           std::to_string(PortOf(url));
}

std::string RefererOrigin(std::string_view url) {
    const bool secure = Secure(url);
    const int port = PortOf(url);
    std::string origin = (secure ? "https://" : "http://") + UrlHost(url, false);
    if (port != (secure ? 443 : 80)) {
        origin += ':';
        origin += std::to_string(port);
    }
    return origin + "/";
}

std::optional<Hop> FollowRedirect(const Hop& from, std::string_view first, long status,
                                  std::string_view location) {
    // Only http and https targets are followed, and never a step down from https to http.
    if ((!Secure(location) && !Plain(location)) || (Secure(from.url) && !Secure(location))) {
        return std::nullopt;
    }
    Hop next{.url = std::string(location), .verb = from.verb};
    // 301, 302 and 303 turn a POST into a GET; 307 and 308 keep it a POST.
    if (next.verb == kMethodPost && (status == 301 || status == 302 || status == 303)) {
        next.verb = kMethodGet;
    }
    // Compared with the chain's first URL, not the previous hop, so a chain that leaves the origin
    // and then returns counts as same-origin again.
    next.sameOrigin = OriginOf(location) == OriginOf(first);
    // A POST that would be resent to another origin is refused rather than followed.
    if (next.verb == kMethodPost && !next.sameOrigin) {
        return std::nullopt;
    }
    return next;
}

std::string HeadersBeyondOrigin(std::string_view headers) {
    std::string kept;
    std::size_t start = 0;
    // Any CR or LF ends a line, as the header list splits them.
    while (start < headers.size()) {
        std::size_t end = headers.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = headers.size();
        }
        const std::string_view line = headers.substr(start, end - start);
        // The names are matched case-insensitively at the start of the line, so "cookie: a=1" is
        // dropped and "X-Cookie:" is kept; the empty piece between CR and LF is skipped.
        if (!line.empty() && !StartsWithNoCase(line, "Referer:") &&
            !StartsWithNoCase(line, "Cookie:") && !StartsWithNoCase(line, "Authorization:")) {
            // Kept lines are rejoined with CRLF, with no separator after the last one.
            if (!kept.empty()) {
                kept += "\r\n";
            }
            kept += line;
        }
        start = end + 1;
    }
    return kept;
}

}  // namespace korvane::net
