#include "script/compiled_script.h"

#include <gtest/gtest.h>

#include <string>

#include "script/script_engine.h"

namespace korvane::script {
namespace {

// The globals a script declares, as Execute of its text leaves them: functions, variables
// (deletable, as eval code makes them), `this` at the top level, and text outside ASCII.
constexpr std::string_view kScript =
    "var seen = this === (function () { return this; })();\n"
    "var greeting = '\xC4\xE3\xBA\xC3';\n"  // 你好 in code page 936
    "function twice(n) { return n * 2; }\n";

TEST(CompiledScript, DeclaresWhatExecuteOfTheTextDeclares) {
    const CompiledScript script(kScript);
    ASSERT_FALSE(script.Bytecode().empty());

    for (const bool compiled : {false, true}) {
        SCOPED_TRACE(compiled ? "compiled" : "text");
        const auto engine = ScriptEngine::Create();
        ASSERT_TRUE(engine);
        EXPECT_TRUE(compiled ? engine->Execute(script) : engine->Execute(kScript));
        EXPECT_EQ(engine->EvalText("twice(21)"), "42");
        EXPECT_EQ(engine->EvalText("greeting"), "\xC4\xE3\xBA\xC3");
        EXPECT_EQ(engine->EvalBool("seen"), true);
        EXPECT_EQ(engine->EvalBool("delete greeting"), true);
    }
}

TEST(CompiledScript, TextThatDoesNotCompileFailsAsItsTextWould) {
    const CompiledScript script("function (");
    EXPECT_TRUE(script.Bytecode().empty());
    const auto engine = ScriptEngine::Create();
    ASSERT_TRUE(engine);
    EXPECT_FALSE(engine->Execute(script));
    EXPECT_TRUE(engine->Execute("1"));  // the engine is still usable
}

}  // namespace
}  // namespace korvane::script
