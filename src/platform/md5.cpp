#include "platform/md5.h"

#include <md5.h>

#include <array>
#include <cstdint>

namespace korvane::platform {

std::string Md5Hex(std::string_view bytes) {
    // Every X client already maps libmd, so taking the digest from it costs start-up nothing.
    std::array<char, MD5_DIGEST_STRING_LENGTH> hex{};
    MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), hex.data());
    return std::string(hex.data(), MD5_DIGEST_STRING_LENGTH - 1);
}

}  // namespace korvane::platform
