/*
 * Replaces the program's global new and delete operators so that every heap allocation made
 * through them passes through one function. That function adds one to alloc::count, from any
 * thread, but only while alloc::counting is set. Memory comes from malloc, or from posix_memalign
 * for over-aligned requests, and every delete form gives it back with free. The nothrow forms turn
 * a failure into a null return.
 */
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace alloc
{
    std::atomic<bool> counting { false };
    std::atomic<long> count { 0 };
}

namespace
{
    void* allocate (std::size_t size, std::size_t alignment = 0)
    {
        // The allocation is counted before it is served, so a request that then fails still
        // counts. Relaxed order is enough because only the total is read, and nothing else is
        // ordered by it.
        if (alloc::counting.load (std::memory_order_relaxed))
            alloc::count.fetch_add (1, std::memory_order_relaxed);

        // malloc(0) may return null, which the check below would treat as failure. Asking for 1
        // byte makes a zero-size new succeed like any other.
        if (size == 0)
            size = 1;

        void* p = nullptr;
        // Alignments up to max_align_t are already met by malloc. Larger ones, from the
        // align_val_t forms, need posix_memalign, and a nonzero result from it means failure.
        if (alignment > alignof (std::max_align_t))
        {
            if (posix_memalign (&p, alignment, size) != 0)
                p = nullptr;
        }
        else
        {
            p = std::malloc (size);
        }

        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
