#pragma once

#include <functional>
#include <string>

#include "service/service_client.h"

namespace korvane::app {

// One operation of the service client, made by a handler: it runs off the GUI thread while the
// windows stay painted and take no input, and the handler goes on with its reply. `replyArrived`,
// when given, tells whether any response came back at all.
std::string CallService(const std::function<std::string(service::ServiceClient&)>& operation,
                        bool* replyArrived = nullptr);

// As CallService, and the reply is loaded into ServiceResponse on the call's thread as well:
// reading a large reply takes long, and the windows keep painting meanwhile.
std::string CallServiceAndLoad(const std::function<std::string(service::ServiceClient&)>& operation,
                               bool* replyArrived = nullptr);

// The system message for a sign-in or a registration that got no reply at all, so that a dead
// network does not look like a click that missed.
void ShowNoConnectionMessage();

}  // namespace korvane::app
