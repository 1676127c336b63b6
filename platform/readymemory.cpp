#include "platform/readymemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace vezna {

namespace {

constexpr size_t HugePage = size_t(2) << 20;
// What is kept for later buffers: a big ledger and its display.
constexpr size_t KeptLimit = size_t(96) << 20;

struct Kept {
    std::mutex lock;
    std::vector<std::pair<char*, size_t>> blocks;
    size_t bytes = 0;
};

// Never destroyed: buffers may be given back while the program ends.
Kept& KeptBlocks()
{
    static Kept* kept = new Kept;
    return *kept;
}

// A kept block that fits without wasting more than the request itself.
bool TakeKept(size_t size, char*& data, size_t& got)
{
    Kept& k = KeptBlocks();
    std::lock_guard<std::mutex> guard(k.lock);
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it) {
        if (it->second < size || it->second > 2 * size) continue;
        data = it->first;
        got = it->second;
        k.bytes -= got;
        k.blocks.erase(it);
        return true;
    }
    return false;
}

bool Keep(char* data, size_t size)
{
    Kept& k = KeptBlocks();
    std::lock_guard<std::mutex> guard(k.lock);
    if (k.bytes + size > KeptLimit) return false;
    k.blocks.emplace_back(data, size);
    k.bytes += size;
    return true;
}

char* MapHugeAligned(size_t size)
{
    void* p = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    char* const start = static_cast<char*>(p);
    const uintptr_t at = (reinterpret_cast<uintptr_t>(start) + HugePage - 1) / HugePage * HugePage;
    char* const aligned = reinterpret_cast<char*>(at);
    const size_t head = static_cast<size_t>(aligned - start);
    if (head > 0) ::munmap(start, head);
    if (HugePage - head > 0) ::munmap(aligned + size, HugePage - head);
    ::madvise(aligned, size, MADV_HUGEPAGE);
    // Where the system cannot make them ready now, pages come as touched.
    ::madvise(aligned, size, MADV_POPULATE_WRITE);
    return aligned;
}

} // namespace

ReadyMemory::ReadyMemory(size_t bytes)
{
    if (bytes == 0) return;
    const size_t size = (bytes + HugePage - 1) / HugePage * HugePage;
    if (TakeKept(size, data_, size_)) return;
    data_ = MapHugeAligned(size);
    size_ = size;
}

ReadyMemory::~ReadyMemory()
{
    if (data_ && !Keep(data_, size_)) ::munmap(data_, size_);
}

} // namespace vezna
