// Storage for the points and pieces of a G-code program: elements keep their addresses while more are added.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "largepages.h"

// Holds its elements in blocks of many at a time, so that a program of a million moves costs a few hundred
// allocations; a deque's blocks of a few elements each cost one allocation per handful of moves, which
// dominated reading a large program.
template <typename T> class SegmentStore {
public:
    SegmentStore() = default;
    SegmentStore(const SegmentStore&) = delete;
    SegmentStore& operator=(const SegmentStore&) = delete;
    ~SegmentStore()
    {
        clear();
        release(0);
    }

    template <typename... Args> T& emplace_back(Args&&... args)
    {
        if (count == blocks.size() * BlockSize) {
            blocks.push_back(static_cast<T*>(::operator new(BlockBytes, std::align_val_t(LargePages::PageBytes))));
            LargePages::advise(blocks.back(), BlockBytes);
        }
        T* slot = blocks[count / BlockSize] + count % BlockSize;
        new (slot) T(std::forward<Args>(args)...);
        ++count;
        return *slot;
    }

    void pop_back()
    {
        --count;
        (*this)[count].~T();
    }

    // Destroys every element and frees every block but the first, which the elements to come reuse.
    void clear()
    {
        while (count > 0) {
            pop_back();
        }
        release(1);
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& operator[](std::size_t i) { return blocks[i / BlockSize][i % BlockSize]; }
    const T& operator[](std::size_t i) const { return blocks[i / BlockSize][i % BlockSize]; }
    T& back() { return (*this)[count - 1]; }

private:
    void release(std::size_t kept)
    {
        while (blocks.size() > kept) {
            ::operator delete(blocks.back(), std::align_val_t(LargePages::PageBytes));
            blocks.pop_back();
        }
    }

    // A huge page of elements per block, aligned to one, so that a block can be backed by it.
    static constexpr std::size_t BlockBytes = LargePages::PageBytes;
    static constexpr std::size_t BlockSize = BlockBytes / sizeof(T);

    std::vector<T*> blocks;
    std::size_t count = 0;
};
