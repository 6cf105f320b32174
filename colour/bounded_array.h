#pragma once
// Bounds-checked arrays of one, two or three dimensions, declared by the
// upper bound of each dimension (every dimension starts at index 0; an upper
// bound of -1 gives a dimension without elements).
//
// Every element access checks all indices first and throws
// OutOfBoundsException before anything is read or written, so a caller that
// passes a bad selector fails at the first table access with its outputs
// untouched. Arrays can be resized (keeping the number of dimensions and
// every element whose indices stay in bounds) or replaced by assignment.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessara {

class OutOfBoundsException : public std::out_of_range {
public:
    explicit OutOfBoundsException(const std::string& what) : std::out_of_range(what) {}
};

// The throw of a failed index check, kept out of line so that the check
// itself stays small enough to be inlined into every element access.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowIndexOutOfBounds(std::int64_t index, int upperBound) {
    throw OutOfBoundsException("array index out of bounds: " + std::to_string(index) + " (upper bound " +
                               std::to_string(upperBound) + ")");
}

template <class T, int N>
class Array {
    static_assert(N >= 1 && N <= 3, "arrays have one to three dimensions");

public:
    using value_type = T;

    // No elements in any dimension.
    Array() { ub_.fill(-1); }

    template <class... U>
        requires(sizeof...(U) == N && (std::is_integral_v<U> && ...))
    explicit Array(U... upperBounds) {
        const std::array<std::int64_t, N> ub{static_cast<std::int64_t>(upperBounds)...};
        setBounds(ub);
        data_.assign(count(), T{});
    }

    // Upper bound of dimension `dim` (0-based), -1 when it has no elements.
    int ubound(int dim = 0) const {
        if (dim < 0 || dim >= N)
            throw OutOfBoundsException("array dimension out of range");
        return ub_[dim];
    }
    // Number of elements of dimension `dim`.
    int extent(int dim = 0) const { return ubound(dim) + 1; }
    // Number of elements altogether.
    std::size_t count() const {
        std::size_t n = 1;
        for (int d = 0; d < N; ++d)
            n *= static_cast<std::size_t>(ub_[d] + 1);
        return n;
    }

    template <class... I>
        requires(sizeof...(I) == N && (std::is_integral_v<I> && ...))
    T& operator()(I... idx) {
        return data_[offset({static_cast<std::int64_t>(idx)...})];
    }
    template <class... I>
        requires(sizeof...(I) == N && (std::is_integral_v<I> && ...))
    const T& operator()(I... idx) const {
        return data_[offset({static_cast<std::int64_t>(idx)...})];
    }

    // The contiguous block of all elements whose first index is `i` (for a
    // two-dimensional array one row, for a three-dimensional one a matrix),
    // checked once; element [i][j] is block(i)[j], [i][j][k] is
    // block(i)[j * extent(2) + k].
    T* block(std::int64_t i) { return data_.data() + blockOffset(i); }
    const T* block(std::int64_t i) const { return data_.data() + blockOffset(i); }

    // New upper bounds; elements whose indices stay in bounds keep their
    // values, new elements are zero or empty.
    template <class... U>
        requires(sizeof...(U) == N && (std::is_integral_v<U> && ...))
    void resize(U... upperBounds) {
        Array fresh(upperBounds...);
        copyOverlap(fresh);
        *this = std::move(fresh);
    }

    // One more element at the end (one-dimensional arrays only).
    void append(const T& value)
        requires(N == 1)
    {
        data_.push_back(value);
        ++ub_[0];
    }

    void fill(const T& value) {
        for (auto& e : data_)
            e = value;
    }

    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }

    bool operator==(const Array& other) const = default;

private:
    void setBounds(const std::array<std::int64_t, N>& ub) {
        for (int d = 0; d < N; ++d) {
            if (ub[d] < -1 || ub[d] > 0x3fffffff)
                throw OutOfBoundsException("array upper bound out of range");
            ub_[d] = static_cast<int>(ub[d]);
        }
    }

    std::size_t offset(const std::array<std::int64_t, N>& idx) const {
        std::size_t off = 0;
        for (int d = 0; d < N; ++d) {
            if (idx[d] < 0 || idx[d] > ub_[d]) [[unlikely]]
                ThrowIndexOutOfBounds(idx[d], ub_[d]);
            off = off * static_cast<std::size_t>(ub_[d] + 1) + static_cast<std::size_t>(idx[d]);
        }
        return off;
    }

    std::size_t blockOffset(std::int64_t i) const {
        if (i < 0 || i > ub_[0]) [[unlikely]]
            ThrowIndexOutOfBounds(i, ub_[0]);
        return static_cast<std::size_t>(i) * (count() / static_cast<std::size_t>(ub_[0] + 1));
    }

    void copyOverlap(Array& to) const {
        if constexpr (N == 1) {
            for (int i = 0; i <= ub_[0] && i <= to.ub_[0]; ++i)
                to(i) = (*this)(i);
        } else if constexpr (N == 2) {
            for (int i = 0; i <= ub_[0] && i <= to.ub_[0]; ++i)
                for (int j = 0; j <= ub_[1] && j <= to.ub_[1]; ++j)
                    to(i, j) = (*this)(i, j);
        } else {
            for (int i = 0; i <= ub_[0] && i <= to.ub_[0]; ++i)
                for (int j = 0; j <= ub_[1] && j <= to.ub_[1]; ++j)
                    for (int k = 0; k <= ub_[2] && k <= to.ub_[2]; ++k)
                        to(i, j, k) = (*this)(i, j, k);
        }
    }

    std::array<int, N> ub_{};
    std::vector<T> data_;
};

