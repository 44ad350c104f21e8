#include "app/shell/service_call.h"

#include "app/shell/client_seams.h"
#include "app/shell/globals.h"
#include "text/code_page.h"
#include "ui/blocking_call.h"

namespace korvane::app {

std::string CallService(const std::function<std::string(service::ServiceClient&)>& operation,
                        bool* replyArrived) {
    std::string reply;
    bool arrived = false;
    service::ServiceClient& client = *TheServiceClient;
    ui::RunBlockingCall([&] {
        reply = operation(client);
        arrived = client.ReplyArrived();
    });
    if (replyArrived != nullptr) {
        *replyArrived = arrived;
    }
    return reply;
}

void ShowNoConnectionMessage() {
    Seams().systemBox.show(text::Utf8ToLocal("无法连接服务器，请检查网络后重试！"));
}

}  // namespace korvane::app
