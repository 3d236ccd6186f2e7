#pragma once
// A rate measured against a reference rate on a shared, noisy machine: the
// two take turns, each turn's pair side by side, and the comparison is the
// middle of the turns' ratios, which a turn that the machine's load spoiled
// does not move.

#include <functional>

struct RatesCompared {
    // Every rate was measured.
    bool bMeasured = false;
    // The middle of the turns' ratios of the rate over the reference.
    double ratio = 0;
    // The middle of the rates.
    double rate = 0;
};

// Runs reference(nTurn), then measured(nTurn), for each of nTurns turns;
// each returns a rate, 0 when it could not be measured (which ends the
// comparison unmeasured). Prints each turn's pair and ratio.
RatesCompared CompareRatesInTurns(int nTurns, const std::function<double(int)>& reference,
                                  const std::function<double(int)>& measured);
