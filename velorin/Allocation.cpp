// The converter's C++ allocation operators, over the C allocator.
//
// The operators here take the place of the C++ runtime's in the executable,
// the dynamically linked one and the statically linked one alike: every form
// of new asks malloc, calls the new-handler for as long as one is installed
// and the request still fails, and then throws std::bad_alloc; the nothrow
// forms answer null instead. So a shortage reaches the run as
// std::bad_alloc, its "out of memory", and an allocator put in front of
// malloc (a preloaded one that fails on purpose) sees the C++ allocations
// too; an allocator library linked in with an operator new of its own (one
// that ends the process when memory runs out) would not replace them.
//
// Only the executables carry this unit: the tests keep the operators of
// their own runtime, and a sanitizer build keeps the sanitizer's.
#include <cstddef>
#include <cstdlib>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// The C library gives a freed block of more than 128 KiB back to the system
// at once, and the top of its heap too once it outgrows the trim threshold:
// a text that grows by doubling then gets fresh pages at every step, each a
// page fault. Blocks up to 4 MiB come from the heap instead, which keeps
// what is freed for the next request (the run ends soon anyway). Larger
// ones are mapped and given back when freed: the few texts that grow that
// large (a long list item) would otherwise hold every smaller step they
// grew through, the peak then half as large again as the text. Set before
// main, before the first large request.
[[maybe_unused]] const bool heapKeepsFreedBlocks = [] {
    ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();
#endif

// malloc may answer null for a request of 0 bytes; new may not.
std::size_t atLeastOneByte(std::size_t size) {
    return size == 0 ? 1 : size;
}

void* allocateOrNull(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(atLeastOneByte(size))) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            return nullptr;
        }
        handler();
    }
}

void* allocate(std::size_t size) {
    if (void* block = allocateOrNull(size)) {
        return block;
    }
    throw std::bad_alloc();
}

// posix_memalign takes any power of two that is a multiple of the size of a
// pointer; new asks for no less than the default alignment, which is one.
void* allocateAlignedOrNull(std::size_t size, std::align_val_t alignment) {
    const std::size_t bytes = static_cast<std::size_t>(alignment);
    const std::size_t atLeast = bytes < sizeof(void*) ? sizeof(void*) : bytes;
    for (;;) {
        void* block = nullptr;
        if (::posix_memalign(&block, atLeast, atLeastOneByte(size)) == 0) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            return nullptr;
        }
        handler();
    }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (void* block = allocateAlignedOrNull(size, alignment)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAlignedOrNull(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAlignedOrNull(size, alignment);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
