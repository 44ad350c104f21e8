/*
 * Builds authcode cipher text in three parts: a salt taken from an md5 of the current file time, a
 * keystream keyed by md5 digests of the key and the salt, and Base64 output with its padding cut.
 * AuthcodeEncodeWithSalt derives keya and keyb from md5(key) and lays out expiry, a 16-digit check
 * digest and the data in one block. It XORs that block in place with AuthcodeStream and puts the
 * salt in front. Because the keystream is XORed, running AuthcodeStream again with the same key
 * restores the block.
 */
#include "service/authcode_cipher.h"

#include <array>
#include <chrono>
#include <utility>

#include "platform/base64.h"
#include "platform/md5.h"

namespace korvane::service {

namespace {

using platform::Md5Hex;

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kFileTimeAtUnixEpoch = 116444736000000000ULL;

}  // namespace

std::uint64_t FileTimeNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceUnixEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // Ticks since 1970 plus the offset give the time in 100-nanosecond ticks since 1601; at the
    // Unix epoch the result is the constant itself.
    return kFileTimeAtUnixEpoch + static_cast<std::uint64_t>(sinceUnixEpoch.count());
}

std::string SaltFromFileTime(std::uint64_t fileTime) {
    const std::string digest = Md5Hex(std::to_string(fileTime));
    // Takes the last kSaltLength hex digits of the md5 of the tick count written in decimal.
    return digest.substr(digest.size() - kSaltLength);
}

void AuthcodeStream(std::string_view cryptkey, std::string& block) {
    std::array<unsigned char, 256> box{};
    for (std::size_t i = 0; i < box.size(); ++i) {
        box[i] = static_cast<unsigned char>(i);
    }
    unsigned j = 0;
    // Key scheduling cycles cryptkey's bytes over the 256 positions, so a 64-character key is used
    // four times.
    for (std::size_t i = 0; i < box.size(); ++i) {
        const auto keyByte = static_cast<unsigned char>(cryptkey[i % cryptkey.size()]);
        j = (j + box[i] + keyByte) & 0xFF;
        std::swap(box[i], box[j]);
    }
    unsigned a = 0;
    j = 0;
    // Each byte is XORed with the next keystream byte; the box keeps changing, so the output
    // depends on the byte's position as well as its value.
    for (char& c : block) {
        a = (a + 1) & 0xFF;
        j = (j + box[a]) & 0xFF;
        std::swap(box[a], box[j]);
        const unsigned char k = box[(box[a] + box[j]) & 0xFF];
        c = static_cast<char>(static_cast<unsigned char>(c) ^ k);
    }
}

std::string Base64WithoutPadding(std::string_view bytes) {
    std::string out = platform::Base64Encode(bytes);
    // Cuts only the trailing '=' characters: "ab" encodes to "YWI=" and leaves as "YWI". On empty
    // output find gives npos, and npos + 1 wraps to 0, which erases nothing.
    out.erase(out.find_last_not_of('=') + 1);
    return out;
}

std::string AuthcodeEncodeWithSalt(std::string_view data, std::string_view key,
                                   std::string_view salt, std::string_view expiry) {
    const std::string k = Md5Hex(key);
    const std::string keya = Md5Hex(std::string_view(k).substr(0, 16));
    const std::string keyb = Md5Hex(std::string_view(k).substr(16, 16));
    // keya plus the md5 of keya and the salt gives 64 hex digits, so a different salt gives a
    // different keystream for the same key.
    const std::string cryptkey = keya + Md5Hex(keya + std::string(salt));

    std::string block(expiry);
    // The block is laid out as the expiry text, then the first 16 digits of md5(data + keyb), then
    // the data.
    block += Md5Hex(std::string(data) + keyb).substr(0, 16);
    block += data;
    AuthcodeStream(cryptkey, block);
    return std::string(salt) + Base64WithoutPadding(block);
}

}  // namespace korvane::service
