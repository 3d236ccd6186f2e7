// Fuzzes the edit model, CEditText. The fuzzer's bytes are read as a program
// of the steps a log and the edit box that shows it take: bytes put in front
// of the log and the log shown again, edits with typed bytes and with clips,
// the edited text written back into the log, the log changed under the text,
// and read-backs of bytes and lines. After every step the text is held
// against a plain std::string of what it should hold, and its lines against
// the same text's lines found byte by byte (PlainLines).

#include "fuzz/FuzzCheck.h"
#include "fuzz/PlainLines.h"
#include "model/EditText.h"
#include "model/TextClip.h"
#include "platform/text/CString.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A text up to this long is checked whole after every step; a longer one
// around the place of the step, at both ends, and whole when the program ends.
constexpr std::size_t kWholeCheck = 16 * 1024;
// The bytes checked on each side of a place.
constexpr std::size_t kWindow = 512;
// Clips longer than a mebibyte keep the log's own bytes rather than a copy:
// a large put in front makes a log that long in one step.
constexpr std::size_t kLargeFront = 1024 * 1024;
// The log and the text stay below this, so that a run stays quick.
constexpr std::size_t kMostBytes = 3 * 1024 * 1024;
// A text of more lines has this many of them checked, evenly spread, and
// those around the place of the step.
constexpr std::size_t kMostCheckedLines = 256;

enum class Step : std::uint8_t {
    PutInFront,
    PutLargeInFront,
    ReserveFront,
    ChangeLog,
    Show,
    WriteBack,
    ReplaceWithBytes,
    Copy,
    ReplaceWithClip,
    ReadBack,
    QueryLines,
    kMaxValue = QueryLines
};

// The log: the string the text shows and is written back to, the bytes it
// should hold, and what happened to it since the text last showed it.
struct Log {
    CString str;
    std::string bytes;
    bool bChanged = false;
    bool bOnlyPutInFront = true;
};

// A clip and the bytes it should keep, whatever happens to the text later.
struct Clip {
    CTextClip clip;
    std::string bytes;
};

std::string Repeated(std::string_view pattern, std::size_t nLength) {
    if (pattern.empty())
        return {};
    // Doubled rather than appended a pattern at a time: a pattern of a byte
    // makes a mebibyte in twenty steps.
    std::string bytes(pattern);
    bytes.reserve(2 * nLength);
    while (bytes.size() < nLength)
        bytes.append(bytes);
    bytes.resize(nLength);
    return bytes;
}

class EditProgram {
public:
    EditProgram(const std::uint8_t* pData, std::size_t nSize) : m_input(pData, nSize) {}

    void Run() {
        while (m_input.remaining_bytes() > 0) {
            m_nPlace = 0;
            Do(m_input.ConsumeEnum<Step>());
            Check(false);
        }
        Check(true);
    }

private:
    void Do(Step step) {
        switch (step) {
        case Step::PutInFront:
            return PutInFront(Payload());
        case Step::PutLargeInFront:
            return PutInFront(LargePayload());
        case Step::ReserveFront:
            return ReserveFront();
        case Step::ChangeLog:
            return ChangeLog();
        case Step::Show:
            return Show();
        case Step::WriteBack:
            return WriteBack();
        case Step::ReplaceWithBytes:
            return ReplaceWithBytes();
        case Step::Copy:
            return Copy();
        case Step::ReplaceWithClip:
            return ReplaceWithClip();
        case Step::ReadBack:
            return ReadBack();
        case Step::QueryLines:
            return QueryLines();
        }
    }

    // A few bytes of the input as they are, or a short pattern of them
    // repeated: mostly to a few lines, at times to more than the edit joins
    // into one chunk.
    std::string Payload() {
        const int nKind = m_input.ConsumeIntegralInRange(0, 3);
        if (nKind < 2)
            return m_input.ConsumeRandomLengthString(64);
        const std::string pattern = m_input.ConsumeRandomLengthString(8);
        const std::size_t nMost = nKind == 2 ? 1024 : 80 * 1024;
        return Repeated(pattern, m_input.ConsumeIntegralInRange<std::size_t>(0, nMost));
    }

