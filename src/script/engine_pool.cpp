/*
 * Hands out one engine heap's memory under a byte cap. Requests up to 1024 bytes are rounded to a
 * multiple of 16 and carved from 64 KiB chunks, with one free list per rounded size; larger ones
 * get their own malloc on a doubly linked list. The size word before each block lets Free and
 * Reallocate tell small from large. heldBytes_ counts only chunks and large blocks, which Takes
 * checks against the cap.
 */
#include "script/engine_pool.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KORVANE_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define KORVANE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define KORVANE_POISON(address, size) ((void)(address), (void)(size))
#define KORVANE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace korvane::script {

// Every block has kGrain bytes in front of it whose first word is its size: the class of a
// small block, the exact size of a large one. A large block also has its list links in front.
namespace {

constexpr std::size_t kHeader = 16;
static_assert(kHeader >= sizeof(std::size_t) && kHeader % alignof(std::max_align_t) == 0);

std::size_t& SizeOf(void* block) {
    return *std::launder(reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader));
}

}  // namespace

struct EnginePool::Chunk {
    Chunk* next;
    std::size_t bytes;
};

// The links, then the block's own kHeader bytes whose first word is its size, whatever the
// size of a pointer.
struct EnginePool::LargeBlock {
    LargeBlock* prev;
    LargeBlock* next;
    alignas(kHeader) std::size_t size;
};

struct EnginePool::FreeBlock {
    FreeBlock* next;
};

EnginePool::EnginePool(std::size_t capBytes) : capBytes_(capBytes) {}

EnginePool::~EnginePool() {
    Release();
}

// Written as a subtraction so that held plus requested can never wrap: with a 64 MiB cap and 32
// KiB short of it held, a 64 KiB chunk is refused.
bool EnginePool::Takes(std::size_t bytes) const {
    return bytes <= capBytes_ && heldBytes_ <= capBytes_ - bytes;
}

void* EnginePool::Allocate(std::size_t size) {
    if (size == 0) {
        return nullptr;
    }
    return size <= kSmallMax ? AllocateSmall(size) : AllocateLarge(size);
}

void* EnginePool::AllocateSmall(std::size_t size) {
    // E.g. 1 to 16 bytes give index 0 and 16, 17 gives index 1 and 32, and 1024 gives index 63,
    // the last list.
    const std::size_t index = (size - 1) / kGrain;
    const std::size_t rounded = (index + 1) * kGrain;
    // A reused block's header still holds the rounded size written when it was first carved, so it
    // is not written again.
    if (FreeBlock* reused = free_[index]) {
        KORVANE_UNPOISON(reinterpret_cast<char*>(reused) - kHeader, kHeader + rounded);
        free_[index] = reused->next;
        return reused;
    }
    const std::size_t need = kHeader + rounded;
    if (static_cast<std::size_t>(end_ - next_) < need) {
        constexpr std::size_t kChunkHeader = (sizeof(Chunk) + kGrain - 1) / kGrain * kGrain;
        if (!Takes(kChunkBytes)) {
            return nullptr;
        }
        auto* raw = static_cast<char*>(std::malloc(kChunkBytes));
        if (raw == nullptr) {
            return nullptr;
        }
        heldBytes_ += kChunkBytes;
        chunks_ = new (raw) Chunk{chunks_, kChunkBytes};
        next_ = raw + kChunkHeader;
        end_ = raw + kChunkBytes;
        KORVANE_POISON(next_, static_cast<std::size_t>(end_ - next_));
    }
    char* block = next_ + kHeader;
    next_ += need;
    KORVANE_UNPOISON(block - kHeader, need);
    SizeOf(block) = rounded;
    return block;
}

void* EnginePool::AllocateLarge(std::size_t size) {
    static_assert(sizeof(LargeBlock) % kHeader == 0, "keeps the block aligned");
    static_assert(offsetof(LargeBlock, size) == sizeof(LargeBlock) - kHeader,
                  "SizeOf finds a large block's size");
    // Comparing size with the cap first keeps the sum below from overflowing.
    if (size > capBytes_ || !Takes(sizeof(LargeBlock) + size)) {
        return nullptr;
    }
    auto* raw = static_cast<char*>(std::malloc(sizeof(LargeBlock) + size));
    if (raw == nullptr) {
        return nullptr;
    }
    heldBytes_ += sizeof(LargeBlock) + size;
    auto* large = new (raw) LargeBlock{nullptr, large_, size};
    if (large_ != nullptr) {
        large_->prev = large;
    }
    large_ = large;
    return raw + sizeof(LargeBlock);
}

void EnginePool::Free(void* block) {
    if (block == nullptr) {
        return;
    }
    // Large blocks record sizes above 1024 and small ones at most 1024, so the header alone picks
    // the branch.
    const std::size_t size = SizeOf(block);
    if (size <= kSmallMax) {
        // Since size is the rounded class, size / kGrain - 1 is the index AllocateSmall used; the
        // block's bytes stay counted in heldBytes_.
        auto* freed = new (block) FreeBlock{free_[size / kGrain - 1]};
        free_[size / kGrain - 1] = freed;
        KORVANE_POISON(static_cast<char*>(block) - kHeader, kHeader);
        KORVANE_POISON(static_cast<char*>(block) + sizeof(FreeBlock), size - sizeof(FreeBlock));
        return;
    }
    auto* large = reinterpret_cast<LargeBlock*>(static_cast<char*>(block) - sizeof(LargeBlock));
    (large->prev != nullptr ? large->prev->next : large_) = large->next;
    if (large->next != nullptr) {
        large->next->prev = large->prev;
    }
    heldBytes_ -= sizeof(LargeBlock) + size;
    std::free(large);
}

void* EnginePool::Reallocate(void* block, std::size_t size) {
    if (block == nullptr) {
        return Allocate(size);
    }
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    const std::size_t old = SizeOf(block);
    if (old <= kSmallMax && size <= old) {
        return block;  // a small block keeps its class when it shrinks
    }
    void* moved = Allocate(size);
    if (moved == nullptr) {
        return nullptr;
    }
    // For a small block, old is its rounded class, e.g. a 20-byte block grown to 40 bytes copies
    // 32 bytes into a 48-byte block.
    std::memcpy(moved, block, old < size ? old : size);
    Free(block);
    return moved;
}

void EnginePool::Release() {
    while (chunks_ != nullptr) {
        Chunk* chunk = chunks_;
        chunks_ = chunk->next;
        KORVANE_UNPOISON(chunk, chunk->bytes);
        std::free(chunk);
    }
    while (large_ != nullptr) {
        LargeBlock* large = large_;
        large_ = large->next;
        std::free(large);
    }
    next_ = end_ = nullptr;
    // The free lists and the next_/end_ range pointed into the chunks just freed, so they are
    // emptied too.
    free_.fill(nullptr);
    heldBytes_ = 0;
}

}  // namespace korvane::script
