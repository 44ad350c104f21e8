#pragma once

#include <array>
#include <cstddef>

namespace korvane::script {

// The memory of one engine heap. Small blocks are carved from chunks and kept on free lists by
// size; large ones come from the system one by one; everything goes back at once with Release.
// A heap lives for one reply or one document, so heaps are made and dropped often, and a heap
// makes thousands of small blocks: this makes both cheap. What it holds from the system never
// passes its cap, so freed small blocks count until the heap goes. One thread at a time.
class EnginePool {
  public:
    explicit EnginePool(std::size_t capBytes);
    ~EnginePool();
    EnginePool(const EnginePool&) = delete;
    EnginePool& operator=(const EnginePool&) = delete;

    // nullptr for zero bytes, or when the cap does not allow it.
    void* Allocate(std::size_t size);
    // As realloc: nullptr block allocates, zero size frees; on failure the block stays.
    void* Reallocate(void* block, std::size_t size);
    void Free(void* block);
    // Gives every chunk and block back; nothing handed out before may be used after.
    void Release();

    std::size_t HeldBytes() const { return heldBytes_; }

  private:
    struct Chunk;
    struct LargeBlock;
    struct FreeBlock;

    // Blocks up to this size are small; their sizes are rounded up to kGrain.
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kSmallMax = 1024;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    void* AllocateSmall(std::size_t size);
    void* AllocateLarge(std::size_t size);
    bool Takes(std::size_t bytes) const;

    std::size_t capBytes_;
    std::size_t heldBytes_ = 0;
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
    LargeBlock* large_ = nullptr;
    std::array<FreeBlock*, kSmallMax / kGrain> free_{};
};

}  // namespace korvane::script
