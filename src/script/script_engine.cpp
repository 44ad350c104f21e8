/*
 * Runs script text, compiled bytecode and function calls in a Duktape heap of its own, and turns
 * every result into text, a number or a boolean. Each public call goes through Perform. Perform
 * converts code and arguments to the engine's text, fills a Job of plain pointers, sets a deadline
 * for the length of the call and runs RunJob under duk_safe_call, so a script error only becomes
 * nullopt. The heap allocates through the engine's EngineBudget, and both MakeHeap and DestroyHeap
 * empty that budget's pool, which is how Reset starts over. CompileToBytecode compiles in a
 * scratch engine and hands back only the dumped bytes, which Execute(const CompiledScript&) later
 * loads.
 */
#include "script/script_engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "duktape.h"
#include "script/compiled_script.h"
#include "script/engine_budget.h"
#include "script/engine_text.h"

namespace korvane::script {

namespace {

using Clock = std::chrono::steady_clock;

void FatalError(void*, const char*) {
    // Only reached for an error outside every protected call, which our calls never leave.
    std::abort();
}

// Sets the engine's deadline for the length of one call into it.
class DeadlineScope {
  public:
    // The limit counts from construction, so in Perform the text conversion done before the scope
    // is made is not charged; limitMs 5000 puts the deadline five seconds after now.
    DeadlineScope(EngineBudget& budget, int limitMs) : budget_(budget) {
        budget_.deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    }
    // Resetting to the largest time point leaves no deadline in force between calls, and this also
    // happens when the call ended in a script error.
    ~DeadlineScope() { budget_.deadline = Clock::time_point::max(); }
    DeadlineScope(const DeadlineScope&) = delete;
    DeadlineScope& operator=(const DeadlineScope&) = delete;

