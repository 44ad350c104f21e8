#pragma once

#include <chrono>
#include <cstddef>

// How long the client waits for each peer before it gives up, all in one place: a person
// waits through each of these with a busy pointer.
namespace korvane::net::budget {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The account service: one encrypted POST.
inline constexpr milliseconds kServiceConnect{5'000};
inline constexpr seconds kServiceTotal{15};
// Every reply the service sends is a few hundred bytes; a larger one is refused at once
// instead of being decrypted.
inline constexpr std::size_t kServiceReplyCap = std::size_t{1} << 20;

// The SMS gateway: one GET.
inline constexpr milliseconds kSmsConnect{5'000};
inline constexpr seconds kSmsTotal{15};

// The mail server: each wait for a reply (the greeting, each command's answer), the whole
// connect phase (TCP, greeting, EHLO, AUTH), and one mail handed over.
inline constexpr milliseconds kSmtpReplyWait{3'000};
inline constexpr milliseconds kSmtpConnectPhase{10'000};
inline constexpr milliseconds kSmtpOperation{15'000};

}  // namespace korvane::net::budget
