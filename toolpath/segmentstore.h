// Storage for the points and pieces of a G-code program: elements keep their addresses while more are added.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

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
            blocks.push_back(static_cast<T*>(::operator new(sizeof(T) * BlockSize, std::align_val_t(alignof(T)))));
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
            ::operator delete(blocks.back(), std::align_val_t(alignof(T)));
            blocks.pop_back();
        }
    }

    // About a quarter of a megabyte of points per block.
    static constexpr std::size_t BlockSize = 4096;

    std::vector<T*> blocks;
    std::size_t count = 0;
};
