#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "service/service_client.h"
#include "service/service_reply.h"

namespace korvane::app {

using ServiceOperation = std::function<service::ServiceReply(service::ServiceClient&)>;

// One operation of the service client whose reply nobody reads: it runs off the GUI thread while
// the windows stay painted and take no input.
service::ServiceReply CallService(const ServiceOperation& operation);

// One exchange a handler reads the reply of. The operation runs as CallService's does, and its
// reply is loaded into ServiceResponse on the call's thread as well, since reading a large reply
// takes long and the windows keep painting meanwhile. Every way out of the handler clears
// ServiceResponse and gives the reply's storage back.
class ServiceExchange {
  public:
    explicit ServiceExchange(const ServiceOperation& operation);
    ~ServiceExchange();
    ServiceExchange(const ServiceExchange&) = delete;
    ServiceExchange& operator=(const ServiceExchange&) = delete;

    // Whether the reply's `code` is `code`, read from ServiceResponse afresh at every call.
    bool CodeIs(std::string_view code) const;
    // Whether any response came back at all.
    bool Arrived() const { return reply_.arrived; }

  private:
    service::ServiceReply reply_;
};

// A code of the service's reply and the system message that tells a person what it means.
struct ReplyMessage {
    std::string_view code;
    const char* textUtf8;
};

// Shows in the system message box the text of each row whose code the reply holds, each code
// read afresh, then the connection message when no reply came at all, so that a dead network
// does not look like a click that missed.
void ShowReplyMessages(const ServiceExchange& exchange, std::span<const ReplyMessage> messages);

}  // namespace korvane::app
