// Fuzzes finding bytes in hex dumps. The fuzzer's bytes make a log of dumps
// of reads (written by the dump writer; of a read past 64 KB only the last
// lines), typed lines and single characters changed anywhere; the log is cut
// into runs at any length, and bytes are looked for over any range of starts,
// both ways. The plain model reads a line as a dump line when its offset is
// one the writer starts a line at and writing its bytes back the plain way
// gives the line again, joins the lines that follow on (16 bytes each,
// offsets 16 apart) and looks for the bytes in each run of them.

#include "format/DumpFormat.h"
#include "format/HexDump.h"
#include "fuzz/FuzzCheck.h"
#include "model/DumpFinder.h"
#include "tests/format/support/HexDumpReference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Characters a change puts in: those the dump is made of, and a few others.
constexpr char kChangeCharacters[] = "0123456789ABCDEFa: .\r\n~x";
// The bytes in front of a long read's own, so that its dump's last lines
// have offsets past FFFF; and how many of those lines the log keeps at most.
constexpr std::size_t kWideFront = 0xFFF0;
constexpr std::size_t kMostWideLines = 40;

struct ModelLine {
    std::uint64_t nOffset = 0;
    std::string bytes;
    // Where the first byte's hex pair is in the log.
    std::size_t nFirstPair = 0;
};

// The dump line that text (with its CR LF) is, read the plain way.
std::optional<ModelLine> ReadModelLine(std::string_view text, std::size_t nStart) {
    const std::size_t nColon = text.find(':');
    if (nColon == std::string_view::npos || nColon == 0 || nColon > 8)
        return std::nullopt;
    char* pEnd = nullptr;
    const std::string digits(text.substr(0, nColon));
    const unsigned long nOffset = std::strtoul(digits.c_str(), &pEnd, 16);
    // The writer starts a line every 16 bytes.
    if (pEnd != digits.c_str() + digits.size() || nOffset % 16 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t nPair = nColon + 2; bytes.size() < 16 && nPair + 2 <= text.size();
         nPair += 3) {
        const std::string pair(text.substr(nPair, 2));
        const unsigned long nByte = std::strtoul(pair.c_str(), &pEnd, 16);
        if (pEnd != pair.c_str() + 2)
            break;
        bytes.push_back(static_cast<char>(nByte));
    }
    // In a dump line the pairs end where the padding begins, so the bytes
    // read are all of its bytes.
    const auto* pBytes = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.empty() || ReferenceHexDumpLine(pBytes, nOffset, bytes.size()) != text)
        return std::nullopt;
    return ModelLine{nOffset, bytes, nStart + nColon + 2};
}

struct Match {
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
};

std::vector<Match> ModelMatches(const std::string& log, const std::string& needle) {
    std::vector<Match> matches;
    std::string run;
    std::vector<std::size_t> pairs;
    std::optional<ModelLine> last;
    const auto endRun = [&] {
        for (std::size_t k = run.find(needle); k != std::string::npos; k = run.find(needle, k + 1))
            matches.push_back({pairs[k], pairs[k + needle.size() - 1] + 2});
        run.clear();
        pairs.clear();
        last.reset();
    };
    for (std::size_t nStart = 0; nStart < log.size();) {
        const std::size_t nFeed = log.find('\n', nStart);
        const std::size_t nEnd = nFeed == std::string::npos ? log.size() : nFeed + 1;
        const auto line =
            ReadModelLine(std::string_view(log).substr(nStart, nEnd - nStart), nStart);
        const bool bFollows =
            line && last && last->bytes.size() == 16 && line->nOffset == last->nOffset + 16;
        if (!bFollows)
            endRun();
        if (line) {
            for (std::size_t i = 0; i < line->bytes.size(); ++i)
                pairs.push_back(line->nFirstPair + 3 * i);
            run += line->bytes;
            last = line;
        }
        nStart = nEnd;
    }
    endRun();
    return matches;
}

