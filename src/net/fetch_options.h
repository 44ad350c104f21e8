#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "net/fetch_types.h"

namespace korvane::net {

// The bounds and trust settings of a fetch. WebFetch without options uses these defaults;
// callers that must trust a particular CA, and tests that need short limits, pass their own.
struct FetchOptions {
    // CA bundle file for https. Unset: the compiled-in bundle. Empty: the system's CAs. A file
    // given (here or compiled in) is the only thing trusted.
    std::optional<std::string> caBundle;
    // Until the connection, TLS handshake included, is up.
    std::chrono::milliseconds connectTimeout{10'000};
    // Give up when less than a byte a second moved for this long (whole seconds, at least 1).
    std::chrono::seconds stallTimeout{20};
    // The whole call, however steadily a server trickles.
    std::chrono::seconds totalTimeout{120};
    // Larger response bodies fail the call.
    std::size_t maxBodyBytes = std::size_t{16} << 20;
};

// How far a fetch got, for callers that answer a lost request differently from a refused one.
struct FetchOutcome {
    // The whole request, body included, was handed to the server: it may act on it even when
    // no answer comes back.
    bool requestSent = false;
    // A whole response came back (whatever its status), or one too large for the cap began to.
    bool replied = false;
};

// A request spelled out by field, for callers inside the client; each field means what the
// positional WebFetch's parameter of that name means. The views and pointers must outlive the
// call.
struct FetchRequest {
    std::string_view url = {};
    int method = kMethodGet;
    std::string_view postText = {};
    std::optional<std::string_view> cookies = std::nullopt;
    std::string* cookiesOut = nullptr;
    std::string_view headers = {};
    std::string* headersOut = nullptr;
    bool noRedirect = false;
    // Sent instead of `postText` when not empty.
    const ByteBuffer* postBytes = nullptr;
    std::string_view proxy = {};
    FetchOptions options = {};
    FetchOutcome* outcomeOut = nullptr;
};

ByteBuffer WebFetch(const FetchRequest& request);

}  // namespace korvane::net
