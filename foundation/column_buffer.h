#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include <sys/mman.h>

namespace cardo {

// Mappings of large column buffers kept after their buffer is gone, for the next buffer to take:
// a fresh mapping pays a page fault per page on first touch, which a server answering one large
// read after another would pay on every request. Process-wide and bounded; takeColumnMapping
// gives a mapping of exactly bytes (nullptr when none is kept that fits), keepColumnMapping takes
// one over (false when it is not kept: the caller unmaps it).
void *takeColumnMapping(std::size_t bytes);
bool keepColumnMapping(void *mapping, std::size_t bytes);

// A growable array of plain values for the columns of a ColumnStore. It differs from std::vector
// in two ways that matter for a column of a hundred thousand rows: growing a large buffer remaps
// its pages instead of copying them (the first edit after a load appends to every column, and a
// copy of every column would cost more than the edit), and growing does not zero what the caller
// is about to overwrite.
template <typename T> class ColumnBuffer final
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ColumnBuffer() = default;
    ColumnBuffer(const ColumnBuffer &other) { *this = other; }
    ColumnBuffer(ColumnBuffer &&other) noexcept { swap(other); }
    ColumnBuffer &operator=(const ColumnBuffer &other)
    {
        if (this != &other) {
            clear();
            reserve(other.m_size);
            if (other.m_size != 0) {
                std::memcpy(m_data, other.m_data, other.m_size * sizeof(T));
            }
            m_size = other.m_size;
        }
        return *this;
    }
    ColumnBuffer &operator=(ColumnBuffer &&other) noexcept
    {
        ColumnBuffer moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~ColumnBuffer() { release(); }

    void swap(ColumnBuffer &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_mapped, other.m_mapped);
        std::swap(m_exact, other.m_exact);
    }

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](std::size_t i) { return m_data[i]; }
    const T &operator[](std::size_t i) const { return m_data[i]; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

    void clear() { m_size = 0; }
    // The capacity to grow to: a sixteenth more; only a sixty-fourth the first time after
    // reserveExact, so that the first edit after a load adds little to the memory of its rows
    // (and later growth, which remaps pages, stays rare).
    std::size_t grownCapacity() const
    {
        return m_capacity + (m_exact ? m_capacity / 64 : m_capacity / 16) + 16;
    }
    // Room for exactly this many values, as many as a load brings.
    void reserveExact(std::size_t capacity)
    {
        reserve(capacity);
        m_exact = true;
    }
    void push_back(T value)
    {
        if (m_size == m_capacity) {
            reserve(grownCapacity());
        }
        m_data[m_size++] = value;
    }
    // Appends count values.
    void append(const T *values, std::size_t count)
    {
        if (count > m_capacity - m_size) {
            reserve(m_size + count);
        }
        copyBytes(reinterpret_cast<char *>(m_data + m_size), reinterpret_cast<const char *>(values),
                  count * sizeof(T));
        m_size += count;
    }
    // New values are left as they are: the caller overwrites them.
    void resize(std::size_t size)
    {
        if (size > m_capacity) {
            reserve(size);
        }
        m_size = size;
    }

    void reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity) {
            return;
        }
        if (capacity > std::size_t(-1) / sizeof(T) / 2) {
            throw std::bad_alloc();
        }
        const std::size_t bytes = capacity * sizeof(T);
        if (bytes >= kMapBytes) {
            growMapped(bytes);
        } else {
            void *p = std::realloc(m_data, bytes);
            if (p == nullptr) {
                throw std::bad_alloc();
            }
            m_data = static_cast<T *>(p);
        }
        m_capacity = capacity;
        m_exact = false;
    }

private:
    // Copies n bytes. The short copies that texts make (a cell is seldom over 32 bytes) are done
    // inline with fixed-size moves that overlap, without a call into the library per cell.
    static void copyBytes(char *dst, const char *src, std::size_t n)
    {
        if (n > 32) {
            std::memcpy(dst, src, n);
        } else if (n >= 16) {
            std::memcpy(dst, src, 16);
            std::memcpy(dst + n - 16, src + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(dst, src, 8);
            std::memcpy(dst + n - 8, src + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(dst, src, 4);
            std::memcpy(dst + n - 4, src + n - 4, 4);
        } else if (n != 0) {
            dst[0] = src[0];
            dst[n / 2] = src[n / 2];
            dst[n - 1] = src[n - 1];
        }
    }

    // From this size a buffer has pages of its own, which the kernel can move when it grows.
    static constexpr std::size_t kMapBytes = 256 * 1024;

    void growMapped(std::size_t bytes)
    {
        void *p = nullptr;
        const std::size_t oldBytes = m_capacity * sizeof(T);
        void *kept = nullptr;
        // A buffer that at least doubles (a writer filling rows it did not count) moves into a
        // kept mapping, whose pages are already there, when one fits: copying the values costs less
        // than a page fault per new page. Smaller steps, the first edit after a load, remap.
        if (m_mapped && bytes / 2 >= oldBytes && (kept = takeColumnMapping(bytes)) != nullptr) {
            std::memcpy(kept, m_data, m_size * sizeof(T));
            if (!keepColumnMapping(m_data, oldBytes)) {
                munmap(m_data, oldBytes);
            }
            p = kept;
        } else if (m_mapped) {
            p = mremap(m_data, oldBytes, bytes, MREMAP_MAYMOVE);
        } else {
            p = takeColumnMapping(bytes);
            if (p == nullptr) {
                p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            }
            if (p != MAP_FAILED && m_size != 0) {
                std::memcpy(p, m_data, m_size * sizeof(T));
            }
            if (p != MAP_FAILED) {
                std::free(m_data);
            }
        }
        if (p == MAP_FAILED) {
            throw std::bad_alloc();
        }
        m_data = static_cast<T *>(p);
        m_mapped = true;
    }

    void release()
    {
        if (m_mapped) {
            if (!keepColumnMapping(m_data, m_capacity * sizeof(T))) {
                munmap(m_data, m_capacity * sizeof(T));
            }
        } else {
            std::free(m_data);
        }
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
        m_mapped = false;
    }

    T *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    bool m_mapped = false;
    bool m_exact = false;
};

} // namespace cardo
