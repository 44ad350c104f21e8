/*
 * Sends one request to the service. The payload is converted from client text to UTF-8,
 * authcode-encoded under the application key, and posted as the form fields id and data to baseUrl
 * followed by "index.php/api/" and the endpoint. The reply's text, up to any zero byte, is decoded
 * with the prepared decodeKey when the config has one and with the application key otherwise. It
 * is returned together with whether a reply arrived.
 */
#include "service/request.h"

#include <algorithm>

#include "net/fetch_options.h"
#include "net/wait_budgets.h"
#include "service/authcode.h"
#include "text/code_page.h"

namespace korvane::service {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string EscapeFormValue(std::string_view text) {
    std::string escaped(text);
    // Base64 output can hold '+' and '/'; left unescaped, form decoding reads '+' as a space, and
    // '&' would start a new field.
    ReplaceAll(escaped, "+", "%2B");
    ReplaceAll(escaped, "&", "%26");
    ReplaceAll(escaped, "/", "%2F");
    return escaped;
}

ServiceReply SendRequest(const ServiceConfig& config, std::string_view endpoint,
                         std::string_view payload) {
    const std::string payload8 = text::LocalToUtf8(std::string(payload));
    const std::string cipher = AuthcodeEncode(payload8, config.applicationKey);
    std::string body = "id=";
    body += config.applicationId;
    body += "&data=";
    body += EscapeFormValue(cipher);
    std::string url(config.baseUrl);
    url += "index.php/api/";
    url += endpoint;

    net::FetchOutcome outcome;
    const net::ByteBuffer reply =
        net::WebFetch(net::FetchRequest{.url = url,
                                        .method = net::kMethodPost,
                                        .postText = body,
                                        .options = {.caBundle = std::nullopt,
                                                    .connectTimeout = net::budget::kServiceConnect,
                                                    .stallTimeout = net::budget::kServiceTotal,
                                                    .totalTimeout = net::budget::kServiceTotal,
                                                    .maxBodyBytes = net::budget::kServiceReplyCap},
                                        .outcomeOut = &outcome});
    // The text stops at the first zero byte, or takes the whole buffer when there is none.
    const std::string replyText(reply.begin(), std::find(reply.begin(), reply.end(), 0));
    // Decoding gives the empty text when the reply does not check out under the key, while arrived
    // still reports outcome.replied.
    return {.text = config.decodeKey != nullptr ? AuthcodeDecode(replyText, *config.decodeKey)
                                                : AuthcodeDecode(replyText, config.applicationKey),
            .arrived = outcome.replied};
}

}  // namespace korvane::service
