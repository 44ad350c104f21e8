/*
 * Builds the SMS gateway's request URL for a verification code and sends it with one HTTPS GET.
 * SmsRequestUrl strips trailing slashes from the gateway base and appends fixed query fields and
 * the phone number. It then appends the message, converted by Utf8ToLocal and percent-encoded.
 * SendCodeBySms passes that URL to net::WebFetch with the endpoints' CA bundle and the SMS wait
 * budgets, and returns only the fetch outcome's requestSent flag.
 */
#include "verify/sms_sender.h"

#include "net/fetch_options.h"
#include "net/fetch_types.h"
#include "net/wait_budgets.h"
#include "text/code_page.h"
#include "verify/percent_encode.h"

namespace korvane::verify {

namespace {

constexpr const char* kGatewayAccount = "Korvane";
constexpr const char* kGatewayPasswordDigest = "c46d38108f6c0a5aa1fc1d7c0d0e6a16";

}  // namespace

std::string SmsRequestUrl(std::string_view gatewayUrl, const std::string& phone,
                          const std::string& code) {
    while (!gatewayUrl.empty() && gatewayUrl.back() == '/') {
        gatewayUrl.remove_suffix(1);
    }
    // The message is put into Utf8ToLocal's output encoding before it is percent-encoded, so the c
    // parameter carries those converted bytes and not the UTF-8 source bytes.
    const std::string message = text::Utf8ToLocal("【Korvane】您正在进行手机认证，验证码") + code +
                                text::Utf8ToLocal("，5分钟内有效");
    std::string url(gatewayUrl);
    url += "/sms?u=";
    url += kGatewayAccount;
    url += "&p=";
    url += kGatewayPasswordDigest;
    url += "&m=" + phone;
    url += "&c=" + PercentEncode(message);
    return url;
}

bool SendCodeBySms(const DeliveryEndpoints& endpoints, const std::string& phone,
                   const std::string& code) {
    const std::string url = SmsRequestUrl(endpoints.smsGatewayUrl, phone, code);
    net::FetchOutcome outcome;
    // The stall timeout equals the whole-call budget, so a reply that trickles is cut only when
    // the total budget runs out and not by an earlier stall limit.
    net::WebFetch(net::FetchRequest{.url = url,
                                    .options = {.caBundle = endpoints.caBundle,
                                                .connectTimeout = net::budget::kSmsConnect,
                                                .stallTimeout = net::budget::kSmsTotal,
                                                .totalTimeout = net::budget::kSmsTotal},
                                    .outcomeOut = &outcome});
    // A gateway that took the whole request may send the message however it answers.
    return outcome.requestSent;
}

}  // namespace korvane::verify
