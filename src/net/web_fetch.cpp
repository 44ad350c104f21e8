#include "net/web_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "korvane/config.h"
#include "net/cookie_store.h"
#include "net/curl_handles.h"
#include "net/fetch_options.h"
#include "net/header_list.h"
#include "net/redirect_policy.h"
#include "net/request_headers.h"
#include "net/response_headers.h"
#include "net/text_ops.h"
#include "net/transfer.h"
#include "net/url_parts.h"

namespace korvane::net {

namespace {

constexpr long kMaxRedirects = 10;
constexpr const char* kWebProtocols = "http,https";

int Verb(int method) {
    return (method < kMethodGet || method > kMethodHead) ? kMethodGet : method;
}

// libcurl would read these characters in a host as the start of a query, a fragment or user
// information, and connect somewhere other than the host the URL names; a line break would end
// the request line.
bool UsableUrl(std::string_view url) {
    const std::string host = UrlHost(url, false);
    return url.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           !host.empty() && host.find_first_of("/?#@\\") == std::string_view::npos;
}

// The URL handed to libcurl: the request's scheme, host and port, then its path unchanged.
std::string TransportUrl(std::string_view url) {
    return OriginOf(url) + UrlPath(url);
}

// An agent is one header value: nothing from a line break on.
std::string OneLine(std::string text) {
    text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    return text;
}

// One request of the chain, on a handle of its own.
struct HopResult {
    CURLcode result = CURLE_FAILED_INIT;
    Transfer transfer;
    FetchOutcome outcome;
    long status = 0;
    std::string location;  // where a redirect points, resolved; empty when none
};

// The parts of the caller's request that every hop shares.
struct Common {
    const FetchRequest& request;
    std::string_view payload;
    CURLSH* cookieStore;
    std::string agent;
};

std::optional<HopResult> Perform(const Common& common, const Hop& hop, bool firstHop,
                                 std::chrono::milliseconds budget) {
    const FetchRequest& request = common.request;
    if (!UsableUrl(hop.url)) {
        return std::nullopt;
    }
    UrlHandle target(Curl()->url());
    if (!target || Curl()->urlSet(target.get(), CURLUPART_URL, TransportUrl(hop.url).c_str(),
                                  CURLU_PATH_AS_IS) != CURLUE_OK) {
        return std::nullopt;
    }
    // Beyond the caller's origin the Referer names that origin alone, and the caller's cookies
    // and credentials stay behind.
    const std::string headers =
        hop.sameOrigin ? std::string(request.headers) : HeadersBeyondOrigin(request.headers);
    const std::string referer =
        hop.sameOrigin ? std::string(request.url) : RefererOrigin(request.url);
    const std::optional<std::string_view> cookies =
        hop.sameOrigin ? request.cookies
                       : (request.cookies ? std::optional<std::string_view>("") : std::nullopt);
    HeaderList headerList;
    if (!BuildHeaderList(HeaderBlock(headers, referer, cookies), headerList)) {
        return std::nullopt;
    }
    EasyHandle easy(Curl()->easyInit());
    if (!easy) {
        return std::nullopt;
    }

    HopResult hopResult;
    Transfer& transfer = hopResult.transfer;
    transfer.maxBytes = request.options.maxBodyBytes;
    Settings set(easy.get());
    set.Set(CURLOPT_NOSIGNAL, 1L);
    set.Set(CURLOPT_CURLU, target.get());
    set.Set(CURLOPT_PATH_AS_IS, 1L);
    set.Set(CURLOPT_PROTOCOLS_STR, kWebProtocols);
    set.Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set.Set(CURLOPT_HTTPHEADER, headerList.get());
    set.Set(CURLOPT_HEADEROPT,
            static_cast<long>(CURLHEADER_SEPARATE));  // a proxy's CONNECT gets none of them
    if (!common.agent.empty()) {
        set.Set(CURLOPT_USERAGENT, common.agent.c_str());
    }
    // Redirects are followed here, one hop at a time, so that each is checked first.
    set.Set(CURLOPT_FOLLOWLOCATION, 0L);

    // An empty proxy is a direct connection, whatever the environment says.
    const std::string proxyName(request.proxy);
    set.Set(CURLOPT_PROXY, proxyName.c_str());
    set.Set(CURLOPT_NOPROXY, "");
    set.Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    SetTrust(set, request.options.caBundle.value_or(config::kCaBundle));
    if (common.cookieStore != nullptr) {
        // The shared store, with the cookie engine on and no file behind it.
        set.Set(CURLOPT_SHARE, common.cookieStore);
        set.Set(CURLOPT_COOKIEFILE, "");
    }
    SetTimeLimits(set, request.options);
    set.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(budget.count()));  // what the chain has left
    SetCollection(set, transfer);
    // Only the first hop may carry a HEAD's body; a POST keeps its body where it is followed.
    const std::string_view payload =
        (firstHop || hop.verb == kMethodPost) ? common.payload : std::string_view();
    SetVerbAndBody(set, hop.verb, payload, transfer);
    if (!set.Ok()) {
        return std::nullopt;
    }

