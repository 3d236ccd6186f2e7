/*
 * Builds a receive log from repeated pseudo-random blocks, puts it in front of a dialog's log and
 * times how long the receive box takes to show it. LogOfReceived stacks the entries, and LogOfSize
 * turns a wanted text length into a number of reads for it. GrowLog then changes the log,
 * refreshes the dialog and runs events until the box holds the whole log or the time is up.
 */
#include "bench/support/LargeLog.h"

#include "bench/support/BoxWatch.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/LogFront.h"
#include "bench/support/ReceiveBox.h"
#include "format/DumpFormat.h"
#include "format/LogLines.h"
#include "format/TimeStamp.h"
#include "ui/MainDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr std::size_t kBlockSize = 1024;

std::string Block() {
    // The seed is constant, so each run gets the same bytes.
    std::mt19937 random(0x10C);
    std::string block(kBlockSize, '\0');
    for (char& byte : block)
        byte = static_cast<char>(random());
    return block;
}

} // namespace

const std::string& LogBlockBytes() {
    static const std::string block = Block();
    return block;
}

CString LogOfReceived(std::size_t nReceived, std::size_t nReadSize) {
    CString strHeader;
    strHeader.Format(FMT_SERVER_DATA_HEADER, FormatTimeStamp().GetString(), "127.0.0.1", 1);
    const std::string& block = LogBlockBytes();
    CString strLog;
    // Whole reads are made, so 2500 bytes in reads of 1024 become three reads, 3072 bytes.
    // nReadSize must be above zero, or nMade would not advance.
    for (std::size_t nMade = 0; nMade < nReceived; nMade += nReadSize) {
        CByteBuffer read(nReadSize);
        // The last copy is cut to what is left: a 1500-byte read takes 1024 bytes, then 476.
        for (std::size_t nAt = 0; nAt < nReadSize; nAt += block.size())
            std::memcpy(read.Data() + nAt, block.data(), std::min(block.size(), nReadSize - nAt));
        PrependReceived(strLog, strHeader.View(),
                        CRecord(DumpFormat(), std::move(read), nReadSize));
    }
    return strLog;
}

CString LogOfSize(std::size_t nSize) {
    // One sample entry gives the text length per block, and the division rounds up: 10000
    // characters at 4000 an entry take three blocks.
    const std::size_t nEntry = LogOfReceived(kBlockSize, kBlockSize).GetLength();
    return LogOfReceived((nSize + nEntry - 1) / nEntry * kBlockSize, kBlockSize);
}

bool GrowLog(CMainDlg& dlg, std::size_t nSize, std::chrono::seconds timeout) {
    return GrowLog(dlg, LogOfSize(nSize), timeout);
}

bool GrowLog(CMainDlg& dlg, const CString& strMore, std::chrono::seconds timeout) {
    QWidget* pBox = ReceiveBox(dlg);
    if (!pBox) {
        std::printf("the window has no receive box\n");
        return false;
    }
    const CBoxWatch watch(pBox);
    const BenchClock::time_point start = BenchClock::now();
    PrependLog(dlg.m_strReceive, strMore);
    dlg.UpdateData(FALSE);
    // Made after the log has grown, so its counts cover the new text and the older log behind it.
    const CLogFront front(dlg.m_strReceive);
    if (!RunEventsUntil([&] { return BoxHoldsLog(pBox, watch.PaintedCharacters(), front); },
                        timeout)) {
        std::printf("the box did not show the %zu-byte log within %lld s\n",
                    dlg.m_strReceive.GetLength(), static_cast<long long>(timeout.count()));
        return false;
    }
    std::printf("a log of %zu bytes shown after %.1f s\n", dlg.m_strReceive.GetLength(),
                SecondsSince(start));
    return true;
}
