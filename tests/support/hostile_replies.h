#pragma once

#include <string>
#include <vector>

namespace korvane::test_support {

// A service reply built to be slow to read, as JSON text before encryption.
struct HostileReply {
    std::string name;
    std::string json;
};

// Replies that decode under the application key and fit under the service's 1 MiB cap once
// encrypted: deep and wide arrays, deep objects, long strings, many keys, long numbers and
// escapes, in the members the handlers read ("code", "data.token", "data.notice").
std::vector<HostileReply> HostileReplies();

}  // namespace korvane::test_support
