#pragma once

#include <string>
#include <string_view>

namespace korvane::platform {

// Standard Base64 (RFC 4648, "+" and "/", padded with "="), on one line.
std::string Base64Encode(std::string_view bytes);

}  // namespace korvane::platform