// The element type of a two-dimensional array whose elements (k, i) with
// the same second index lie together, one column after another: the
// samples of an imported file, each sample's values in one piece, as the
// reader parses them and as a window that keeps them per sample holds
// them, so that the values can pass from one to the next without a copy.
// Indexed, bounded and resized as any two-dimensional array.
template <class T>
struct ByColumn {};

template <class T>
class Array<ByColumn<T>, 2> {
public:
    using value_type = T;

    Array() = default;
    Array(int ub0, int ub1) {
        setBounds(ub0, ub1);
        data_.assign(count(), T{});
    }

    // Takes `values`, column after column, as the elements of an array of
    // `rows` rows and `columns` columns, without copying them; `values` holds
    // at least that many (any more are dropped, their room kept).
    static Array Adopt(std::vector<T>&& values, int rows, int columns) {
        Array a;
        a.setBounds(rows - 1, columns - 1);
        if (values.size() < a.count())
            throw OutOfBoundsException("too few values for the array's bounds");
        values.resize(a.count());
        a.data_ = std::move(values);
        return a;
    }

    // Gives the elements up, column after column (the array keeps its
    // number of rows and has no columns left).
    std::vector<T> Release() {
        ub_[1] = -1;
        return std::exchange(data_, {});
    }

    int ubound(int dim = 0) const {
        if (dim < 0 || dim > 1)
            throw OutOfBoundsException("array dimension out of range");
        return ub_[dim];
    }
    int extent(int dim = 0) const { return ubound(dim) + 1; }
    std::size_t count() const {
        return static_cast<std::size_t>(ub_[0] + 1) * static_cast<std::size_t>(ub_[1] + 1);
    }

    template <class I, class J>
        requires(std::is_integral_v<I> && std::is_integral_v<J>)
    T& operator()(I k, J i) {
        return data_[offset(static_cast<std::int64_t>(k), static_cast<std::int64_t>(i))];
    }
    template <class I, class J>
        requires(std::is_integral_v<I> && std::is_integral_v<J>)
    const T& operator()(I k, J i) const {
        return data_[offset(static_cast<std::int64_t>(k), static_cast<std::int64_t>(i))];
    }

    // The extent(0) elements of column `i` in one piece, checked once.
    T* column(std::int64_t i) { return data_.data() + columnOffset(i); }
    const T* column(std::int64_t i) const { return data_.data() + columnOffset(i); }

    // New upper bounds; elements whose indices stay in bounds keep their
    // values, new elements are zero or empty.
    void resize(int ub0, int ub1) {
        if (ub0 == ub_[0]) {
            // Columns added or dropped at the end: the others stay where
            // they are.
            setBounds(ub0, ub1);
            data_.resize(count());
            return;
        }
        Array fresh(ub0, ub1);
        for (int i = 0; i <= ub_[1] && i <= ub1; ++i)
            for (int k = 0; k <= ub_[0] && k <= ub0; ++k)
                fresh(k, i) = (*this)(k, i);
        *this = std::move(fresh);
    }

    void fill(const T& value) {
        for (auto& e : data_)
            e = value;
    }

    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }

    bool operator==(const Array& other) const { return ub_ == other.ub_ && data_ == other.data_; }

private:
    void setBounds(std::int64_t ub0, std::int64_t ub1) {
        for (const std::int64_t ub : {ub0, ub1})
            if (ub < -1 || ub > 0x3fffffff)
                throw OutOfBoundsException("array upper bound out of range");
        ub_ = {static_cast<int>(ub0), static_cast<int>(ub1)};
    }

    std::size_t offset(std::int64_t k, std::int64_t i) const {
        if (k < 0 || k > ub_[0]) [[unlikely]]
            ThrowIndexOutOfBounds(k, ub_[0]);
        if (i < 0 || i > ub_[1]) [[unlikely]]
            ThrowIndexOutOfBounds(i, ub_[1]);
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(ub_[0] + 1) + static_cast<std::size_t>(k);
    }

    std::size_t columnOffset(std::int64_t i) const {
        if (i < 0 || i > ub_[1]) [[unlikely]]
            ThrowIndexOutOfBounds(i, ub_[1]);
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(ub_[0] + 1);
    }

    std::array<int, 2> ub_{-1, -1};
    std::vector<T> data_;
};

template <class T>
using ColumnArray = Array<ByColumn<T>, 2>;

template <class T>
using Array1 = Array<T, 1>;
template <class T>
using Array2 = Array<T, 2>;
template <class T>
using Array3 = Array<T, 3>;

}  // namespace tessara
