#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/fetch_types.h"

namespace korvane::net {

// One synchronous HTTP or HTTPS request; returns the response body, empty when it failed.
// `cookies` passed at all (even empty) bypasses the process-wide cookie store.
ByteBuffer WebFetch(std::string_view url, int method = kMethodGet, std::string_view postText = {},
                    std::optional<std::string_view> cookies = std::nullopt,
                    std::string* cookiesOut = nullptr, std::string_view headers = {},
                    std::string* headersOut = nullptr, bool noRedirect = false,
                    const ByteBuffer& postBytes = {}, std::string_view proxy = {});

}  // namespace korvane::net
