/*
 * Drives each ServiceClient operation against devservice and checks both ends of it. The client
 * end is the reply code or member read through ReplyMember as client text; the service end is the
 * request devservice recorded, read back through ReceivedRequests in UTF-8. Non-ASCII inputs go
 * through Utf8ToLocal, so the tests see text converted to UTF-8 on the way out and back to client
 * text on the way in. devservice records non-empty passwords as "***" but keeps an empty one
 * empty, so password fields are checked for presence and emptiness, and whether a password arrived
 * intact is read from the reply code. Last always reads the newest record, so each check of what
 * was sent must follow the call it concerns.
 */
#include "service/service_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service_test_support.h"
#include "text/code_page.h"

namespace korvane::service {
namespace {

using korvane::test_support::DevService;
using korvane::test_support::JsonQuote;
using korvane::test_support::JsonValue;
using test_support::ReceivedRequests;
using test_support::ReplyMember;
using text::Utf8ToLocal;
using Names = std::vector<std::string>;

// Every operation against devservice; what the service received is read back from its
// records (UTF-8), what the client got from the reply (client text).
class ServiceClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test needs devservice running, so setup stops here if it did not start.
        ASSERT_TRUE(service_.Ok());
        client_.Init(test_support::kApplicationId, service_.BaseUrl(),
                     test_support::kApplicationKey);
    }

    // The newest request the service received.
    JsonValue Last() {
        // requests.size() - 1 is taken only when at least one request was recorded, so an empty
        // record gives an empty JsonValue instead of indexing past the end.
        const JsonValue requests = ReceivedRequests(service_);
        return requests.size() == 0 ? JsonValue() : requests[requests.size() - 1];
    }

    // The notice carries a quote, a backslash and a slash, so the GetInfo check also covers JSON
    // escaping in the reply.
    DevService service_{DevService::Options{.notice = "Maintenance at 22:00, \"soon\" \\ /"}};
    ServiceClient client_;
};

TEST_F(ServiceClientTest, GetInfoSendsTheBareOne) {
    EXPECT_EQ(ReplyMember(client_.GetInfo().text, "data.notice"),
              "Maintenance at 22:00, \"soon\" \\ /");

    const JsonValue sent = Last();
    EXPECT_EQ(sent["endpoint"].String(), "Software/getInfo");
    EXPECT_EQ(sent["id"].String(), "1");
    // GetInfo sends the text "1" as its payload.
    EXPECT_EQ(sent["payload_text"].String(), "1");
    const std::string& body = sent["body"].String();
    ASSERT_EQ(body.substr(0, 10), "id=1&data=");
    // The search starts at 10, past the "=" and "&" of the "id=1&data=" prefix, so only the
    // escaped cipher is checked.
    EXPECT_EQ(body.find_first_of("+/&=", 10), std::string::npos);
}

TEST_F(ServiceClientTest, RegisterSendsOmittedMembersAsEmptyStrings) {
    // The first registration gives 203, the same name again gives 201, and an empty name gives
    // 202. The payload still carries comment and user_data, as empty strings.
    EXPECT_EQ(ReplyMember(client_.Register("13800138000", "pw", "123456").text, "code"), "203");
    const JsonValue sent = Last();
    EXPECT_EQ(sent["endpoint"].String(), "User/register");
    EXPECT_EQ(sent["payload_text"].String(),
              R"({"username":"13800138000","password":"***","super_password":"***",)"
              R"("comment":"","user_data":""})");

    EXPECT_EQ(ReplyMember(client_.Register("13800138000", "pw", "123456").text, "code"), "201");
    EXPECT_EQ(ReplyMember(client_.Register("", "pw", "123456").text, "code"), "202");
}