    // A pattern repeated to just over a mebibyte.
    std::string LargePayload() {
        const std::string pattern = m_input.ConsumeRandomLengthString(16);
        return Repeated(pattern,
                        kLargeFront + m_input.ConsumeIntegralInRange<std::size_t>(0, 64 * 1024));
    }

    // A place in a text of nLength bytes: a few bytes from its start or from
    // its end, where a log and its edits meet, or anywhere.
    std::size_t Position(std::size_t nLength) {
        const std::size_t nNear =
            std::min<std::size_t>(nLength, m_input.ConsumeIntegral<std::uint8_t>());
        switch (m_input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return nNear;
        case 1:
            return nLength - nNear;
        default:
            return m_input.ConsumeIntegralInRange<std::size_t>(0, nLength);
        }
    }

    std::pair<std::size_t, std::size_t> Range(std::size_t nLength) {
        const std::size_t nOne = Position(nLength);
        const std::size_t nOther = Position(nLength);
        return std::minmax(nOne, nOther);
    }

    Clip& SomeClip() { return m_clips[m_input.ConsumeIntegralInRange<std::size_t>(0, 2)]; }

    void PutInFront(const std::string& bytes) {
        if (m_log.bytes.size() + bytes.size() > kMostBytes)
            return;
        m_log.str.Insert0(bytes);
        m_log.bytes.insert(0, bytes);
        m_log.bChanged = m_log.bChanged || !bytes.empty();
    }

    // Makes room in front without changing a byte: the log stays the one
    // shown.
    void ReserveFront() {
        const std::size_t nBytes = Position(kLargeFront);
        Expect(m_log.str.ReserveFront(nBytes), "ReserveFront(%zu) failed", nBytes);
    }

    // The log changed other than by bytes put in front of it: the text must
    // go on showing what it showed, and must not take the log for the same
    // one grown.
    void ChangeLog() {
        const std::string bytes = Payload();
        const std::size_t nLength = m_log.bytes.size();
        if (nLength + bytes.size() > kMostBytes)
            return;
        bool bPutInFront = false;
        switch (m_input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            m_log.str.Append(bytes);
            m_log.bytes += bytes;
            break;
        case 1: {
            const auto [nFrom, nTo] = Range(nLength);
            m_log.str.Splice(nFrom, nTo, bytes);
            m_log.bytes.replace(nFrom, nTo - nFrom, bytes);
            bPutInFront = nTo == 0;
            break;
        }
        case 2: {
            const std::size_t nKept = Position(nLength);
            m_log.str.Truncate(nKept);
            m_log.bytes.resize(nKept);
            break;
        }
        case 3:
            m_log.str.Empty();
            m_log.bytes.clear();
            break;
        default:
            m_log.str = CString(bytes);
            m_log.bytes = bytes;
            break;
        }
        m_log.bChanged = true;
        m_log.bOnlyPutInFront = m_log.bOnlyPutInFront && bPutInFront;
    }

    void Show() {
        const bool bMustBeGrown = m_bShown && !m_bEdited && m_log.bOnlyPutInFront;
        const bool bGrown = m_text.Show(m_log.str);
        Expect(bGrown || !bMustBeGrown, "Show: an unedited text with bytes put in front of it "
                                        "is not taken for the one shown, grown");
        Expect(!bGrown || m_log.bytes.ends_with(m_bytes),
               "Show: a text that is not the one shown with bytes put in front is taken for it");
        m_bytes = m_log.bytes;
        m_lines.reset();
        Shown();
    }

    void WriteBack() {
        m_text.WriteTo(m_log.str);
        m_log.bytes = m_bytes;
        Expect(m_log.str.View() == m_bytes, "WriteTo: the log holds other bytes than the text");
        Shown();
    }

