#pragma once

#include <string>

namespace korvane::service {

// What one exchange with the account service gave back.
struct ServiceReply {
    // The decrypted reply (client text), or the empty text when anything failed.
    std::string text;
    // Whether any response came back at all: false when the client could not connect, timed out
    // or the reply was cut off. A reply that did not decrypt still counts.
    bool arrived = false;
};

}  // namespace korvane::service
