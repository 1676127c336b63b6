#pragma once
// Memory for the biggest buffers (a whole ledger read at once, a display's
// lines). Its pages are made ready in one call, as huge pages where the
// system lends them: faulting in 4 KB at a time as they are first written
// costs more here than the work done in them, and a ledger read out of order
// misses the address translations of small pages at every line. Memory given
// back is kept for the next buffer, up to a limit, as the heap keeps small
// ones. Its bytes are left as they were: write before reading.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace vezna {

class ReadyMemory {
public:
    ReadyMemory() = default;
    explicit ReadyMemory(size_t bytes);
    ~ReadyMemory();
    ReadyMemory(ReadyMemory&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0))
    {
    }
    ReadyMemory& operator=(ReadyMemory&& o) noexcept
    {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        return *this;
    }

    char* data() const { return data_; }
    // At least the bytes asked for.
    size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
};

// `n` records of a plain type in ready memory.
template <class T>
class ReadyArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit ReadyArray(size_t n) : memory_(n * sizeof(T)), size_(n) {}
    T* data() const { return reinterpret_cast<T*>(memory_.data()); }
    T& operator[](size_t i) const { return data()[i]; }
    size_t size() const { return size_; }

private:
    ReadyMemory memory_;
    size_t size_;
};

} // namespace vezna
