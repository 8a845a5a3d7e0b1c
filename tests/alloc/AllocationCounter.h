#pragma once

#include <atomic>

// Counts heap allocations made while counting is switched on, on any thread.
namespace alloc
{
    extern std::atomic<bool> counting;
    extern std::atomic<long> count;

    struct Scope
    {
        Scope() { count = 0; counting = true; }
        ~Scope() { counting = false; }
        long allocations() const { return count.load(); }
    };
}
