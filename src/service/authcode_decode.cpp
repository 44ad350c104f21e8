#include "script/compiled_script.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "service/authcode.h"
#include "service/authcode_script.h"

namespace korvane::service {

// A fresh engine per reply, so that nothing a reply did can outlive it. The reply goes in as
// an argument, never as script text.
std::string AuthcodeDecode(std::string_view cipherText, std::string_view key) {
    // Compiled once for the process; each reply's engine loads it.
    static const script::CompiledScript decoder(AuthcodeScript);
    script::ScriptHost host;
    if (const auto engine = host.Engine()) {
        engine->Execute(decoder);
    }
    return host.Run("uc_authcode", cipherText, "DECODE", key, "0");
}

}  // namespace korvane::service
