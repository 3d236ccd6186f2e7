/*
 * Runs two measurements alternately and reduces the turns to medians of the ratios and rates.
 */
#include "bench/support/RatesInTurns.h"

#include "bench/support/Figures.h"

#include <cstdio>
#include <vector>

RatesCompared CompareRatesInTurns(int nTurns, const std::function<double(int)>& reference,
                                  const std::function<double(int)>& measured) {
    std::vector<double> rates;
    std::vector<double> ratios;
    for (int nTurn = 0; nTurn < nTurns; ++nTurn) {
        const double referenceRate = reference(nTurn);
        const double rate = measured(nTurn);
        // One failed rate discards the earlier turns too, and keeps the division below from a zero
        // divisor.
        if (referenceRate <= 0 || rate <= 0)
            return {};
        std::printf("turn %d: %.1f MB/s, then %.1f MB/s (%.2f)\n", nTurn + 1, referenceRate, rate,
                    rate / referenceRate);
        rates.push_back(rate);
        // Ratios of 0.9, 0.95 and 0.2 have the median 0.9.
        ratios.push_back(rate / referenceRate);
    }
    return {true, Median(ratios), Median(rates)};
}
