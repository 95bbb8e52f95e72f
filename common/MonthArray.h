#pragma once
// A fixed array indexed by int from a first to a last index, for the 1-based month tables
// (MonthArray: 1..12) and the other ranges the rules use (0..13 for the UTM around a year,
// -1..12 for the IPC factors, 101..111 for index slots). An index outside the range is a
// programming error: asserted in debug builds, undefined otherwise, as with std::array.

#include <array>
#include <cassert>
#include <cstddef>
#include <stdexcept>

namespace vt {

template <typename T, int First, int Last>
struct IndexedArray {
    static_assert(First <= Last, "an empty range");

    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename std::array<T, Last - First + 1>::iterator;
    using const_iterator = typename std::array<T, Last - First + 1>::const_iterator;

    static constexpr int first = First;
    static constexpr int last = Last;

    static constexpr bool contains(int i) { return i >= First && i <= Last; }

    constexpr T& operator[](int i)
    {
        assert(contains(i));
        return elements[slot(i)];
    }
    constexpr const T& operator[](int i) const
    {
        assert(contains(i));
        return elements[slot(i)];
    }
    // Checked access: throws std::out_of_range outside First..Last.
    constexpr T& at(int i) { return contains(i) ? elements[slot(i)] : outOfRange(); }
    constexpr const T& at(int i) const { return contains(i) ? elements[slot(i)] : outOfRange(); }

    // In index order, First to Last.
    constexpr iterator begin() noexcept { return elements.begin(); }
    constexpr iterator end() noexcept { return elements.end(); }
    constexpr const_iterator begin() const noexcept { return elements.begin(); }
    constexpr const_iterator end() const noexcept { return elements.end(); }
    constexpr const_iterator cbegin() const noexcept { return elements.cbegin(); }
    constexpr const_iterator cend() const noexcept { return elements.cend(); }

    static constexpr size_type size() noexcept { return Last - First + 1; }
    constexpr void fill(const T& value) { elements.fill(value); }
    // The element of index First.
    constexpr T* data() noexcept { return elements.data(); }
    constexpr const T* data() const noexcept { return elements.data(); }

    friend constexpr bool operator==(const IndexedArray&, const IndexedArray&) = default;

    // Public only so that the type stays an aggregate ({} and {a, b, c} initialisation);
    // value-initialised, so a table declared without braces starts at zero as well.
    std::array<T, Last - First + 1> elements{};

private:
    static constexpr size_type slot(int i) { return static_cast<size_type>(i - First); }
    [[noreturn]] static T& outOfRange() { throw std::out_of_range("vt::IndexedArray: index out of range"); }
};

// Months 1 to 12.
template <typename T>
using MonthArray = IndexedArray<T, 1, 12>;

} // namespace vt
