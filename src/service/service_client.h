#pragma once

#include <string>
#include <string_view>

#include "script/json_doc.h"
#include "service/authcode.h"
#include "service/service_reply.h"

namespace korvane::service {

// The client's single gateway to the account service. Every operation returns the decrypted
// reply text (client text), or the empty text when anything failed, with whether any response
// came back.
class ServiceClient {
  public:
    ServiceClient();
    ~ServiceClient();
    ServiceClient(const ServiceClient& other);
    ServiceClient& operator=(const ServiceClient& other);

    void Init(std::string_view applicationId, std::string_view baseUrl,
              std::string_view applicationKey);
    ServiceReply GetInfo();
    ServiceReply Register(std::string_view username, std::string_view password,
                          std::string_view superPassword, std::string_view comment = {},
                          std::string_view userData = {});
    ServiceReply PasswordChange(std::string_view username, std::string_view password,
                                std::string_view superPassword);
    ServiceReply Login(std::string_view username, std::string_view password);
    ServiceReply Logout(std::string_view username, std::string_view password,
                        std::string_view token);
    ServiceReply GetUserData(std::string_view username, std::string_view password);
    ServiceReply SetUserData(std::string_view username, std::string_view password,
                             std::string_view userData);
    ServiceReply Request(std::string_view endpoint, std::string_view payload);

  private:
    std::string applicationId_;
    std::string baseUrl_;
    std::string applicationKey_;
    AuthcodeKey decodeKey_;
    script::JsonDoc PayloadDoc;
};

}  // namespace korvane::service
