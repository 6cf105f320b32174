#pragma once
// The CRI window's store of spectra: one 5 nm spectrum (indices 0..70, 380
// to 730 nm) per row of the list, read and written as store(k, row) with
// both indices checked, resized by its upper bounds as a bounded array is
// (values kept where the indices stay in bounds, new ones zero).
//
// Each row's spectrum lies in one piece, the rows one after another, so a
// resize that changes only the number of rows adds or drops rows at the
// end: the memory grows geometrically and is kept when rows are dropped
// (given back once the rows fill less than a quarter of it), so that adding rows costs what the rows added cost, however many the
// store holds already. (A bounded array of 71 lines of one value per row
// moves every value of every row at each growth.)

#include "colour/bounded_array.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools::cri {

class SpectrumStore {
public:
    SpectrumStore(int ubValues, int ubRows) { resize(ubValues, ubRows); }

    double& operator()(std::int64_t k, std::int64_t row) { return data_[offset(k, row)]; }
    double operator()(std::int64_t k, std::int64_t row) const { return data_[offset(k, row)]; }

    // 0: the spectrum's values, 1: the rows.
    int ubound(int dim) const {
        if (dim < 0 || dim > 1)
            throw tessara::OutOfBoundsException("array dimension out of range");
        return dim == 0 ? ubValues_ : ubRows_;
    }

    void resize(int ubValues, int ubRows) {
        if (ubValues < -1 || ubRows < -1 || ubValues > 0x3fff || ubRows > 0x3fffffff)
            throw tessara::OutOfBoundsException("array upper bound out of range");
        const std::size_t rows = static_cast<std::size_t>(ubRows + 1);
        if (ubValues == ubValues_) {
            // Rows dropped keep their memory, until the store holds a
            // quarter of it; rows added come in zero.
            data_.resize(rows * width());
            if (data_.size() < data_.capacity() / 4)
                data_.shrink_to_fit();
        } else {
            std::vector<double> fresh(rows * static_cast<std::size_t>(ubValues + 1));
            for (int r = 0; r <= ubRows && r <= ubRows_; ++r)
                for (int k = 0; k <= ubValues && k <= ubValues_; ++k)
                    fresh[static_cast<std::size_t>(r) * static_cast<std::size_t>(ubValues + 1) +
                          static_cast<std::size_t>(k)] = (*this)(k, r);
            data_.swap(fresh);
            ubValues_ = ubValues;
        }
        ubRows_ = ubRows;
    }

    // Takes `values`, spectrum after spectrum of ubValues + 1 values each, as
    // the store's first rows, without copying them, and then holds ubRows + 1
    // rows (those beyond the values come in zero).
    void Adopt(std::vector<double>&& values, int ubValues, int ubRows) {
        const std::size_t given = values.size() / static_cast<std::size_t>(ubValues + 1);
        data_ = std::move(values);
        data_.resize(given * static_cast<std::size_t>(ubValues + 1));
        ubValues_ = ubValues;
        ubRows_ = static_cast<int>(given) - 1;
        resize(ubValues, ubRows);
    }

    // The ubound(0) + 1 values of a row, in one piece.
    const double* Row(std::int64_t row) const { return data_.data() + offset(0, row); }

    bool operator==(const SpectrumStore& other) const {
        return ubValues_ == other.ubValues_ && ubRows_ == other.ubRows_ && data_ == other.data_;
    }

private:
    std::size_t width() const { return static_cast<std::size_t>(ubValues_ + 1); }
    std::size_t offset(std::int64_t k, std::int64_t row) const {
        if (k < 0 || k > ubValues_) [[unlikely]]
            tessara::ThrowIndexOutOfBounds(k, ubValues_);
        if (row < 0 || row > ubRows_) [[unlikely]]
            tessara::ThrowIndexOutOfBounds(row, ubRows_);
        return static_cast<std::size_t>(row) * width() + static_cast<std::size_t>(k);
    }

    int ubValues_ = -1;
    int ubRows_ = -1;
    std::vector<double> data_;
};

}  // namespace tools::cri