    hopResult.result = Curl()->easyPerform(easy.get());
    hopResult.outcome = OutcomeOf(easy.get(), hopResult.result, transfer, payload.size());
    const char* location = nullptr;
    if (Received(hopResult.result, transfer) && !transfer.endedAfterHeaders &&
        Curl()->easyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &hopResult.status) == CURLE_OK &&
        Curl()->easyGetinfo(easy.get(), CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr) {
        hopResult.location = location;
    }
    return hopResult;
}

}  // namespace

ByteBuffer WebFetch(std::string_view url, int method, std::string_view postText,
                    std::optional<std::string_view> cookies, std::string* cookiesOut,
                    std::string_view headers, std::string* headersOut, bool noRedirect,
                    const ByteBuffer& postBytes, std::string_view proxy) {
    return WebFetch(FetchRequest{.url = url,
                                 .method = method,
                                 .postText = postText,
                                 .cookies = cookies,
                                 .cookiesOut = cookiesOut,
                                 .headers = headers,
                                 .headersOut = headersOut,
                                 .noRedirect = noRedirect,
                                 .postBytes = &postBytes,
                                 .proxy = proxy});
}

ByteBuffer WebFetch(const FetchRequest& request) {
    const auto& [url, method, postText, cookies, cookiesOut, headers, headersOut, noRedirect,
                 postBytesGiven, proxy, options, outcomeOut] = request;
    if (outcomeOut != nullptr) {
        *outcomeOut = {};
    }
    // Everything up to the first transfer is setting up: a failure leaves the outputs alone.
    if (Curl() == nullptr || !UsableUrl(url)) {
        return {};
    }
    // Passing cookies at all, even none, keeps the call away from the shared store.
    CURLSH* cookieStore = cookies ? nullptr : SharedCookieStore();
    if (!cookies && cookieStore == nullptr) {
        return {};
    }
    const Common common{
        .request = request,
        .payload = (postBytesGiven == nullptr || postBytesGiven->empty())
                       ? postText
                       : std::string_view(reinterpret_cast<const char*>(postBytesGiven->data()),
                                          postBytesGiven->size()),
        .cookieStore = cookieStore,
        .agent = OneLine(UserAgentFor(headers))};

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + options.totalTimeout;
    Hop hop{.url = std::string(url), .verb = Verb(method)};
    std::optional<HopResult> last;
    FetchOutcome outcome;
    for (long hops = 0;; ++hops) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        std::optional<HopResult> done =
            Perform(common, hop, hops == 0, std::max(left, std::chrono::milliseconds(1)));
        if (!done) {
            if (hops == 0) {
                return {};
            }
            // A redirect to a URL that cannot be requested fails the call.
            outcome.replied = false;
            last.reset();
            break;
        }
        if (hops == 0) {
            outcome.requestSent = done->outcome.requestSent;
        }
        outcome.replied = done->outcome.replied;
        last = std::move(done);
        if (noRedirect || last->location.empty()) {
            break;
        }
        std::optional<Hop> next = hops < kMaxRedirects
                                      ? FollowRedirect(hop, url, last->status, last->location)
                                      : std::nullopt;
        if (!next || Clock::now() >= deadline) {
            // A redirect that may not be followed fails the call, as too many of them do.
            outcome.replied = false;
            last.reset();
            break;
        }
        hop = std::move(*next);
    }
    if (outcomeOut != nullptr) {
        *outcomeOut = outcome;
    }
    if (!last || !Received(last->result, last->transfer)) {
        if (headersOut != nullptr) {
            headersOut->assign(kHeaderBufferSize, ' ');
        }
        if (cookiesOut != nullptr) {
            cookiesOut->clear();
        }
        return {};
    }
    const std::string raw = NormaliseSetCookie(
        last->transfer.headers.RawText().value_or(std::string(kHeaderBufferSize, ' ')));
    if (cookiesOut != nullptr) {
        *cookiesOut = CookiesFromHeaders(raw);
    }
    if (headersOut != nullptr) {
        *headersOut = raw;
    }
    return std::move(last->transfer.body);
}

}  // namespace korvane::net
