/*
 * Checks a UTF-8 address in three steps: the "@" rule, then a scan of every byte for control and
 * special characters, then a search for the two multi-byte spaces.
 */
#include "platform/mail_address.h"

#include <algorithm>

namespace korvane::platform {

namespace {

constexpr std::string_view kNotInAddresses = " <>,\"()[];:\\";
// Spaces outside ASCII, in UTF-8: no-break space and the ideographic (full-width) space.
constexpr std::string_view kWideSpaces[] = {"\xC2\xA0", "\xE3\x80\x80"};

}  // namespace

bool IsPlainMailAddress(std::string_view utf8) {
    const std::size_t at = utf8.find('@');
    // Rejects an "@" at the start, no "@", one at the very end, or a second one: "a@b" passes,
    // while "@b", "a@" and "a@b@c" fail.
    if (at == 0 || at == std::string_view::npos || at + 1 == utf8.size() ||
        utf8.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const bool oddCharacter = std::any_of(utf8.begin(), utf8.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || kNotInAddresses.find(c) != std::string_view::npos;
    });
    return !oddCharacter && std::none_of(std::begin(kWideSpaces), std::end(kWideSpaces),
                                         [utf8](std::string_view space) {
                                             return utf8.find(space) != std::string_view::npos;
                                         });
}

}  // namespace korvane::platform
