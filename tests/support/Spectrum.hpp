#pragma once
// How a stretch of sound's energy spreads over frequency, for tests that listen:
// Hann-windowed blocks through a radix-2 FFT, their power summed per bin.
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace rh::test {

// Power per bin (block/2 + 1 bins from 0 Hz to half the rate) of every whole block of x.
inline std::vector<double> power_spectrum(const std::vector<float>& x, std::size_t block = 4096) {
    std::vector<double> power(block / 2 + 1, 0.0);
    std::vector<std::complex<double>> a(block);
    const double pi = std::acos(-1.0);
    for (std::size_t start = 0; start + block <= x.size(); start += block) {
        for (std::size_t i = 0; i < block; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(block));
            a[i] = x[start + i] * w;
        }
        for (std::size_t i = 1, j = 0; i < block; ++i) {  // bit reversal
            std::size_t bit = block >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= block; len <<= 1) {
            const std::complex<double> step = std::polar(1.0, -2.0 * pi / static_cast<double>(len));
            for (std::size_t i = 0; i < block; i += len) {
                std::complex<double> w(1.0);
                for (std::size_t k = 0; k < len / 2; ++k) {
                    const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                    w *= step;
                }
            }
        }
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(a[k]);
    }
    return power;
}

// The share of the power at or above hz, in decibels (-300 for none at all).
inline double db_above(const std::vector<double>& power, double rate, double hz) {
    double total = 0.0, above = 0.0;
    const double per_bin = rate / 2.0 / static_cast<double>(power.size() - 1);
    for (std::size_t k = 0; k < power.size(); ++k) {
        total += power[k];
        if (static_cast<double>(k) * per_bin >= hz) above += power[k];
    }
    if (!(total > 0.0) || !(above > 0.0)) return -300.0;
    return 10.0 * std::log10(above / total);
}

}  // namespace rh::test
