#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/dev_service.h"
#include "support/loopback_listener.h"
#include "verify/code_request.h"
#include "verify/delivery_endpoints.h"

namespace korvane::verify {

// A login window that records what the code request and the countdown do to it. Texts are
// kept in UTF-8 so expectations read as written.
class RecordingView : public CodeRequestView {
  public:
    struct Warning {
        std::string title;
        std::string text;
    };

    std::string accountText;  // client text
    std::vector<Warning> warnings;
    std::vector<std::string> systemMessages;
    std::vector<std::int32_t> timerPeriods;
    std::vector<bool> buttonEnabled;
    std::vector<std::string> captions;

    std::string AccountText() override { return accountText; }
    void ShowWarning(const std::string& title, const std::string& text) override;
    void ShowSystemMessage(const std::string& text) override;
    void SetCountdownTimerPeriod(std::int32_t periodMs) override;
    void SetCodeButtonEnabled(bool enabled) override;
    void SetCodeButtonCaption(const std::string& caption) override;
};

using korvane::test_support::ClosedLoopbackPort;

// One devservice for the whole test program; every test starts with its records cleared.
class DeliveryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static korvane::test_support::DevService& Service() { return *service_; }
    // The compiled-in settings with the servers of this program's devservice.
    static DeliveryEndpoints Endpoints();
    static korvane::test_support::JsonValue Records(const std::string& kind);  // "sms" or "mail"

  private:
    static std::unique_ptr<korvane::test_support::DevService> service_;
};

}  // namespace korvane::verify
