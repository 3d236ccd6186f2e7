/*
 * Prints figures in aligned columns and, when WIRELET_BENCH_FIGURES is set, appends them to that
 * file with more digits. Median is independent of the reporting and sorts its own copy.
 */
#include "bench/support/Figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

void ReportFigure(const std::string& name, double value, const std::string& unit) {
    std::printf("  %-26s %12.4g %s\n", name.c_str(), value, unit.c_str());
    // Flushed so that the line shows at once even when the output goes to a pipe.
    std::fflush(stdout);
    if (const char* pszPath = std::getenv("WIRELET_BENCH_FIGURES")) {
        std::ofstream file(pszPath, std::ios::app);
        char text[64];
        std::snprintf(text, sizeof text, "%.6g", value);
        file << name << ' ' << text << ' ' << unit << '\n';
    }
}

void ReportUnmeasured(const std::string& name, const std::string& why) {
    std::printf("  %-26s %12s (%s)\n", name.c_str(), "-", why.c_str());
    std::fflush(stdout);
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // 4, 1, 3, 2 sort to 1, 2, 3, 4; middle is 2, so the result is (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
