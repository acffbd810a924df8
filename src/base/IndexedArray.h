#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace vorda {

// The size-type place of an int index the caller has already checked to be in range.
constexpr std::size_t AsIndex(int index) {
    assert(index >= 0);
    return static_cast<std::size_t>(index);
}

// A fixed array whose places are numbered with int: the table indices and slot numbers that
// records and files hold as numbers. Indexing with an int is checked in debug builds; indexing
// with a size, iterators and the rest of std::array stay as they are.
template <class T, int N>
struct IndexedArray : std::array<T, static_cast<std::size_t>(N)> {
    using Base = std::array<T, static_cast<std::size_t>(N)>;
    using Base::operator[];

    constexpr T& operator[](int index) {
        assert(index >= 0 && index < N);
        return Base::operator[](AsIndex(index));
    }
    constexpr const T& operator[](int index) const {
        assert(index >= 0 && index < N);
        return Base::operator[](AsIndex(index));
    }
};

} // namespace vorda