    // The text now shows the log as it is, unedited.
    void Shown() {
        m_bShown = true;
        m_bEdited = false;
        m_log.bChanged = false;
        m_log.bOnlyPutInFront = true;
    }

    void ReplaceWithBytes() {
        const auto [nFrom, nTo] = Range(m_bytes.size());
        const std::string bytes = Payload();
        if (m_bytes.size() - (nTo - nFrom) + bytes.size() > kMostBytes)
            return;
        m_text.Replace(nFrom, nTo, bytes);
        Replaced(nFrom, nTo, bytes);
    }

    void Copy() {
        Clip& clip = SomeClip();
        const auto [nFrom, nTo] = Range(m_bytes.size());
        clip.clip = m_text.Copy(nFrom, nTo);
        clip.bytes = m_bytes.substr(nFrom, nTo - nFrom);
        CheckClip(clip);
    }

    void ReplaceWithClip() {
        const Clip& clip = SomeClip();
        const auto [nFrom, nTo] = Range(m_bytes.size());
        if (m_bytes.size() - (nTo - nFrom) + clip.bytes.size() > kMostBytes)
            return;
        m_text.Replace(nFrom, nTo, clip.clip);
        Replaced(nFrom, nTo, clip.bytes);
    }

    void Replaced(std::size_t nFrom, std::size_t nTo, const std::string& bytes) {
        m_bytes.replace(nFrom, nTo - nFrom, bytes);
        m_lines.reset();
        m_bEdited = m_bEdited || nFrom < nTo || !bytes.empty();
        m_nPlace = nFrom;
    }

    // Reads a stretch and a byte of the text and of a clip.
    void ReadBack() {
        const std::size_t nFrom = Position(m_bytes.size());
        const std::size_t nTo = std::min(m_bytes.size(), nFrom + Position(2 * kWindow));
        ExpectBytes(nFrom, nTo);
        if (nFrom < m_bytes.size())
            Expect(m_text.ByteAt(nFrom) == m_bytes[nFrom], "ByteAt(%zu)", nFrom);
        const Clip& clip = SomeClip();
        const std::size_t nAt = Position(clip.bytes.size());
        const std::size_t nUpTo = std::min(clip.bytes.size(), nAt + Position(2 * kWindow));
        Expect(clip.clip.Bytes(nAt, nUpTo) == std::string_view(clip.bytes).substr(nAt, nUpTo - nAt),
               "clip's Bytes(%zu, %zu)", nAt, nUpTo);
        if (nAt < clip.bytes.size())
            Expect(clip.clip.ByteAt(nAt) == clip.bytes[nAt], "clip's ByteAt(%zu)", nAt);
        m_nPlace = nFrom;
    }

    void QueryLines() {
        const PlainLines& lines = Lines();
        Expect(m_text.LineCount() == lines.Count(), "LineCount() is %zu, not %zu",
               m_text.LineCount(), lines.Count());
        const std::size_t nPos = Position(m_bytes.size());
        CheckLine(lines.LineOf(nPos));
        CheckLine(m_input.ConsumeIntegralInRange<std::size_t>(0, lines.Count() - 1));
        m_nPlace = nPos;
    }

    const PlainLines& Lines() {
        if (!m_lines)
            m_lines.emplace(m_bytes);
        return *m_lines;
    }

    void Check(bool bAtEnd) {
        Expect(m_text.Length() == m_bytes.size(), "Length() is %zu, not %zu", m_text.Length(),
               m_bytes.size());
        const bool bShowsLog = m_text.IsShownIn(m_log.str);
        Expect(bShowsLog || !m_bShown || m_bEdited || m_log.bChanged,
               "IsShownIn: the log shown, unchanged and unedited, is not taken for this text");
        Expect(!bShowsLog || m_log.bytes.size() == m_bytes.size(),
               "IsShownIn: a log of another length is taken for this text");
        if (bAtEnd || m_bytes.size() <= kWholeCheck) {
            CheckWhole(bShowsLog);
            for (const Clip& clip : m_clips)
                CheckClip(clip);
            return;
        }
        const std::size_t nLength = m_bytes.size();
        ExpectBytes(0, std::min(nLength, kWindow));
        ExpectBytes(nLength - std::min(nLength, kWindow), nLength);
        ExpectBytes(m_nPlace - std::min(m_nPlace, kWindow), std::min(nLength, m_nPlace + kWindow));
    }

