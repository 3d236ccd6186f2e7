#pragma once
// The figures that a benchmark of the window measures. Each figure is printed
// as it is known and, when scripts/bench.sh runs the program, also written to
// the file named by WIRELET_BENCH_FIGURES, one line a figure:
//   <name> <value> <unit>
// The script checks them against bench/targets.txt. A figure that could not be
// measured is not written, so its target reads as not measured.

#include <string>
#include <vector>

// Prints and records one figure; name and unit hold no blanks.
void ReportFigure(const std::string& name, double value, const std::string& unit);

// Says why a figure is missing (printed only).
void ReportUnmeasured(const std::string& name, const std::string& why);

// The middle of the values (the mean of the middle two for an even count);
// 0 for none.
double Median(std::vector<double> values);
