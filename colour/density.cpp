/*
 * Reduces a reflectance spectrum to four densities and the index of the largest. D_ISO looks up
 * the three colour rows of the status, adds the shared visual row, forms one weighted sum per row
 * and takes the negative decimal logarithm of a hundredth of it. The tables are constant and no
 * state is kept between calls, so calls need no particular order.
 */
#include "colour/density.h"

#include <cmath>
#include <stdexcept>

namespace GlobalVariables {

namespace {

// ISO 5-3 spectral products as linear weights, each row summing to 100
// within the rounding of its four decimals.
const StatusWeights kStatusA = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.0004, -0.1077, -0.2997, 16.1662,
     33.7973, 25.3121, 13.8622, 6.5315, 2.723, 1.1853, 0.4975, 0.2006, 0.0813, 0.0314, 0.0119, 0.0075},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.0001, -0.012, -0.2564, 2.887, 19.1351, 31.4337, 25.8404, 14.1437,
     5.3654, 1.2955, 0.1659, 0.0035, -0.0015, -0.0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, -0.0034, -0.3725, 2.7628, 20.8478, 32.3954, 26.6839, 13.7112, 3.7233, 0.2752, -0.0217, -0.0019,
     -0.0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const StatusWeights kStatusE = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0001, 0.0004, 0.0027, -0.0419, -0.3728, 11.4921,
     30.713, 27.2826, 17.3613, 8.0369, 3.1981, 1.5211, 0.4947, 0.1529, 0.0911, 0.0479, 0.016, 0.0031,
     0.0005, 0.0001},
    {0, 0, 0, 0, 0, 0, 0, 0, -0.0013, -0.0095, 0.1724, 0.964, 5.4663, 12.8802, 17.5928, 18.9941, 16.7862,
     12.5972, 8.0105, 4.2078, 1.7152, 0.4815, 0.1252, 0.0163, 0.0009, 0.0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.0357, 0.5362, 2.4215, 5.837, 11.1997, 15.7929, 18.7024, 17.4636, 14.3432, 8.8859, 3.5169, 1.1061,
     0.1589, -0.0013, 0.0008, 0.0004, 0.0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The negative side weights belong to the product and must stay for a row to reach 100: blue is
// 72.3666 + 2 * (15.6734 - 1.8503 - 0.0064) = 100, centred on index 5, which is 430 nm. They also
// mean that a spectrum with power only at a negative weight gives a negative sum.
const StatusWeights kStatusI = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.2876, -1.2818, 51.5694, 51.5694,
     -1.2818, -0.2876, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.2876, -1.2818, 51.5694, 51.5694, -1.2818, -0.2876, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, -0.0064, -1.8503, 15.6734, 72.3666, 15.6734, -1.8503, -0.0064, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The red row is copied from Status E, so an edit there changes both. The green row only resembles
// that of Status E (0.1727 against 0.1724 at index 10) and has to stay separate.
const StatusWeights kStatusT = {
    kStatusE.red,
    {0, 0, 0, 0, 0, 0, 0, 0, -0.0013, -0.0096, 0.1727, 0.964, 5.4663, 12.8804, 17.5926, 18.9941, 16.7862,
     12.5972, 8.0105, 4.2078, 1.7152, 0.4815, 0.1252, 0.0163, 0.0009, 0.0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.0555, 0.21, 0.8323, 2.4537, 5.5297, 8.5297, 11.4476, 13.2614, 14.0388, 13.6479, 11.9318, 9.1433,
     5.602, 2.5683, 0.7408, 0.0055, 0.0001, 0.0013, 0.0003, 0.0001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0},
};

const StatusWeightRow kVisual = {
    0.0003, 0.0004, 0.0009, 0.0019, 0.0078, 0.0265, 0.061,  0.1165, 0.2091, 0.3618, 0.6195, 1.0386,
    1.7923, 3.0873, 4.7537, 6.3209, 7.5982, 8.569,  9.2196, 9.4564, 9.2194, 8.5471, 7.5447, 6.3584,
    5.0773, 3.7164, 2.5589, 1.6395, 0.9723, 0.5336, 0.2898, 0.1466, 0.0748, 0.0395, 0.0204, 0.0198,
};

const StatusWeightRow kZeros{};

}  // namespace

// The pointer refers to a constant table that lives as long as the program, so callers keep it
// freely and never delete it.
const StatusWeights* StatusWeightsFor(const QString& status)
{
    if (status == QLatin1String("Status A")) return &kStatusA;
    if (status == QLatin1String("Status E")) return &kStatusE;
    if (status == QLatin1String("Status I")) return &kStatusI;
    if (status == QLatin1String("Status T")) return &kStatusT;
    return nullptr;
}

const StatusWeightRow& VisualWeights()
{
    return kVisual;
}

void D_ISO(std::span<const double> spectrum, const QString& status, std::span<double> result)
{
    // Checked before anything is written, so a throw leaves result as it was. Longer spans are
    // accepted and their extra elements ignored.
    if (spectrum.size() < 36 || result.size() < 5)
        throw std::out_of_range("D_ISO: spectrum of 36 values and result of 5 required");

    const StatusWeights* weights = StatusWeightsFor(status);
    // The order here is the order of the result. An unknown status is no error: its three colour
    // rows are zeros, so a finite spectrum gives infinite red, green and blue densities, a normal
    // visual one, and index 2 as the last of the equal infinities.
    const StatusWeightRow* rows[4] = {
        weights ? &weights->red : &kZeros,
        weights ? &weights->green : &kZeros,
        weights ? &weights->blue : &kZeros,
        &kVisual,
    };

    double sums[4] = {0, 0, 0, 0};
    for (int i = 0; i < 36; ++i) {
        for (int k = 0; k < 4; ++k) {
            const double product = spectrum[i] * (*rows[k])[i];
            sums[k] += product;
        }
    }

    const double ln10 = std::log(10.0);
    // Weights sum to about 100, so a reflectance of 1 throughout gives a density near 0, and 0.1
    // throughout gives a sum near 10 and a density near 1.
    for (int k = 0; k < 4; ++k)
        result[k] = -std::log(sums[k] / 100.0) / ln10;

    // Dominant channel: greater-or-equal, so of equal densities the later
    // one wins; a NaN never compares true.
    result[4] = 0;
    // If the red density is NaN, no later comparison succeeds and the index stays 0; a NaN in a
    // later channel is merely passed over.
    double maximum = result[0];
    for (int k = 1; k < 4; ++k) {
        if (result[k] >= maximum) {
            maximum = result[k];
            result[4] = k;
        }
    }
}

}  // namespace GlobalVariables
