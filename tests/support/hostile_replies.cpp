/*
 * Builds JSON replies of roughly kBudget bytes each that are costly to parse, using deep nesting,
 * wide arrays, long strings and numbers, many keys and escapes, each placed in a member the
 * handlers read. Repeat fills a size budget with copies of one piece, and Nested wraps a value in
 * brackets.
 */
#include "support/hostile_replies.h"

#include <cstddef>

namespace korvane::test_support {

namespace {

// About 700 KB of JSON: with the cipher's Base64 that is just under 1 MiB.
constexpr std::size_t kBudget = 700'000;

// Adds a piece only while the total stays under totalBytes, counting one byte for the separator.
// With ",", the 17-byte "[1,2,3,4,5,6,7,8]" grows the text by 18 bytes per copy.
std::string Repeat(const std::string& piece, std::size_t totalBytes, const char* separator) {
    std::string out;
    while (out.size() + piece.size() + 1 < totalBytes) {
        if (!out.empty()) {
            out += separator;
        }
        out += piece;
    }
    return out;
}

std::string Nested(char open, char close, std::size_t depth, const std::string& inner = {}) {
    return std::string(depth, open) + inner + std::string(depth, close);
}

}  // namespace

std::vector<HostileReply> HostileReplies() {
    const std::string deepArray = Nested('[', ']', 500);
    std::string deepObject;
    // 1000 levels of {"a": around a 1, closed by 1000 braces: 7,001 bytes per copy.
    for (int i = 0; i < 1000; ++i) {
        deepObject += "{\"a\":";
    }
    deepObject += "1" + std::string(1000, '}');
    const std::string escapes = Repeat("\\u4e2d\\n\\\"", kBudget / 2, "");
    std::string manyKeys;
    // Keys k0, k1 and onward, each with its index as value, until the text is within 40 bytes of
    // kBudget.
    for (int i = 0; manyKeys.size() < kBudget - 40; ++i) {
        manyKeys += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return {
        {"deep arrays in code", "{\"code\":[" + Repeat(deepArray, kBudget, ",") + "]}"},
        {"wide arrays in code", "{\"code\":[" + Repeat("[1,2,3,4,5,6,7,8]", kBudget, ",") + "]}"},
        {"deep arrays in the notice",
         "{\"code\":\"200\",\"data\":{\"notice\":[" + Repeat(deepArray, kBudget, ",") + "]}}"},
        {"deep objects in code", "{\"code\":[" + Repeat(deepObject, kBudget, ",") + "]}"},
        {"long string in code", "{\"code\":\"" + std::string(kBudget, '6') + "\"}"},
        {"long notice and token", "{\"code\":\"608\",\"data\":{\"token\":\"" +
                                      std::string(kBudget / 2, 't') + "\",\"notice\":\"" +
                                      std::string(kBudget / 2, 'n') + "\"}}"},
        {"many keys", "{\"code\":\"601\",\"data\":{" + manyKeys + "}}"},
        {"long number in code", "{\"code\":" + std::string(kBudget, '9') + "}"},
        {"escapes", "{\"code\":\"\\u0036\\u0030\\u0038\",\"data\":{\"token\":\"" + escapes +
                        "\",\"notice\":\"" + escapes + "\"}}"},
    };
}

}  // namespace korvane::test_support
