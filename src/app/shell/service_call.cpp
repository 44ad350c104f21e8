/*
 * Runs a service client operation through ui::RunBlockingCall and returns its reply text. The
 * reply and the client's arrival flag are taken on the call's thread, where the reply is also
 * loaded into a document when one is given. The flag reaches the caller's pointer only after the
 * call returns. Both public entry points share one helper and differ only in the document they
 * pass.
 */
#include "app/shell/service_call.h"

#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "text/code_page.h"
#include "ui/blocking_call.h"

namespace korvane::app {

namespace {

std::string Call(const std::function<std::string(service::ServiceClient&)>& operation,
                 bool* replyArrived, script::JsonDoc* loadInto) {
    std::string reply;
    bool arrived = false;
    // Dereferenced before the call starts, so CreateGlobals must already have made the client.
    service::ServiceClient& client = *TheServiceClient;
    // The document is the call's alone until the call has ended: nothing on the GUI thread
    // reads it while the call runs.
    ui::RunBlockingCall([&] {
        reply = operation(client);
        // Read on the same thread straight after the operation, from the client that operation
        // used.
        arrived = client.ReplyArrived();
        if (loadInto != nullptr) {
            loadInto->Load(reply);
        }
    });
    // Written here on the GUI thread, after the call has ended, never from inside the blocking
    // call.
    if (replyArrived != nullptr) {
        *replyArrived = arrived;
    }
    return reply;
}

}  // namespace

std::string CallService(const std::function<std::string(service::ServiceClient&)>& operation,
                        bool* replyArrived) {
    return Call(operation, replyArrived, nullptr);
}

std::string CallServiceAndLoad(const std::function<std::string(service::ServiceClient&)>& operation,
                               bool* replyArrived) {
    return Call(operation, replyArrived, ServiceResponse.get());
}

void ShowNoConnectionMessage() {
    Seams().systemBox.show(text::Utf8ToLocal("无法连接服务器，请检查网络后重试！"));
}

}  // namespace korvane::app
