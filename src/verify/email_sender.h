#pragma once

#include <functional>
#include <string>

#include "verify/blocking_call_runner.h"
#include "verify/delivery_endpoints.h"

namespace korvane::verify {

// The system message box (caption "信息：", one OK button, no icon, task-modal, no owner),
// supplied by the window layer; returns when the user has closed it. The text is client text.
using ShowSystemMessage = std::function<void(const std::string& text)>;

// Connects to the mail server (user "korvane", 3000 ms wait limit), tells the user "真" or "假"
// in the system message box, sends the code in one mail to `address` and disconnects; the mail
// is attempted even when the connection failed. The connect step, and the send with the
// disconnect, each go through `run`; the box comes between them, on the caller's thread.
// False only when the mail provably never left: no session, or the server refused it before
// the whole mail was handed over. A server that took the mail and then answered late or oddly
// may still deliver it.
bool SendCodeByEmail(const DeliveryEndpoints& endpoints, const std::string& address,
                     const std::string& code, const ShowSystemMessage& showSystemMessage,
                     const BlockingCallRunner& run = {});

}  // namespace korvane::verify
