// What the dump's cost counts for a read against what the log really gets:
// the dump, the header line above it, and what the receive box keeps for
// each line (its line index's entry: 8 bytes).

#include "format/DumpMemoryCost.h"
#include "format/HexDump.h"
#include "format/HexDumpText.h"
#include "format/LogLines.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::uint64_t kPerLine = 8;

} // namespace

TEST(DumpMemoryCost, IsCountedFromTheDumpsLongestLineAndWhatTheBoxKeepsPerLine) {
    // A line of 16 bytes with an 8-digit offset: 86 characters, and an
    // 8-byte index entry; (86 + 8) / 16 and 86 / 16, rounded up.
    const DumpCost cost = DumpMemoryCost(kPerLine);
    EXPECT_EQ(hexdump::BYTES_PER_LINE, 16u);
    EXPECT_EQ(hexdump::FULL_LINE_LENGTH + hexdump::MAX_OFFSET_DIGITS - hexdump::MIN_OFFSET_DIGITS,
              86u);
    EXPECT_EQ(cost.nPerReceivedByte, 6u);
    EXPECT_EQ(cost.nPerRead, 256u);
    EXPECT_EQ(cost.nTextPerByte, 6u);
}

TEST(DumpMemoryCost, CoversWhatEveryReadLengthAddsToTheLog) {
    const DumpCost cost = DumpMemoryCost(kPerLine);
    CString header;
    header.Format(FMT_SERVER_DATA_HEADER, "23:59:59", "255.255.255.255", 65535);
    for (const UINT nLength : {1u, 15u, 16u, 17u, 4096u, 0x10000u + 1, 0x10010u}) {
        SCOPED_TRACE(nLength);
        const std::vector<unsigned char> bytes(nLength, 0x41);
        const CString dump = HexDump(bytes.data(), nLength);
        const std::uint64_t nLines =
            1 + (nLength + hexdump::BYTES_PER_LINE - 1) / hexdump::BYTES_PER_LINE;
        const std::uint64_t nAdded = static_cast<std::uint64_t>(header.GetLength()) +
                                     static_cast<std::uint64_t>(dump.GetLength()) +
                                     nLines * kPerLine;
        EXPECT_LE(nAdded, nLength * cost.nPerReceivedByte + cost.nPerRead);
    }
}
