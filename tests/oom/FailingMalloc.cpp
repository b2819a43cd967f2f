// FailingMalloc: preloaded into the converter (LD_PRELOAD), it makes the
// VELORIN_FAIL_AT-th request to malloc, calloc or realloc of the process
// answer null with ENOMEM, as a real shortage would; every other request is
// passed on to the allocator behind it. Requests made while that one is still
// being looked up are served from a small static pool.
#include <dlfcn.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

long requestsBeforeFailure = -1;
bool lookingUp = false;
void* (*realMalloc)(std::size_t) = nullptr;
void* (*realCalloc)(std::size_t, std::size_t) = nullptr;
void* (*realRealloc)(void*, std::size_t) = nullptr;
alignas(16) char pool[1 << 16];
std::size_t poolUsed = 0;

void lookUp() {
    if (lookingUp) {
        return;
    }
    lookingUp = true;
    const char* failAt = std::getenv("VELORIN_FAIL_AT");
    requestsBeforeFailure = failAt != nullptr ? std::atol(failAt) : -1;
    realMalloc = reinterpret_cast<void* (*)(std::size_t)>(dlsym(RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<void* (*)(std::size_t, std::size_t)>(dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<void* (*)(void*, std::size_t)>(dlsym(RTLD_NEXT, "realloc"));
}

bool shouldFail() {
    if (requestsBeforeFailure <= 0 || --requestsBeforeFailure > 0) {
        return false;
    }
    errno = ENOMEM;
    return true;
}

// Zero-filled: the pool is static and never handed out twice.
void* fromPool(std::size_t size) {
    const std::size_t rounded = (size + 15) & ~static_cast<std::size_t>(15);
    if (poolUsed + rounded > sizeof pool) {
        return nullptr;
    }
    void* block = pool + poolUsed;
    poolUsed += rounded;
    return block;
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    if (realMalloc == nullptr) {
        lookUp();
        if (realMalloc == nullptr) {
            return fromPool(size);
        }
    }
    return shouldFail() ? nullptr : realMalloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    if (realCalloc == nullptr) {
        lookUp();
        if (realCalloc == nullptr) {
            return fromPool(count * size);
        }
    }
    return shouldFail() ? nullptr : realCalloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    if (realRealloc == nullptr) {
        lookUp();
    }
    return shouldFail() ? nullptr : realRealloc(block, size);
}
}
