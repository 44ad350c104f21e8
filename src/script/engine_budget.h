#pragma once

#include <chrono>
#include <cstddef>

#include "script/engine_pool.h"

namespace korvane::script {

// What one engine heap may take: memory always, time while an evaluation runs. The heap is
// given this as its user data, which its allocator and its execution time-out check receive.
struct EngineBudget {
    static constexpr std::size_t kDefaultCapBytes = 64u * 1024u * 1024u;

    EnginePool pool{kDefaultCapBytes};
    // The engine throws at its next check once this has passed.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// The heap's allocator: the budget's pool, which refuses what would take it past its cap.
void* BudgetAlloc(void* budget, std::size_t size);
void* BudgetRealloc(void* budget, void* block, std::size_t size);
void BudgetFree(void* budget, void* block);

}  // namespace korvane::script
