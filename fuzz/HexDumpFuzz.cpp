// Fuzzes the hex dump. The fuzzer's bytes, put at any distance past an
// aligned start in a block that ends right after them, are dumped by every
// path this processor runs, by HexDump, and by HexDumpInto into a string
// that holds an earlier dump, at times shared with a reader; each dump is
// held against the plain reference byte for byte, and the reader's against
// the earlier dump.

#include "format/HexDump.h"
#include "format/HexDumpPaths.h"
#include "fuzz/FuzzCheck.h"
#include "platform/text/SharedText.h"
#include "tests/format/support/HexDumpReference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Distances past an aligned start: up to a 256-bit register's width and more.
constexpr std::size_t kMostShift = 63;

// The bytes to dump, nShift bytes past the start of a block that ends right
// after them, so that a read past their end is caught.
class ShiftedBytes {
public:
    ShiftedBytes(std::size_t nShift, std::size_t nLength)
        : m_block(nShift + nLength), m_nShift(nShift) {}

    unsigned char* Data() { return m_block.data() + m_nShift; }
    std::size_t Length() const { return m_block.size() - m_nShift; }
    UINT Size() const { return static_cast<UINT>(Length()); }

private:
    std::vector<unsigned char> m_block;
    std::size_t m_nShift;
};

ShiftedBytes BytesToDump(FuzzedDataProvider& input) {
    const std::size_t nShift = input.ConsumeIntegralInRange<std::size_t>(0, kMostShift);
    const std::vector<unsigned char> own = input.ConsumeRemainingBytes<unsigned char>();
    ShiftedBytes bytes(nShift, own.size());
    std::copy(own.begin(), own.end(), bytes.Data());
    return bytes;
}

void ExpectDump(const CString& dump, const std::string& expected, const char* pszHow,
                std::size_t nLength) {
    Expect(dump.View() == expected, "%s of %zu bytes differs from the reference", pszHow, nLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    FuzzedDataProvider input(pData, nSize);
    const std::size_t nEarlier = input.ConsumeIntegralInRange<std::size_t>(0, 256);
    ShiftedBytes bytes = BytesToDump(input);
    const std::size_t nLength = bytes.Length();
    const std::string expected = ReferenceHexDump(bytes.Data(), nLength);

    for (const HexDumpPath path : HEX_DUMP_PATHS)
        if (IsHexDumpPathAvailable(path))
            ExpectDump(HexDumpWith(path, bytes.Data(), bytes.Size()), expected,
                       HexDumpPathName(path), nLength);
    ExpectDump(HexDump(bytes.Data(), bytes.Size()), expected, "HexDump", nLength);
    Expect(HexDump(nullptr, bytes.Size()).IsEmpty(), "HexDump of a null pointer is not empty");

    // One string takes the dump of all the bytes, then, in the same storage,
    // the dump of the first ones, then, while a reader shares that, the dump
    // of all again.
    const std::size_t nFirst = nEarlier < nLength ? nEarlier : nLength;
    const std::string earlier = ReferenceHexDump(bytes.Data(), nFirst);
    CString strDump;
    HexDumpInto(bytes.Data(), bytes.Size(), strDump);
    ExpectDump(strDump, expected, "HexDumpInto", nLength);
    HexDumpInto(bytes.Data(), static_cast<UINT>(nFirst), strDump);
    ExpectDump(strDump, earlier, "HexDumpInto, again", nFirst);
    const CSharedText reader = strDump.Share();
    HexDumpInto(bytes.Data(), bytes.Size(), strDump);
    ExpectDump(strDump, expected, "HexDumpInto, shared", nLength);
    Expect(reader.View() == earlier, "a shared dump changed when its string took another");
    return 0;
}
