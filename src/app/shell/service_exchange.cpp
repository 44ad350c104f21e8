/*
 * Runs a service operation off the GUI thread and, for replies a handler reads, ties the reply to
 * a ServiceExchange's lifetime. Construction runs the call and loads ServiceResponse, CodeIs
 * queries that document, and destruction clears it and frees the reply text. ShowReplyMessages
 * turns reply codes into system messages through the same object.
 */
#include "app/shell/service_exchange.h"

#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "text/code_page.h"
#include "ui/wait/blocking_call.h"

namespace korvane::app {

namespace {

service::ServiceReply Call(const ServiceOperation& operation, script::JsonDoc* loadInto) {
    service::ServiceReply reply;
    service::ServiceClient& client = *TheServiceClient;
    // The document is the call's alone until the call has ended: nothing on the GUI thread
    // reads it while the call runs.
    ui::RunBlockingCall([&] {
        reply = operation(client);
        if (loadInto != nullptr) {
            loadInto->Load(reply.text);
        }
    });
    return reply;
}

}  // namespace

service::ServiceReply CallService(const ServiceOperation& operation) {
    return Call(operation, nullptr);
}

// The call completes inside the constructor, so a live ServiceExchange always holds a finished
// reply.
ServiceExchange::ServiceExchange(const ServiceOperation& operation)
    : reply_(Call(operation, ServiceResponse.get())) {}

ServiceExchange::~ServiceExchange() {
    // ServiceResponse is null once ExitCleanup has reset it, so only a live document is cleared.
    if (ServiceResponse) {
        ServiceResponse->Clear();
    }
    ReleaseText(reply_.text);
}

bool ServiceExchange::CodeIs(std::string_view code) const {
    // With no document the answer is false for any code asked.
    return ServiceResponse && ServiceResponse->GetText("code") == code;
}

void ShowReplyMessages(const ServiceExchange& exchange, std::span<const ReplyMessage> messages) {
    // Every matching row shows its text, so two rows with the same code show two messages.
    for (const ReplyMessage& message : messages) {
        if (exchange.CodeIs(message.code)) {
            Seams().showSystemMessage(text::Utf8ToLocal(message.textUtf8));
        }
    }
    // Shown after any matched rows, in addition to them.
    if (!exchange.Arrived()) {
        Seams().showSystemMessage(text::Utf8ToLocal("无法连接服务器，请检查网络后重试！"));
    }
}

}  // namespace korvane::app
