#pragma once

#include <string>
#include <string_view>

#include "verify/delivery_endpoints.h"

namespace korvane::verify {

// "<gateway>/sms?u=..&p=..&m=<phone>&c=<percent-encoded message>": the phone number goes in as
// it is, the message carries the code.
std::string SmsRequestUrl(std::string_view gatewayUrl, const std::string& phone,
                          const std::string& code);

// One GET of the request URL; the gateway's certificate is checked against the endpoints' CA
// bundle. The reply is not examined: false only when the request provably never reached the
// gateway (unreachable, refused TLS, cut before the request went out). A gateway that took the
// request and then answered late, oddly or not at all may still send the message.
bool SendCodeBySms(const DeliveryEndpoints& endpoints, const std::string& phone,
                   const std::string& code);

}  // namespace korvane::verify