// The last nLines lines of a text whose lines end in CR LF.
std::string_view LastLines(std::string_view text, std::size_t nLines) {
    std::size_t nStart = text.size();
    for (std::size_t i = 0; i < nLines && nStart >= 2; ++i)
        nStart = text.rfind('\n', nStart - 2) + 1;
    return text.substr(nStart);
}

std::string MakeLog(FuzzedDataProvider& input) {
    std::string log;
    bool bWide = false;
    const std::size_t nPieces = input.ConsumeIntegralInRange<std::size_t>(0, 8);
    for (std::size_t i = 0; i < nPieces; ++i) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            // A read. At most one, and only when the input says so (not when
            // it has run out), is long enough for offsets of five digits; of
            // its dump the log keeps only the last lines, as if those before
            // them had been cut out: the whole dump would make the log a
            // third of a megabyte.
            std::string data = input.ConsumeRandomLengthString(80);
            std::size_t nLines = 0;
            if (!bWide && input.ConsumeIntegralInRange(0, 7) == 7) {
                data.insert(0, kWideFront, 'x');
                nLines = input.ConsumeIntegralInRange<std::size_t>(1, kMostWideLines);
                bWide = true;
            }
            // One buffer for every dump, so that a long read's third of a
            // megabyte is not allocated afresh for each input.
            static CString dump;
            HexDumpInto(reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<UINT>(data.size()), dump);
            log += "Time:12:00:00 - Received Data From Connection: 127.0.0.1:5000\r\n";
            log += nLines ? LastLines(dump.View(), nLines) : dump.View();
            log += "\r\n";
            break;
        }
        case 1:
            log += input.ConsumeRandomLengthString(40);
            break;
        default:
            if (!log.empty()) {
                const std::size_t nAt =
                    input.ConsumeIntegralInRange<std::size_t>(0, log.size() - 1);
                log[nAt] = kChangeCharacters[input.ConsumeIntegralInRange<std::size_t>(
                    0, sizeof kChangeCharacters - 2)];
            }
            break;
        }
    }
    return log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    FuzzedDataProvider input(pData, nSize);
    const std::string needle = input.ConsumeRandomLengthString(4);
    const bool bForward = input.ConsumeBool();
    const std::size_t nRun = input.ConsumeIntegralInRange<std::size_t>(1, 200);
    const std::string log = MakeLog(input);
    const std::size_t nFrom = input.ConsumeIntegralInRange<std::size_t>(0, log.size());
    const std::size_t nTo = input.ConsumeIntegralInRange<std::size_t>(nFrom, log.size());
    if (needle.empty())
        return 0;

    // Longer logs in fewer runs, at most 256, for the fuzzer's pace.
    const std::size_t nCutLength = std::max(nRun, log.size() / 256 + 1);
    std::vector<CTextClip::Stretch> stretches;
    for (std::size_t nCut = 0; nCut < log.size(); nCut += nCutLength) {
        const std::string_view run = std::string_view(log).substr(nCut, nCutLength);
        stretches.push_back({std::make_shared<const CTextChunk>(run), 0, run.size()});
    }
    const CTextClip clip(CSharedText(), std::move(stretches));

    std::optional<Match> expected;
    for (const Match& match : ModelMatches(log, needle))
        if (match.nFrom >= nFrom && match.nFrom < nTo && (!expected || !bForward))
            expected = match;
    const auto found = wirelet::FindInDumps(clip, DumpFormat(), nFrom, nTo, needle, bForward);
    Expect(found.has_value() == expected.has_value(), "found %d, the model %d, in %zu-%zu",
           found.has_value(), expected.has_value(), nFrom, nTo);
    if (found && expected)
        Expect(found->nFrom == expected->nFrom && found->nTo == expected->nTo,
               "found %zu-%zu, the model %zu-%zu", found->nFrom, found->nTo, expected->nFrom,
               expected->nTo);
    return 0;
}
