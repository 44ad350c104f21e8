#pragma once

#include <string_view>

namespace korvane::service::reply_code {

// The `code` members of the service's replies that the client acts on.
inline constexpr std::string_view kRegistered = "203";
inline constexpr std::string_view kAccountExists = "201";
inline constexpr std::string_view kIncomplete = "202";
inline constexpr std::string_view kNoSuchAccount = "601";
inline constexpr std::string_view kWrongPassword = "603";
inline constexpr std::string_view kAccountFrozen = "604";
inline constexpr std::string_view kSignedIn = "608";

}  // namespace korvane::service::reply_code