TEST_F(ServiceClientTest, ChineseTextArrivesAsUtf8) {
    EXPECT_EQ(
        ReplyMember(client_
                        .Register(Utf8ToLocal("张三@例子.中国"), Utf8ToLocal("密码"), "654321",
                                  Utf8ToLocal("普通用户"), Utf8ToLocal("笔记：第一条"))
                        .text,
                    "code"),
        "203");
    const JsonValue sent = Last();
    // Names lists the members in the order sent, so this also fixes the member order.
    EXPECT_EQ(sent["payload"].Names(),
              (Names{"username", "password", "super_password", "comment", "user_data"}));
    EXPECT_EQ(sent["payload"]["username"].String(), "张三@例子.中国");
    EXPECT_EQ(sent["payload"]["password"].String(), "***");  // the service keeps none
    EXPECT_EQ(sent["payload"]["comment"].String(), "普通用户");
    EXPECT_EQ(sent["payload"]["user_data"].String(), "笔记：第一条");

    EXPECT_EQ(
        ReplyMember(client_.Login(Utf8ToLocal("张三@例子.中国"), Utf8ToLocal("密码")).text, "code"),
        "608");
    // payload_text shows the Chinese name as UTF-8 characters, matching the source literal
    // directly.
    EXPECT_EQ(Last()["payload_text"].String(), R"({"username":"张三@例子.中国","password":"***"})");
}

TEST_F(ServiceClientTest, LoginCodes) {
    service_.CreateAccount("alice", "secret");
    service_.CreateAccount("bob", "pw");
    // A frozen account answers 604 even with its right password.
    service_.Freeze("bob");
    const struct {
        std::string_view user;
        std::string_view password;
        std::string_view code;
    } cases[] = {
        {"alice", "secret", "608"}, {"alice", "Secret", "603"}, {"alice", "", "603"},
        {"carol", "secret", "601"}, {"bob", "pw", "604"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + std::string(c.password));
        const std::string reply = client_.Login(c.user, c.password).text;
        EXPECT_EQ(ReplyMember(reply, "code"), c.code);
        // A token is present exactly when the code is 608.
        EXPECT_EQ(ReplyMember(reply, "data.token").empty(), c.code != "608");
        const JsonValue sent = Last();
        EXPECT_EQ(sent["endpoint"].String(), "User/login");
        EXPECT_EQ(sent["payload"].Names(), (Names{"username", "password"}));
        EXPECT_EQ(sent["payload"]["username"].String(), c.user);
        // Even an empty password arrives as a string member, not omitted or null.
        EXPECT_EQ(sent["payload"]["password"].kind(), JsonValue::Kind::kString);
        EXPECT_EQ(sent["payload"]["password"].String(), c.password.empty() ? "" : "***");
    }
}

TEST_F(ServiceClientTest, ScriptSignificantCharactersArriveUnchanged) {
    // The password mixes quotes, backslashes, a real newline and tab, markup, and the form
    // characters & + = %. The \\n stays two characters in C++ and so reaches the service as a
    // backslash and an n.
    const std::string password = "it's \"q\" \\n \\ back\nslash\t</a>&+=%";
    service_.CreateAccount("dave", password);
    EXPECT_EQ(ReplyMember(client_.Login("dave", password).text, "code"), "608");
    EXPECT_EQ(Last()["payload"]["password"].String(), "***");  // 608: it arrived unchanged
}

TEST_F(ServiceClientTest, LoginAfterLogoutHoldsNoToken) {
    service_.CreateAccount("alice", "secret");
    const std::string token = ReplyMember(client_.Login("alice", "secret").text, "data.token");
    ASSERT_FALSE(token.empty());

    // The first logout with a live token gives 610; the same token again gives 612.
    EXPECT_EQ(ReplyMember(client_.Logout("alice", "secret", token).text, "code"), "610");
    const JsonValue logout = Last();
    EXPECT_EQ(logout["endpoint"].String(), "User/logout");
    EXPECT_EQ(logout["payload"].Names(), (Names{"username", "password", "token"}));
    EXPECT_EQ(logout["payload"]["token"].String(), token);
    // The token is spent.
    EXPECT_EQ(ReplyMember(client_.Logout("alice", "secret", token).text, "code"), "612");

    EXPECT_EQ(ReplyMember(client_.Login("alice", "secret").text, "code"), "608");
    // The login after logout sends only username and password, with no token member.
    EXPECT_EQ(Last()["payload"].Names(), (Names{"username", "password"}));
}

