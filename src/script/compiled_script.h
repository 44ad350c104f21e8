#pragma once

#include <string_view>
#include <vector>

namespace korvane::script {

// Script text that ships with the client, compiled once into the engine's bytecode, so that
// every fresh engine loads it instead of compiling the text again. The bytes are only ever
// made here, from the text given, in this process: bytecode from anywhere else is never
// loaded (the engine does not check it).
class CompiledScript {
  public:
    // Compiles `source` (client text that must outlive this object) in a scratch engine.
    explicit CompiledScript(std::string_view source);

    std::string_view Source() const { return source_; }
    // Empty when the text did not compile; the engine then runs the text itself.
    const std::vector<unsigned char>& Bytecode() const { return bytecode_; }

  private:
    std::string_view source_;
    std::vector<unsigned char> bytecode_;
};

}  // namespace korvane::script
