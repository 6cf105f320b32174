// The CRI window's spectrum store: resized as a bounded array is (values
// kept where the indices stay, new ones zero, every index checked), with
// rows added and dropped at the end without moving the others.

#include "tools/cri/cri_spectrum_store.h"

#include <gtest/gtest.h>

namespace {

using tools::cri::SpectrumStore;

double code(int k, int row) { return 1000.0 * row + k; }

void fill(SpectrumStore& s) {
    for (int r = 0; r <= s.ubound(1); ++r)
        for (int k = 0; k <= s.ubound(0); ++k)
            s(k, r) = code(k, r);
}

TEST(CriSpectrumStore, ResizesAsABoundedArray) {
    SpectrumStore s(70, 2);
    EXPECT_EQ(s.ubound(0), 70);
    EXPECT_EQ(s.ubound(1), 2);
    fill(s);
    // Grown, dropped and grown again: the rows kept hold their values, the
    // rows that come back are zero, however the memory was kept.
    s.resize(70, 5000);
    EXPECT_EQ(s(70, 2), code(70, 2));
    EXPECT_EQ(s(0, 5000), 0.0);
    s(3, 4000) = 7.0;
    s.resize(70, 1);
    EXPECT_EQ(s.ubound(1), 1);
    s.resize(70, 4000);
    EXPECT_EQ(s(3, 4000), 0.0) << "a row dropped comes back empty";
    EXPECT_EQ(s(2, 2), 0.0);
    EXPECT_EQ(s(5, 1), code(5, 1));
    // Fewer values per row keep those still in bounds.
    s.resize(10, 1);
    EXPECT_EQ(s(10, 1), code(10, 1));
    EXPECT_EQ(s(0, 0), code(0, 0));
    s.resize(70, -1);
    EXPECT_EQ(s.ubound(1), -1);
}

TEST(CriSpectrumStore, ChecksEveryIndex) {
    SpectrumStore s(70, 0);
    const SpectrumStore& read = s;
    EXPECT_THROW(s(71, 0), tessara::OutOfBoundsException);
    EXPECT_THROW(s(-1, 0), tessara::OutOfBoundsException);
    EXPECT_THROW(read(0, 1), tessara::OutOfBoundsException);
    EXPECT_THROW(s.ubound(2), tessara::OutOfBoundsException);
    EXPECT_THROW(s.resize(70, -2), tessara::OutOfBoundsException);
    s.resize(70, -1);
    EXPECT_THROW(s(0, 0), tessara::OutOfBoundsException);
}

TEST(CriSpectrumStore, CopiesCompareByTheirValues) {
    SpectrumStore a(70, 3);
    fill(a);
    SpectrumStore b = a;
    EXPECT_EQ(a, b);
    b(4, 3) = -1.0;
    EXPECT_FALSE(a == b);
    b.resize(70, 2);
    a.resize(70, 2);
    EXPECT_EQ(a, b) << "dropped rows do not count";
}

}  // namespace
