// The reply decoder's script against the script it replaced (authcode_reference.js, kept here
// as the oracle): on every reply of a corpus of good and broken ones, both give the same text.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "script/script_host.h"
#include "service/authcode.h"
#include "service/authcode_cipher.h"
#include "text/code_page.h"

namespace korvane::service::test_support {
extern const std::string_view ReferenceAuthcodeScript;
}

namespace korvane::service {
namespace {

constexpr std::string_view kKey = "Tq3Hc8WmZr5Bx1NvKe7Lp2YdFs9Gu4JoAi6RwEb0";

// The reference keeps no state between calls, so one engine serves the whole corpus.
class Reference {
  public:
    Reference() { host_.ExecuteStatement(test_support::ReferenceAuthcodeScript); }
    std::string Decode(const std::string& cipher, const std::string& key) {
        return host_.Run("uc_authcode", cipher, "DECODE", key, "0");
    }

  private:
    script::ScriptHost host_;
};

// Cipher texts of several payloads, keys and expiries, and their damaged forms.
std::vector<std::string> Corpus(const std::string& key) {
    const std::string payloads[] = {
        "",
        R"({"code":"608","data":{"token":"t-1"}})",
        text::LocalToUtf8(text::Utf8ToLocal("{\"notice\":\"欢迎使用 Korvane，本周六维护。\"}")),
        std::string(300, 'x') + "\xE4\xB8\xAD",
        "\xFF\xFE not UTF-8",              // bytes no UTF-8 text has
        "\xC0\xAF overlong slash",         // an overlong form
        "\xED\xA0\x80 a surrogate",        // a UTF-16 surrogate written as UTF-8
        "\xF4\x90\x80\x80 past U+10FFFF",  // beyond the last code point
        std::string("with\0zero", 9),      // a zero byte inside
    };
    const std::string_view expiries[] = {kNoExpiry, "0000000001", "9999999999"};
    std::vector<std::string> corpus;
    for (const std::string& payload : payloads) {
        // Expiry only moves the stamp: every one of them on one payload is enough.
        const std::span<const std::string_view> stamps(expiries, payload == payloads[1] ? 3 : 1);
        for (const std::string_view expiry : stamps) {
            const std::string good = AuthcodeEncodeWithSalt(payload, key, "5e6f", expiry);
            corpus.push_back(good);
            corpus.push_back(good + "=");
            corpus.push_back(good + "==");
            corpus.push_back(good.substr(0, 4) + " \r\n" + good.substr(4));
            const std::size_t stride = good.size() / 9 + 1;
            for (std::size_t cut = 0; cut < good.size(); cut += stride) {
                corpus.push_back(good.substr(0, cut));
            }
            for (std::size_t at = 0; at < good.size(); at += stride) {
                std::string damaged = good;
                damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
                corpus.push_back(damaged);
                damaged[at] = '*';
                corpus.push_back(damaged);
            }
        }
    }
    return corpus;
}

TEST(AuthcodeDecoderScript, DecodesEveryReplyAsTheScriptItReplaced) {
    const std::string keys[] = {std::string(kKey), "0123456789abcdefghij0123456789ABCDEFGHIJ", "k",
                                text::Utf8ToLocal("密钥")};
    Reference reference;
    int decoded = 0;
    for (const std::string& key : keys) {
        const std::vector<std::string> corpus = Corpus(key);
        for (const std::string& decodeKey : {key, std::string(kKey)}) {
            for (const std::string& cipher : corpus) {
                const std::string text = AuthcodeDecode(cipher, decodeKey);
                ASSERT_EQ(text, reference.Decode(cipher, decodeKey))
                    << cipher << " key " << decodeKey;
                decoded += text.empty() ? 0 : 1;
            }
        }
    }
    // The corpus holds replies that decode, not only ones that fail.
    EXPECT_GT(decoded, 20);
}

}  // namespace
}  // namespace korvane::service
