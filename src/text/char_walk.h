#pragma once

#include <cstddef>
#include <string_view>

namespace korvane::text {

// Width in bytes (1 or 2) of the code-page-936 character that starts at `at`, which must be
// inside `text`. A lead byte without a valid trail byte after it counts as one character of
// its own. Walking a text by these widths never takes the trail byte of a double-byte
// character (which may be "@" or "\\") for a character of its own.
std::size_t CharWidthAt(std::string_view text, std::size_t at);

}  // namespace korvane::text
