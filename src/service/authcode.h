#pragma once

#include <string>
#include <string_view>

namespace korvane::service {

// Cipher text of `data` under `key`: 4 salt characters and Base64 without "=".
std::string AuthcodeEncode(std::string_view data, std::string_view key);
// The data of a cipher text that checks out under `key`, as client text; empty otherwise.
std::string AuthcodeDecode(std::string_view cipherText, std::string_view key);

// A key with the two digests the decoder derives from it, made once for a client that decodes
// every reply under the same key; decoding with it gives what decoding with the key gives.
struct AuthcodeKey {
    std::string keya;  // md5 of the first 16 digits of md5(key), key in UTF-8
    std::string keyb;  // md5 of the last 16
};
AuthcodeKey PrepareAuthcodeKey(std::string_view key);
std::string AuthcodeDecode(std::string_view cipherText, const AuthcodeKey& key);

}  // namespace korvane::service