  private:
    EngineBudget& budget_;
};

}  // namespace

// What one protected call does, in plain pointers: RunJob is left by the engine's longjmp when
// the script throws, so nothing in its frame may need a destructor.
struct ScriptEngine::Job {
    Action action;
    Want want;
    const char* code;
    std::size_t codeSize;
    const std::string* args;
    std::size_t argCount;
};

// Shipped code is compiled as eval code, the way Execute compiles its text, so that running
// the bytecode declares the same globals with the same attributes.
constexpr duk_uint_t kCompileAsExecute = DUK_COMPILE_EVAL;

// Leaves the dumped bytecode buffer as the single return value; a syntax error thrown while
// compiling unwinds out of here, and the safe call reports it as a failure.
int ScriptEngine::CompileJob(duk_context* ctx, void* udata) {
    const Job& job = *static_cast<const Job*>(udata);
    duk_compile_lstring(ctx, kCompileAsExecute, job.code, job.codeSize);
    duk_dump_function(ctx);
    return 1;
}

int ScriptEngine::RunJob(duk_context* ctx, void* udata) {
    const Job& job = *static_cast<const Job*>(udata);
    // CallGlobal reads the global property named by code and drops the global object beneath it; a
    // missing name leaves undefined, and calling that below throws, which the safe call turns into
    // a failure.
    if (job.action == Action::CallGlobal) {
        duk_push_global_object(ctx);
        duk_get_prop_lstring(ctx, -1, job.code, job.codeSize);
        duk_remove(ctx, -2);
    } else if (job.action == Action::RunBytecode) {
        // The bytes are copied into a fixed buffer because duk_load_function takes its bytecode
        // from a buffer on the value stack and replaces it with the function.
        void* bytes = duk_push_fixed_buffer(ctx, job.codeSize);
        std::copy_n(job.code, job.codeSize, static_cast<char*>(bytes));
        duk_load_function(ctx);
        // As eval code called by Execute: `this` is the global object.
        duk_push_global_object(ctx);
        duk_call_method(ctx, 0);
    } else {
        // Evaluate and CallExpression both evaluate the text; for CallExpression the completion
        // value is the function that is called below.
        duk_eval_lstring(ctx, job.code, job.codeSize);
    }
    if (job.action == Action::CallGlobal || job.action == Action::CallExpression) {
        // Grows the value stack so that every argument fits; each one is pushed as a string, in
        // order.
        duk_require_stack(ctx, static_cast<duk_idx_t>(job.argCount));
        for (std::size_t i = 0; i < job.argCount; ++i) {
            duk_push_lstring(ctx, job.args[i].data(), job.args[i].size());
        }
        duk_call(ctx, static_cast<duk_idx_t>(job.argCount));
    }
    switch (job.want) {
        case Want::Text:
            // Undefined and null become the empty text rather than "undefined" or "null"; any
            // other value takes the engine's ToString, so 1.5 gives "1.5".
            if (duk_is_null_or_undefined(ctx, -1)) {
                duk_pop(ctx);
                duk_push_lstring(ctx, "", 0);
            } else {
                duk_to_string(ctx, -1);
            }
            break;
        case Want::Number:
            // ToNumber coercion: "12" gives 12, and undefined gives NaN.
            duk_to_number(ctx, -1);
            break;
        case Want::Boolean:
            duk_to_boolean(ctx, -1);
            break;
        case Want::Nothing:
            break;
    }
    return 1;
}

// Token is private, so outside the class this is the only way to make an engine, and every engine
// it hands out has a heap.
std::shared_ptr<ScriptEngine> ScriptEngine::Create() {
    auto engine = std::make_shared<ScriptEngine>(Token{});
    if (!engine->MakeHeap()) {
        return nullptr;
    }
    return engine;
}

ScriptEngine::ScriptEngine(Token) : budget_(std::make_unique<EngineBudget>()) {}

ScriptEngine::~ScriptEngine() {
    DestroyHeap();
}

// The pool is emptied before the new heap allocates from it, so a heap never starts on what an
// earlier one left.
bool ScriptEngine::MakeHeap() {
    budget_->pool.Release();
    ctx_ = duk_create_heap(BudgetAlloc, BudgetRealloc, BudgetFree, budget_.get(), FatalError);
    return ctx_ != nullptr;
}

void ScriptEngine::DestroyHeap() {
    if (ctx_ == nullptr) {
        return;
    }
    // Everything the heap holds is in its pool, so the pool going is the heap going: the
    // engine's own teardown would only collect and free it piece by piece. Nothing of ours
    // registers a finalizer (JScript has none) or holds anything outside the heap.
    ctx_ = nullptr;
    // With ctx_ already null, Perform refuses every call until a later MakeHeap succeeds.
    budget_->pool.Release();
}

void ScriptEngine::Reset() {
    DestroyHeap();
    MakeHeap();
}

int ScriptEngine::TimeLimitMs() const {
    // Only a positive timeout is used as given: -1 or 0 gives 5000 ms, and 200 gives 200 ms.
    return properties_.timeoutMs > 0 ? properties_.timeoutMs : kDefaultTimeLimitMs;
}

std::optional<ScriptEngine::Result> ScriptEngine::Perform(Action action, Want want,
                                                          std::string_view code,
                                                          std::span<const std::string_view> args) {
    if (ctx_ == nullptr) {
        return std::nullopt;
    }
    // Bytecode is binary and passes through unchanged, while source and arguments are converted to
    // the engine's text. These strings live in Perform's frame, not in RunJob's, so the Job's
    // pointers stay valid through the safe call even when RunJob is left by longjmp.
    const std::string engineCode =
        action == Action::RunBytecode ? std::string(code) : ToEngineText(code);
    std::vector<std::string> engineArgs;
    engineArgs.reserve(args.size());
    for (std::string_view arg : args) {
        engineArgs.push_back(ToEngineText(arg));
    }
    Job job{action,           want, engineCode.data(), engineCode.size(), engineArgs.data(),
            engineArgs.size()};

    DeadlineScope deadline(*budget_, TimeLimitMs());
    // Makes room for the one value the safe call leaves, checked before the call starts.
    if (duk_check_stack(ctx_, 2) == 0) {
        return std::nullopt;
    }
    // With one return value asked for, the stack holds one value afterwards either way: the result
    // on success or the error on failure. The pop below removes it in both cases.
    const bool ok = duk_safe_call(ctx_, RunJob, &job, 0, 1) == DUK_EXEC_SUCCESS;
    std::optional<Result> result;
    if (ok) {
        result.emplace();
        switch (want) {
            case Want::Text: {
                duk_size_t size = 0;
                const char* bytes = duk_get_lstring(ctx_, -1, &size);
                // The bytes are read before the pop, because the pointer into the engine's string
                // is only good while the value stays on the stack.
                result->text = FromEngineText(std::string_view(bytes, size));
                break;
            }
            case Want::Number:
                result->number = duk_get_number(ctx_, -1);
                break;
            case Want::Boolean:
                result->boolean = duk_get_boolean(ctx_, -1) != 0;
                break;
            case Want::Nothing:
                break;
        }
    }
    duk_pop(ctx_);
    return result;
}

bool ScriptEngine::Execute(std::string_view code) {
    return Perform(Action::Evaluate, Want::Nothing, code, {}).has_value();
}

// An empty bytecode vector, which CompileToBytecode returns when the text does not compile, falls
// back to running the source, so the failure shows here as false.
bool ScriptEngine::Execute(const CompiledScript& script) {
    const std::vector<unsigned char>& bytecode = script.Bytecode();
    if (bytecode.empty()) {
        return Execute(script.Source());
    }
    const std::string_view bytes(reinterpret_cast<const char*>(bytecode.data()), bytecode.size());
    return Perform(Action::RunBytecode, Want::Nothing, bytes, {}).has_value();
}

std::vector<unsigned char> ScriptEngine::CompileToBytecode(std::string_view code) {
    // The scratch engine is released on return, so compiling leaves nothing in any engine the
    // caller holds.
    const std::shared_ptr<ScriptEngine> scratch = Create();
    if (!scratch) {
        return {};
    }
    const std::string engineCode = ToEngineText(code);
    Job job{Action::Evaluate, Want::Nothing, engineCode.data(), engineCode.size(), nullptr, 0};
    duk_context* ctx = scratch->ctx_;
    DeadlineScope deadline(*scratch->budget_, scratch->TimeLimitMs());
    if (duk_check_stack(ctx, 2) == 0) {
        return {};
    }
    std::vector<unsigned char> bytecode;
    if (duk_safe_call(ctx, CompileJob, &job, 0, 1) == DUK_EXEC_SUCCESS) {
        duk_size_t size = 0;
        // The bytes are copied into the vector before the pop and before the scratch engine goes,
        // because the pointer points into its heap.
        const auto* bytes = static_cast<const unsigned char*>(duk_get_buffer_data(ctx, -1, &size));
        if (bytes != nullptr) {
            bytecode.assign(bytes, bytes + size);
        }
    }
    duk_pop(ctx);
    return bytecode;
}

std::optional<std::string> ScriptEngine::EvalText(std::string_view code) {
    auto result = Perform(Action::Evaluate, Want::Text, code, {});
    return result ? std::optional<std::string>(std::move(result->text)) : std::nullopt;
}

std::optional<double> ScriptEngine::EvalNumber(std::string_view code) {
    auto result = Perform(Action::Evaluate, Want::Number, code, {});
    return result ? std::optional<double>(result->number) : std::nullopt;
}

std::optional<bool> ScriptEngine::EvalBool(std::string_view code) {
    auto result = Perform(Action::Evaluate, Want::Boolean, code, {});
    return result ? std::optional<bool>(result->boolean) : std::nullopt;
}

std::optional<std::string> ScriptEngine::CallGlobal(std::string_view name,
                                                    std::span<const std::string_view> args) {
    auto result = Perform(Action::CallGlobal, Want::Text, name, args);
    return result ? std::optional<std::string>(std::move(result->text)) : std::nullopt;
}

std::optional<std::string> ScriptEngine::CallExpression(std::string_view function,
                                                        std::span<const std::string_view> args) {
    auto result = Perform(Action::CallExpression, Want::Text, function, args);
    return result ? std::optional<std::string>(std::move(result->text)) : std::nullopt;
}

}  // namespace korvane::script