TEST_F(ServiceClientTest, PasswordChange) {
    EXPECT_EQ(ReplyMember(client_.Register("erin", "old", "246810").text, "code"), "203");
    // A wrong super password gives 622 and the right one 620. The later login with the new
    // password shows the change took hold.
    EXPECT_EQ(ReplyMember(client_.PasswordChange("erin", "new", "000000").text, "code"), "622");
    EXPECT_EQ(ReplyMember(client_.PasswordChange("erin", "new", "246810").text, "code"), "620");
    const JsonValue sent = Last();
    EXPECT_EQ(sent["endpoint"].String(), "User/passwordChange");
    EXPECT_EQ(sent["payload_text"].String(),
              R"({"username":"erin","password":"***","super_password":"***"})");
    EXPECT_EQ(ReplyMember(client_.Login("erin", "new").text, "code"), "608");
}

TEST_F(ServiceClientTest, UserDataStoredAndRead) {
    service_.CreateAccount("frank", "pw");
    // The key is Chinese, so the data goes out as UTF-8 and comes back in the reply as client
    // text.
    const std::string data = R"({"地图":[1,2]})";
    EXPECT_EQ(ReplyMember(client_.SetUserData("frank", "pw", Utf8ToLocal(data)).text, "code"),
              "640");
    const JsonValue set = Last();
    EXPECT_EQ(set["endpoint"].String(), "User/setUserData");
    EXPECT_EQ(set["payload"].Names(), (Names{"username", "password", "user_data"}));
    EXPECT_EQ(set["payload"]["user_data"].String(), data);

    const std::string reply = client_.GetUserData("frank", "pw").text;
    EXPECT_EQ(ReplyMember(reply, "code"), "630");
    EXPECT_EQ(ReplyMember(reply, "data.user_data"), Utf8ToLocal(data));
    const JsonValue get = Last();
    EXPECT_EQ(get["endpoint"].String(), "User/getUserData");
    EXPECT_EQ(get["payload_text"].String(), R"({"username":"frank","password":"***"})");
}

// devservice answers these with plain-text error pages.
TEST_F(ServiceClientTest, ErrorPagesGiveTheEmptyText) {
    // An unknown endpoint, another key and another id each draw a plain-text error page, which
    // does not decode and so gives the empty text.
    EXPECT_EQ(client_.Request("User/unknown", "{}").text, "");
    ServiceClient otherKey;
    otherKey.Init(test_support::kApplicationId, service_.BaseUrl(),
                  "0123456789abcdefghij0123456789ABCDEFGHIJ");
    EXPECT_EQ(otherKey.GetInfo().text, "");
    ServiceClient otherId;
    otherId.Init("2", service_.BaseUrl(), test_support::kApplicationKey);
    EXPECT_EQ(otherId.GetInfo().text, "");
}

TEST_F(ServiceClientTest, RawUtf8RepliesDecode) {
    const std::string notice = "欢迎使用 Korvane：\"新\"";
    // With raw_utf8 set, the reply holds UTF-8 bytes unescaped, and the client still turns both
    // the notice and a Chinese username into client text.
    service_.Post("/admin/config", "{\"raw_utf8\":true,\"notice\":" + JsonQuote(notice) + "}");
    EXPECT_EQ(ReplyMember(client_.GetInfo().text, "data.notice"), Utf8ToLocal(notice));
    service_.CreateAccount("李四", "pw");
    EXPECT_EQ(ReplyMember(client_.Login(Utf8ToLocal("李四"), "pw").text, "data.username"),
              Utf8ToLocal("李四"));
}

}  // namespace
}  // namespace korvane::service
