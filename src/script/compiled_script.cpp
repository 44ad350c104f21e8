/*
 * Keeps a view of the source and compiles it into bytecode once, at construction.
 */
#include "script/compiled_script.h"

#include "script/script_engine.h"

namespace korvane::script {

CompiledScript::CompiledScript(std::string_view source)
    : source_(source), bytecode_(ScriptEngine::CompileToBytecode(source)) {}

}  // namespace korvane::script
