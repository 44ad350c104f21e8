#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/global_text.h"
#include "script/json_doc.h"
#include "service/service_client.h"

namespace korvane::app {

// The service objects: one client for every request, one document for every reply.
extern std::unique_ptr<service::ServiceClient> TheServiceClient;
extern std::unique_ptr<script::JsonDoc> ServiceResponse;

// Session values, set together by a successful sign-in and never changed afterwards.
extern std::string CurrentUser;
extern std::string CurrentPassword;
extern std::string CurrentToken;

// The last code sent for a registration and the resend countdown.
extern std::string VerificationCode;
extern std::int32_t CountdownTicks;

}  // namespace korvane::app
