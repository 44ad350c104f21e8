/*
 * Tells one-byte from two-byte code-page-936 characters by their byte ranges.
 */
#include "text/char_walk.h"

namespace korvane::text {

namespace {

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool IsTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

}  // namespace

std::size_t CharWidthAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The bounds check means a lead byte at the very end counts as one character.
    if (IsLeadByte(lead) && at + 1 < text.size() &&
        IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
        return 2;
    }
    return 1;
}

}  // namespace korvane::text