    void CheckWhole(bool bShowsLog) {
        ExpectBytes(0, m_bytes.size());
        Expect(m_log.str.View() == m_log.bytes, "the log holds other bytes than put there");
        Expect(!bShowsLog || m_log.bytes == m_bytes, "IsShownIn: a log of other bytes is taken");
        const PlainLines& lines = Lines();
        Expect(m_text.LineCount() == lines.Count(), "LineCount() is %zu, not %zu",
               m_text.LineCount(), lines.Count());
        const std::size_t nStride = lines.Count() / kMostCheckedLines + 1;
        for (std::size_t nLine = 0; nLine < lines.Count(); nLine += nStride)
            CheckLine(nLine);
        const std::size_t nPlaceLine = lines.LineOf(m_nPlace);
        for (std::size_t nLine = nPlaceLine - std::min<std::size_t>(nPlaceLine, 2);
             nLine < std::min(lines.Count(), nPlaceLine + 3); ++nLine)
            CheckLine(nLine);
        CheckLine(lines.Count() - 1);
    }

    // The line's start and end, and that both of them and the byte before
    // its start are on the lines they should be.
    void CheckLine(std::size_t nLine) {
        const PlainLines& lines = Lines();
        const std::size_t nStart = lines.Start(nLine);
        const std::size_t nEnd = lines.End(nLine);
        Expect(m_text.LineStart(nLine) == nStart, "LineStart(%zu) is %zu, not %zu", nLine,
               m_text.LineStart(nLine), nStart);
        Expect(m_text.LineEnd(nLine) == nEnd, "LineEnd(%zu) is %zu, not %zu", nLine,
               m_text.LineEnd(nLine), nEnd);
        Expect(m_text.LineOf(nStart) == nLine, "LineOf(%zu) is %zu, not %zu", nStart,
               m_text.LineOf(nStart), nLine);
        Expect(m_text.LineOf(nEnd) == nLine, "LineOf(%zu) is %zu, not %zu", nEnd,
               m_text.LineOf(nEnd), nLine);
        if (nStart > 0)
            Expect(m_text.LineOf(nStart - 1) == nLine - 1, "LineOf(%zu) is %zu, not %zu",
                   nStart - 1, m_text.LineOf(nStart - 1), nLine - 1);
    }

    void CheckClip(const Clip& clip) {
        Expect(clip.clip.Length() == clip.bytes.size(), "clip's Length() is %zu, not %zu",
               clip.clip.Length(), clip.bytes.size());
        Expect(clip.clip.Bytes(0, clip.bytes.size()) == clip.bytes,
               "a clip's bytes changed since it was copied");
    }

    void ExpectBytes(std::size_t nFrom, std::size_t nTo) {
        Expect(m_text.Bytes(nFrom, nTo) == std::string_view(m_bytes).substr(nFrom, nTo - nFrom),
               "Bytes(%zu, %zu) of %zu", nFrom, nTo, m_bytes.size());
    }

    FuzzedDataProvider m_input;
    CEditText m_text;
    // What the text should hold, and its lines once asked for.
    std::string m_bytes;
    std::optional<PlainLines> m_lines;
    Log m_log;
    std::array<Clip, 3> m_clips;
    // Whether the text shows the log (after Show or WriteTo) and has been
    // edited since.
    bool m_bShown = false;
    bool m_bEdited = false;
    // Where the last step touched the text.
    std::size_t m_nPlace = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    EditProgram(pData, nSize).Run();
    return 0;
}
