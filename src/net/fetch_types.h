#pragma once

#include <cstdint>
#include <vector>

namespace korvane::net {

// A response or request body as bytes.
using ByteBuffer = std::vector<std::uint8_t>;

inline constexpr int kMethodGet = 0;
inline constexpr int kMethodPost = 1;
inline constexpr int kMethodHead = 2;

}  // namespace korvane::net
