#include "platform/md5.h"
#include "script/compiled_script.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "service/authcode.h"
#include "service/authcode_script.h"
#include "text/code_page.h"

namespace korvane::service {

// A fresh engine per reply, so that nothing a reply did can outlive it. The reply goes in as
// an argument, never as script text.
namespace {

// A host for one reply with the decoder loaded, compiled once for the process.
script::ScriptHost DecoderHost() {
    static const script::CompiledScript decoder(AuthcodeScript);
    script::ScriptHost host;
    if (const auto engine = host.Engine()) {
        engine->Execute(decoder);
    }
    return host;
}

}  // namespace

std::string AuthcodeDecode(std::string_view cipherText, std::string_view key) {
    return DecoderHost().Run("uc_authcode", cipherText, "DECODE", key, "0");
}

AuthcodeKey PrepareAuthcodeKey(std::string_view key) {
    const std::string k = platform::Md5Hex(text::LocalToUtf8(std::string(key)));
    return {platform::Md5Hex(std::string_view(k).substr(0, 16)),
            platform::Md5Hex(std::string_view(k).substr(16, 16))};
}

std::string AuthcodeDecode(std::string_view cipherText, const AuthcodeKey& key) {
    return DecoderHost().Run("authcode_decode", cipherText, key.keya, key.keyb);
}

}  // namespace korvane::service
