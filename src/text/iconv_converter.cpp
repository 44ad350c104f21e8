/*
 * Converts text between encodings through iconv, after mapping Windows code-page numbers to iconv
 * names. A plain-ASCII text going to or from UTF-16LE is widened or narrowed directly, without
 * opening a converter. Any other text is pushed through a 1024-byte buffer. Each bad,
 * unrepresentable or cut-off unit becomes the replacement text, and conversion goes on past it.
 * Nothing is returned only when iconv cannot open the pair of encodings.
 */
#include "text/iconv_converter.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace korvane::text {

namespace {

struct IconvCloser {
    // As the deleter of IconvHandle, it closes the converter on every return path after iconv_open
    // succeeds.
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// How many input bytes one undecodable unit takes: UTF-16 sources move by code units.
std::size_t SkipWidth(const std::string& from) {
    // rfind at position 0 is a prefix test, so "UTF-16LE" and "UTF-16BE" give 2 and "UTF-8" gives
    // 1.
    return from.rfind("UTF-16", 0) == 0 ? 2 : 1;
}

bool IsSurrogatePair(const char* in, const std::string& from) {
    auto unit = [&](int i) {
        auto b0 = static_cast<unsigned char>(in[i]);
        auto b1 = static_cast<unsigned char>(in[i + 1]);
        // Only "UTF-16BE" reads the high byte first; any other name is read as little-endian.
        return from == "UTF-16BE" ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    // A high surrogate (D800–DBFF) followed by a low one (DC00–DFFF). In little-endian, the bytes
    // 3D D8 00 DE give the units D83D and DE00, which form a pair.
    return unit(0) >= 0xD800 && unit(0) < 0xDC00 && unit(2) >= 0xDC00 && unit(2) < 0xE000;
}

// Encodings in which the bytes below 0x80 are ASCII and nothing else is.
bool AsciiCompatible(const std::string& name) {
    return name == "CP936" || name == "UTF-8" || name == "GB18030" || name == "ASCII" ||
           name == "ISO-8859-1";
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Most texts (JSON, payloads, script) are plain ASCII, which the common encodings share: those
// are widened to or narrowed from UTF-16LE directly, without opening a converter.
std::optional<std::string> AsciiShortcut(std::string_view input, const std::string& from,
                                         const std::string& to) {
    if (to == "UTF-16LE" && AsciiCompatible(from) && IsAscii(input)) {
        // Each byte gets a zero high byte after it: "ab" becomes 61 00 62 00.
        std::string out(2 * input.size(), '\0');
        for (std::size_t i = 0; i < input.size(); ++i) {
            out[2 * i] = input[i];
        }
        return out;
    }
    // An odd byte count can't be whole UTF-16 units, so such input goes to iconv.
    if (from == "UTF-16LE" && AsciiCompatible(to) && input.size() % 2 == 0) {
        std::string out(input.size() / 2, '\0');
        for (std::size_t i = 0; i < out.size(); ++i) {
            // A unit above 0x7F falls back to iconv, which handles the non-ASCII character.
            if (static_cast<unsigned char>(input[2 * i]) >= 0x80 || input[2 * i + 1] != 0) {
                return std::nullopt;
            }
            out[i] = input[2 * i];
        }
        return out;
    }
    return std::nullopt;
}

}  // namespace

std::string IconvName(std::uint32_t codePage) {
    switch (codePage) {
        // Code page 0 is treated the same as 936.
        case 0:
        case 936:
            return "CP936";
        case 65001:
            return "UTF-8";
        case 1200:
            return "UTF-16LE";
        case 1201:
            return "UTF-16BE";
        case 20127:
            return "ASCII";
        case 54936:
            return "GB18030";
        case 28591:
            return "ISO-8859-1";
        default:
            // For example, 1252 becomes "CP1252"; whether iconv knows that name decides whether
            // IconvConvert can open it.
            return "CP" + std::to_string(codePage);
    }
}

std::optional<std::string> IconvConvert(std::string_view input, const std::string& from,
                                        const std::string& to, std::string_view replacement) {
    if (auto shortcut = AsciiShortcut(input, from, to)) {
        return shortcut;
    }
    iconv_t raw = iconv_open(to.c_str(), from.c_str());
    // iconv_open reports failure as (iconv_t)-1, not as null.
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    IconvHandle cd(raw);

    std::string out;
    out.reserve(input.size() * 2 + 8);
    // iconv takes a char** for its input but only reads it.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    const std::size_t skip = SkipWidth(from);

    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(raw, &in, &inLeft, &outPtr, &outLeft);
        // Whatever was converted before a stop is kept before the error is looked at.
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            continue;
        }
        // E2BIG only means the buffer filled; the next pass empties it and resumes where iconv
        // stopped.
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ (bad or unrepresentable) or EINVAL (cut-off sequence): replace one unit.
        out.append(replacement);
        // A trailing odd byte of UTF-16 steps by 1, so the position never passes the end.
        std::size_t step = inLeft < skip ? inLeft : skip;
        if (skip == 2 && inLeft >= 4 && IsSurrogatePair(in, from)) {
            step = 4;  // one unrepresentable character, one replacement
        }
        in += step;
        inLeft -= step;
        // Resets the shift state so the skipped unit leaves no partial state behind.
        iconv(raw, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    // Called with null input, iconv writes any closing shift sequence the target needs.
    iconv(raw, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return out;
}

}  // namespace korvane::text
