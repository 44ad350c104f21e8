#include "platform/md5.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvane::platform {

namespace {

// The digest is written out here rather than taken from a crypto library: the client needs
// nothing else from one, and loading one costs every start-up time and memory.

// floor(abs(sin(i + 1)) * 2^32), per step.
constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

class Md5 {
  public:
    void Update(const unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            block_[filled_++] = data[i];
            if (filled_ == block_.size()) {
                Compress();
                filled_ = 0;
            }
        }
        length_ += size;
    }

    std::array<unsigned char, 16> Finish() {
        const std::uint64_t bits = length_ * 8u;
        const unsigned char pad = 0x80;
        Update(&pad, 1);
        const unsigned char zero = 0;
        while (filled_ != 56) {
            Update(&zero, 1);
        }
        for (int i = 0; i < 8; ++i) {
            block_[filled_++] = static_cast<unsigned char>(bits >> (8 * i));
        }
        Compress();
        std::array<unsigned char, 16> digest{};
        for (std::size_t i = 0; i < 16; ++i) {
            digest[i] = static_cast<unsigned char>(state_[i / 4] >> (8 * (i % 4)));
        }
        return digest;
    }

  private:
    void Compress() {
        std::array<std::uint32_t, 16> words{};
        for (std::size_t i = 0; i < 16; ++i) {
            words[i] = static_cast<std::uint32_t>(block_[4 * i]) |
                       static_cast<std::uint32_t>(block_[4 * i + 1]) << 8 |
                       static_cast<std::uint32_t>(block_[4 * i + 2]) << 16 |
                       static_cast<std::uint32_t>(block_[4 * i + 3]) << 24;
        }
        std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        for (std::size_t i = 0; i < 64; ++i) {
            std::uint32_t mix = 0;
            std::size_t word = 0;
            switch (i / 16) {
                case 0:
                    mix = (b & c) | (~b & d);
                    word = i;
                    break;
                case 1:
                    mix = (d & b) | (~d & c);
                    word = (5 * i + 1) % 16;
                    break;
                case 2:
                    mix = b ^ c ^ d;
                    word = (3 * i + 5) % 16;
                    break;
                default:
                    mix = c ^ (b | ~d);
                    word = (7 * i) % 16;
                    break;
            }
            const std::uint32_t rotated =
                RotateLeft(a + mix + kSines[i] + words[word], kShifts[(i / 16) * 4 + i % 4]);
            a = d;
            d = c;
            c = b;
            b += rotated;
        }
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
    }

    std::array<std::uint32_t, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<unsigned char, 64> block_{};
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (const unsigned char byte : md5.Finish()) {
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0x0F]);
    }
    return hex;
}

}  // namespace korvane::platform
