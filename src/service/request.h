#pragma once

#include <string>
#include <string_view>

#include "service/authcode.h"
#include "service/service_reply.h"

namespace korvane::service {

// "+", "&" and "/" of a cipher text as form escapes; nothing else is escaped.
std::string EscapeFormValue(std::string_view text);

// Where and how a request goes: the form field `id`, the base URL ending with "/", and the
// cipher key.
struct ServiceConfig {
    std::string_view applicationId;
    std::string_view baseUrl;
    std::string_view applicationKey;
    // The key's digests made beforehand (PrepareAuthcodeKey); derived per reply when unset.
    const AuthcodeKey* decodeKey = nullptr;
};

// One encrypted POST to base URL + "index.php/api/" + endpoint, within the service's connect
// and whole-call budgets and its reply cap: the decrypted reply as client text, or the empty
// text when the exchange or the decryption failed, and whether any response came back.
ServiceReply SendRequest(const ServiceConfig& config, std::string_view endpoint,
                         std::string_view payload);

}  // namespace korvane::service
