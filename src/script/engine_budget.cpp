/*
 * Connects an EngineBudget to the engine: each hook casts its user data back to the budget, then
 * forwards to its pool or compares the clock with its deadline.
 */
#include "script/engine_budget.h"

#include "duktape.h"

namespace korvane::script {

void* BudgetAlloc(void* udata, std::size_t size) {
    return static_cast<EngineBudget*>(udata)->pool.Allocate(size);
}

void* BudgetRealloc(void* udata, void* block, std::size_t size) {
    return static_cast<EngineBudget*>(udata)->pool.Reallocate(block, size);
}

void BudgetFree(void* udata, void* block) {
    static_cast<EngineBudget*>(udata)->pool.Free(block);
}

}  // namespace korvane::script

// Named by the engine's configuration header; asked every few hundred thousand instructions.
extern "C" duk_bool_t korvane_duk_exec_timeout_check(void* udata) {
    const auto& budget = *static_cast<const korvane::script::EngineBudget*>(udata);
    // A deadline left at max never passes, so no evaluation is cut off.
    return std::chrono::steady_clock::now() >= budget.deadline ? 1 : 0;
}
