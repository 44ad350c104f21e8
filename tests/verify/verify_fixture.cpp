/*
 * Implements the helpers for verification tests. RecordingView stores every call made on the view,
 * converting local-code-page text to UTF-8 so tests compare against UTF-8 literals. DeliveryTest
 * shares one development service across a suite, resets its records before each test and builds
 * endpoints aimed at it.
 */
#include "verify_fixture.h"

#include "text/code_page.h"

namespace korvane::verify {

namespace {

std::string Utf8(const std::string& local) {
    return text::LocalToUtf8(local);
}

}  // namespace

void RecordingView::ShowWarning(const std::string& title, const std::string& text) {
    warnings.push_back({Utf8(title), Utf8(text)});
}

void RecordingView::ShowSystemMessage(const std::string& text) {
    systemMessages.push_back(Utf8(text));
}

void RecordingView::SetCountdownTimerPeriod(std::int32_t periodMs) {
    timerPeriods.push_back(periodMs);
}

void RecordingView::SetCodeButtonEnabled(bool enabled) {
    buttonEnabled.push_back(enabled);
}

void RecordingView::SetCodeButtonCaption(const std::string& caption) {
    captions.push_back(Utf8(caption));
}

std::unique_ptr<korvane::test_support::DevService> DeliveryTest::service_;

void DeliveryTest::SetUpTestSuite() {
    // The service is made once per suite and released in TearDownTestSuite.
    if (!service_) {
        service_ = std::make_unique<korvane::test_support::DevService>();
    }
}

void DeliveryTest::TearDownTestSuite() {
    service_.reset();
}

void DeliveryTest::SetUp() {
    // Fails the test early if the service is not running, before any request reaches it.
    ASSERT_TRUE(service_->Ok());
    service_->Post("/admin/reset", "{}");
}

DeliveryEndpoints DeliveryTest::Endpoints() {
    // Starts from the compiled-in endpoints and replaces only the SMS gateway, CA bundle, and SMTP
    // host and port with the local service's.
    DeliveryEndpoints endpoints = CompiledInEndpoints();
    endpoints.smsGatewayUrl = service_->SmsGatewayUrl();
    endpoints.caBundle = service_->CaBundle();
    endpoints.smtpHost = "127.0.0.1";
    endpoints.smtpPort = service_->SmtpPort();
    return endpoints;
}

korvane::test_support::JsonValue DeliveryTest::Records(const std::string& kind) {
    // Reads back the service's records of one kind ("sms" or "mail") as a JSON list.
    return service_->GetJson("/admin/" + kind)[kind];
}

}  // namespace korvane::verify
