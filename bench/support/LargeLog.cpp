#include "bench/support/LargeLog.h"

#include "bench/support/BoxWatch.h"
#include "bench/support/Clocks.h"
#include "bench/support/EventPump.h"
#include "bench/support/LogFront.h"
#include "bench/support/ReceiveBox.h"
#include "format/HexDump.h"
#include "format/LogLines.h"
#include "format/TimeStamp.h"
#include "ui/MainDlg.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr std::size_t kBlockSize = 1024;

std::string Block() {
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

CString LogOfSize(std::size_t nSize) {
    CString strHeader;
    strHeader.Format(FMT_SERVER_DATA_HEADER, FormatTimeStamp().GetString(), "127.0.0.1", 1);
    const std::string& block = LogBlockBytes();
    const CString strDump = HexDump(reinterpret_cast<const unsigned char*>(block.data()),
                                    static_cast<UINT>(block.size()));
    const std::string entry =
        std::string(strHeader.View()) + "\r\n" + std::string(strDump.View()) + "\r\n";
    const std::size_t nEntries = (nSize + entry.size() - 1) / entry.size();
    CString strLog;
    char* pText = strLog.GetBufferSetLength(nEntries * entry.size());
    for (std::size_t i = 0; i < nEntries; ++i)
        std::memcpy(pText + i * entry.size(), entry.data(), entry.size());
    return strLog;
}

bool GrowLog(CMainDlg& dlg, std::size_t nSize, std::chrono::seconds timeout) {
    QWidget* pBox = ReceiveBox(dlg);
    if (!pBox) {
        std::printf("the window has no receive box\n");
        return false;
    }
    const CBoxWatch watch(pBox);
    const BenchClock::time_point start = BenchClock::now();
    PrependLog(dlg.m_strReceive, LogOfSize(nSize));
    dlg.UpdateData(FALSE);
    const CLogFront front(dlg.m_strReceive);
    if (!RunEventsUntil([&] { return front.IsShownBy(watch.PaintedCharacters()); }, timeout)) {
        std::printf("the box did not show the %zu-byte log within %lld s\n",
                    dlg.m_strReceive.View().size(), static_cast<long long>(timeout.count()));
        return false;
    }
    std::printf("a log of %zu bytes shown after %.1f s\n", dlg.m_strReceive.View().size(),
                SecondsSince(start));
    return true;
}
