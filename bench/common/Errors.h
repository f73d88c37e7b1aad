#pragma once
// The spread of a set of signed errors, for the benchmarks that measure
// timing against a truth.
#include <algorithm>
#include <cmath>
#include <vector>

namespace cw::bench {

struct ErrorSpread {
    double median = 0;  // of the sizes
    double p90 = 0;
    double p99 = 0;
    double worst = 0;
    double mean = 0;  // signed
};

inline ErrorSpread Summarise(std::vector<double> errors) {
    ErrorSpread s;
    if (errors.empty()) return s;
    for (double e : errors) s.mean += e;
    s.mean /= static_cast<double>(errors.size());
    for (double& e : errors) e = std::fabs(e);
    std::sort(errors.begin(), errors.end());
    s.median = errors[errors.size() / 2];
    s.p90 = errors[errors.size() * 9 / 10];
    s.p99 = errors[errors.size() * 99 / 100];
    s.worst = errors.back();
    return s;
}

}  // namespace cw::bench
