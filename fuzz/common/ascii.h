#pragma once

#include <string>
#include <string_view>

namespace korvane::fuzz {

// ASCII letters in lower case, every other byte unchanged: URLs and header names compare this
// way whatever the locale.
inline std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace korvane::fuzz
