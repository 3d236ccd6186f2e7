// Fuzzes the edit model, CEditText. The fuzzer's bytes are read as a program
// of the steps a log and the edit box that shows it take: bytes put in front
// of the log (plain, or a read kept as its bytes and shown as their dump)
// and the log shown again, edits with typed bytes and with clips,
// the edited text written back into the log, the log changed under the text,
// undo and redo, and read-backs of bytes and lines. After every step the text is held
// against a plain std::string of what it should hold, and its lines against
// the same text's lines found byte by byte (PlainLines.h): a short text
// whole, a longer one around the place of the step and at both ends, with
// its count of lines kept as it changes, and whole when the program ends.

#include "format/DumpFormat.h"
#include "format/HexDump.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PlainLines.h"
#include "model/EditText.h"
#include "model/TextClip.h"
#include "platform/text/CString.h"
#include "platform/text/Record.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A text (a log, a clip) up to this long is checked whole after every step;
// a longer one around the place of the step, at both ends, and whole when
// the program ends.
constexpr std::size_t kWholeCheck = 16 * 1024;
// The bytes checked on each side of a place.
constexpr std::size_t kWindow = 512;
// A long text is read back whole in pieces this long.
constexpr std::size_t kPiece = 64 * 1024;
// Clips longer than a mebibyte keep the log's own bytes rather than a copy:
// a large put in front makes a log that long in one step. It is made of
// lines no shorter than kLargeLine: a long log of short lines costs the
// edit model's line index (and the plain model) time in proportion to its
// lines, which a mebibyte of single line breaks makes a million of.
constexpr std::size_t kLargeFront = 1024 * 1024;
constexpr std::size_t kLargeLine = 256;

// How an edit goes into the undo history; the kinds are numbered from 0 up
// to the last, erasing.
using Kind = CEditText::EditKind;
constexpr int kLastKind = static_cast<int>(Kind::Erasing);

// Every step on a long text costs time in proportion to it (the plain
// model's edits and copies, a log shown anew, a copy of a clip). So the log
// and the text stay below kMostBytes (past what the edit joins into one
// chunk), unless a program opens with a large put in front: then they stay
// below kMostLargeBytes, and the program ends kStepsAfterLarge steps later.
// A long program on a mebibyte would take a tenth of a second, and one that
// any step could make long would make most programs long.
constexpr std::size_t kMostBytes = 128 * 1024;
constexpr std::size_t kMostLargeBytes = 3 * 1024 * 1024;
constexpr std::size_t kStepsAfterLarge = 8;
// A text checked whole has this many of its lines checked after a step,
// evenly spread from a line that moves on with every step, besides the line
// that holds the place of the step and the last one; when the program ends,
// this many.
constexpr std::size_t kStepCheckedLines = 2;
constexpr std::size_t kMostCheckedLines = 256;
// A stretch of a long text has the lines that start nearest the place
// checked, this many on each side.
constexpr std::size_t kNearLines = 2;
// The longest read put in front as the log keeps reads: its bytes, shown as
// their dump (about five characters a byte).
constexpr std::size_t kMostRead = 4096;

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
    PutReadInFront,
    Undo,
    Redo,
    ShowGrown,
    kMaxValue = ShowGrown
};

// The log: the string the text shows and is written back to, the bytes it
// should hold, and what happened to it since the text last showed it.
struct Log {
    CString str;
    PlainText plain;
    bool bChanged = false;
    bool bOnlyPutInFront = true;
    // Bytes were cut from the log's front in place since it last got storage
    // of its own, while a reader (the text, a long clip) may have held them.
    // The string's storage keeps one frozen stretch for all its readers, so
    // those bytes stay frozen for as long as the storage is shared: room made
    // in front, or bytes put there, may then move the log to storage of its
    // own rather than write where a reader may still read.
    bool bFrontCut = false;
};

// An undo or redo step as a plain model keeps it: the nLength bytes at nFrom
// are to become bytes.
struct PlainStep {
    std::size_t nFrom = 0;
    std::size_t nLength = 0;
    std::string bytes;
};

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// A clip and the bytes it should keep, whatever happens to the text later.
struct Clip {
    CTextClip clip;
    std::string bytes;
};

// Whether read(nAt, nUpTo) gives bytes [nFrom, nTo) of bytes, read in pieces
// of at most kPiece bytes: a copy of a whole long text would take memory the
// program never had, which costs as much again as reading it.
template <typename Read>
bool ReadsBack(Read read, std::string_view bytes, std::size_t nFrom, std::size_t nTo) {
    std::size_t nAt = nFrom;
    do {
        const std::size_t nUpTo = std::min(nTo, nAt + kPiece);
        if (read(nAt, nUpTo) != bytes.substr(nAt, nUpTo - nAt))
            return false;
        nAt = nUpTo;
    } while (nAt < nTo);
    return true;
}

std::string Repeated(std::string_view pattern, std::size_t nLength) {
    if (pattern.empty())
        return {};
    // Doubled rather than appended a pattern at a time: a pattern of a byte
    // makes a mebibyte in twenty steps. The last step copies only what is
    // still missing, so that no more memory is taken than the bytes need.
    std::string bytes(pattern);
    bytes.reserve(nLength);
    while (bytes.size() < nLength)
        bytes.append(bytes, 0, std::min(bytes.size(), nLength - bytes.size()));
    bytes.resize(nLength);
    return bytes;
}

class EditProgram {
public:
    EditProgram(const std::uint8_t* pData, std::size_t nSize) : m_input(pData, nSize) {}

    void Run() {
        while (m_input.remaining_bytes() > 0 && m_nStepsAfterLarge <= kStepsAfterLarge) {
            m_nPlace = 0;
            Do(m_input.ConsumeEnum<Step>());
            Check(false);
            ++m_nSteps;
            m_nStepsAfterLarge += m_bLargePut ? 1 : 0;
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
        case Step::PutReadInFront:
            return PutReadInFront();
        case Step::Undo:
            return TakeStep(false);
        case Step::Redo:
            return TakeStep(true);
        case Step::ShowGrown:
            return ShowGrown();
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

    // Just over a mebibyte of the lines of a log: each a run of spaces that
    // a pattern of the input (line breaks or none) ends, of a length the
    // input says. Only as a program's first step (see kStepsAfterLarge): a
    // later large put in front puts an ordinary payload there.
    std::string LargePayload() {
        if (m_nSteps > 0)
            return Payload();
        m_bLargePut = true;
        const std::string pattern = m_input.ConsumeRandomLengthString(16);
        std::string line(m_input.ConsumeIntegralInRange<std::size_t>(kLargeLine, 4 * kLargeLine),
                         ' ');
        line.replace(line.size() - pattern.size(), pattern.size(), pattern);
        return Repeated(line,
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

    std::size_t MostBytes() const { return m_bLargePut ? kMostLargeBytes : kMostBytes; }

    void PutInFront(const std::string& bytes) {
        if (m_log.plain.Length() + bytes.size() > MostBytes())
            return;
        m_log.str.Insert0(bytes);
        m_log.plain.Replace(0, 0, bytes);
        m_log.bChanged = m_log.bChanged || !bytes.empty();
    }

    // A read put in front as the log keeps it: its bytes, shown as their
    // dump, whose text the plain model holds as the dump writer makes it.
    void PutReadInFront() {
        const std::string bytes =
            m_input.ConsumeBytesAsString(m_input.ConsumeIntegralInRange<std::size_t>(1, kMostRead));
        if (bytes.empty())
            return;
        const CString strDump = HexDump(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<UINT>(bytes.size()));
        if (m_log.plain.Length() + strDump.GetLength() > MostBytes())
            return;
        CByteBuffer block(bytes.size());
        std::copy(bytes.begin(), bytes.end(), block.Data());
        m_log.str.InsertRecord0(CRecord(DumpFormat(), std::move(block), bytes.size()));
        m_log.plain.Replace(0, 0, std::string(strDump.View()));
        m_log.bChanged = true;
    }

    // Makes room in front without changing a byte: the log stays the one
    // shown, unless its front was cut (see Log).
    void ReserveFront() {
        const std::size_t nBytes = Position(kLargeFront);
        const bool bShown = m_text.IsShownIn(m_log.str);
        Expect(m_log.str.ReserveFront(nBytes), "ReserveFront(%zu) failed", nBytes);
        if (!bShown || m_text.IsShownIn(m_log.str))
            return;
        Expect(m_log.bFrontCut, "ReserveFront(%zu) moved the log shown, nothing cut from it",
               nBytes);
        // In storage of its own now: the text no longer shows it.
        m_log.bFrontCut = false;
        m_log.bChanged = true;
        m_log.bOnlyPutInFront = false;
    }

    // The log changed other than by bytes put in front of it: the text must
    // go on showing what it showed, and must not take the log for the same
    // one grown.
    void ChangeLog() {
        const std::string bytes = Payload();
        const std::size_t nLength = m_log.plain.Length();
        if (nLength + bytes.size() > MostBytes())
            return;
        bool bPutInFront = false;
        switch (m_input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            m_log.str.Append(bytes);
            m_log.plain.Replace(nLength, nLength, bytes);
            break;
        case 1: {
            const auto [nFrom, nTo] = Range(nLength);
            m_log.str.Splice(nFrom, nTo, bytes);
            m_log.plain.Replace(nFrom, nTo, bytes);
            bPutInFront = nTo == 0;
            // Around records the cut is at the front of the plain bytes
            // whenever only records stand before it.
            m_log.bFrontCut = m_log.bFrontCut || (nTo > nFrom && bytes.empty() &&
                                                  (nFrom == 0 || m_log.str.HasRecords()));
            break;
        }
        case 2: {
            const std::size_t nKept = Position(nLength);
            m_log.str.Truncate(nKept);
            m_log.plain.Replace(nKept, nLength, "");
            break;
        }
        case 3:
            m_log.str.Empty();
            m_log.plain.Replace(0, nLength, "");
            m_log.bFrontCut = false;
            break;
        default:
            m_log.str = CString(bytes);
            m_log.plain.Assign(bytes);
            m_log.bFrontCut = false;
            break;
        }
        m_log.bChanged = true;
        m_log.bOnlyPutInFront = m_log.bOnlyPutInFront && bPutInFront;
    }

    void Show() {
        const bool bMustBeGrown =
            m_bShown && !m_bEdited && m_log.bOnlyPutInFront && !m_log.bFrontCut;
        const bool bGrown = m_text.Show(m_log.str);
        Expect(bGrown || !bMustBeGrown, "Show: an unedited text with bytes put in front of it "
                                        "is not taken for the one shown, grown");
        Expect(!bGrown || m_log.plain.Bytes().ends_with(m_plain.Bytes()),
               "Show: a text that is not the one shown with bytes put in front is taken for it");
        // The steps move with the bytes put in front; another text ends them.
        if (bGrown) {
            for (std::vector<PlainStep>* pSteps : {&m_undo, &m_redo})
                for (PlainStep& step : *pSteps)
                    step.nFrom += m_log.plain.Length() - m_plain.Length();
        } else {
            m_undo.clear();
            m_redo.clear();
            m_open = Kind::Own;
        }
        m_plain = m_log.plain;
        m_lines.reset();
        Shown();
    }

    // The bytes put in front of the log since the text last showed it go in
    // front of the text as the user has it, the undo steps moving with it; a
    // log changed otherwise is refused, with nothing changed.
    void ShowGrown() {
        const bool bMustBeGrown = m_bShown && m_log.bOnlyPutInFront && !m_log.bFrontCut;
        const bool bGrown = m_text.ShowGrown(m_log.str);
        Expect(bGrown || !bMustBeGrown,
               "ShowGrown: a log with bytes put in front of it is not taken for the one shown");
        if (!bGrown)
            return;
        const std::string& log = m_log.plain.Bytes();
        Expect(
            log.ends_with(m_shownLog),
            "ShowGrown: a log that is not the one shown with bytes put in front is taken for it");
        const std::size_t nFront = log.size() - std::min(log.size(), m_shownLog.size());
        m_plain.Replace(0, 0, log.substr(0, nFront));
        for (std::vector<PlainStep>* pSteps : {&m_undo, &m_redo})
            for (PlainStep& step : *pSteps)
                step.nFrom += nFront;
        m_lines.reset();
        m_shownLog = log;
        m_log.bChanged = false;
        m_log.bOnlyPutInFront = true;
    }

    // An edited text is written into the log in place where it can be: its
    // front may be cut there while a long clip (or what a paste of one made
    // of the log's bytes) holds them.
    void WriteBack() {
        m_log.bFrontCut = m_log.bFrontCut || (m_bEdited && m_bLongClip);
        m_text.WriteTo(m_log.str);
        m_log.plain = m_plain;
        Expect(m_log.str.View() == m_plain.Bytes(),
               "WriteTo: the log holds other bytes than the text");
        Shown();
    }

    // The text now shows the log as it is, unedited.
    void Shown() {
        m_shownLog = m_log.plain.Bytes();
        m_bShown = true;
        m_bEdited = false;
        m_log.bChanged = false;
        m_log.bOnlyPutInFront = true;
    }

    void ReplaceWithBytes() {
        const auto [nFrom, nTo] = Range(m_plain.Length());
        const std::string bytes = Payload();
        const auto kind = static_cast<Kind>(m_input.ConsumeIntegralInRange<int>(0, kLastKind));
        if (m_plain.Length() - (nTo - nFrom) + bytes.size() > MostBytes())
            return;
        m_text.Replace(nFrom, nTo, bytes, kind);
        Remember(nFrom, nTo, bytes, kind);
        Replaced(nFrom, nTo, bytes);
    }

    // The step the text keeps of an edit, made before the edit changes the
    // plain model: typing that continues the open typing step and starts no
    // word joins it, as erasing by a key joins the open erasing step when it
    // ends or starts where that step's bytes were; anything else is a step
    // of its own.
    void Remember(std::size_t nFrom, std::size_t nTo, const std::string& bytes, Kind kind) {
        if (nFrom == nTo && bytes.empty())
            return;
        m_redo.clear();
        const std::string& plain = m_plain.Bytes();
        if (kind == Kind::Typing && m_open == Kind::Typing && nFrom == nTo && !bytes.empty() &&
            nFrom == m_undo.back().nFrom + m_undo.back().nLength &&
            !(IsSpace(nFrom > 0 ? plain[nFrom - 1] : '\n') && !IsSpace(bytes.front()))) {
            m_undo.back().nLength += bytes.size();
            return;
        }
        if (kind == Kind::Erasing && bytes.empty() && m_open == Kind::Erasing &&
            (nTo == m_undo.back().nFrom || nFrom == m_undo.back().nFrom)) {
            PlainStep& last = m_undo.back();
            const std::string erased = plain.substr(nFrom, nTo - nFrom);
            last.bytes = nTo == last.nFrom ? erased + last.bytes : last.bytes + erased;
            last.nFrom = nFrom;
            m_bLongClip = m_bLongClip || last.bytes.size() > kLargeFront;
            return;
        }
        m_undo.push_back({nFrom, bytes.size(), plain.substr(nFrom, nTo - nFrom)});
        if (m_undo.size() > CEditHistory::kMostSteps)
            m_undo.erase(m_undo.begin());
        m_open = kind == Kind::Erasing && !bytes.empty() ? Kind::Own : kind;
        // A step of more than a mebibyte keeps the log's own bytes, as a
        // long clip does.
        m_bLongClip = m_bLongClip || nTo - nFrom > kLargeFront;
    }

    // Undo (or redo) when the plain model has a step to take, else nothing
    // to take for the text either.
    void TakeStep(bool bRedo) {
        std::vector<PlainStep>& from = bRedo ? m_redo : m_undo;
        std::vector<PlainStep>& to = bRedo ? m_undo : m_redo;
        const bool bCan = bRedo ? m_text.CanRedo() : m_text.CanUndo();
        Expect(bCan == !from.empty(), "Can%s() is %d with %zu steps", bRedo ? "Redo" : "Undo", bCan,
               from.size());
        if (from.empty())
            return;
        const PlainStep step = from.back();
        from.pop_back();
        const CEditText::Change change = bRedo ? m_text.Redo() : m_text.Undo();
        Expect(change.nFrom == step.nFrom && change.nNewTo == step.nFrom + step.bytes.size(),
               "%s put bytes back at [%zu, %zu), not [%zu, %zu)", bRedo ? "Redo" : "Undo",
               change.nFrom, change.nNewTo, step.nFrom, step.nFrom + step.bytes.size());
        const std::size_t nTo = step.nFrom + step.nLength;
        to.push_back(
            {step.nFrom, step.bytes.size(), m_plain.Bytes().substr(step.nFrom, step.nLength)});
        m_open = Kind::Own;
        m_bLongClip = m_bLongClip || step.nLength > kLargeFront;
        Replaced(step.nFrom, nTo, step.bytes);
    }

    void Copy() {
        Clip& clip = SomeClip();
        const auto [nFrom, nTo] = Range(m_plain.Length());
        clip.clip = m_text.Copy(nFrom, nTo);
        clip.bytes = m_plain.Bytes().substr(nFrom, nTo - nFrom);
        m_bLongClip = m_bLongClip || clip.bytes.size() > kLargeFront;
    }

    void ReplaceWithClip() {
        const Clip& clip = SomeClip();
        const auto [nFrom, nTo] = Range(m_plain.Length());
        if (m_plain.Length() - (nTo - nFrom) + clip.bytes.size() > MostBytes())
            return;
        m_text.Replace(nFrom, nTo, clip.clip);
        Remember(nFrom, nTo, clip.bytes, Kind::Own);
        Replaced(nFrom, nTo, clip.bytes);
    }

    void Replaced(std::size_t nFrom, std::size_t nTo, const std::string& bytes) {
        m_plain.Replace(nFrom, nTo, bytes);
        m_lines.reset();
        m_bEdited = m_bEdited || nFrom < nTo || !bytes.empty();
        m_nPlace = nFrom;
    }

    // Reads a stretch and a byte of the text and of a clip.
    void ReadBack() {
        const std::string& bytes = m_plain.Bytes();
        const std::size_t nFrom = Position(bytes.size());
        const std::size_t nTo = std::min(bytes.size(), nFrom + Position(2 * kWindow));
        ExpectBytes(nFrom, nTo);
        if (nFrom < bytes.size())
            Expect(m_text.ByteAt(nFrom) == bytes[nFrom], "ByteAt(%zu)", nFrom);
        const Clip& clip = SomeClip();
        const std::size_t nAt = Position(clip.bytes.size());
        const std::size_t nUpTo = std::min(clip.bytes.size(), nAt + Position(2 * kWindow));
        Expect(clip.clip.Bytes(nAt, nUpTo) == std::string_view(clip.bytes).substr(nAt, nUpTo - nAt),
               "clip's Bytes(%zu, %zu)", nAt, nUpTo);
        if (nAt < clip.bytes.size())
            Expect(clip.clip.ByteAt(nAt) == clip.bytes[nAt], "clip's ByteAt(%zu)", nAt);
        m_nPlace = nFrom;
    }

    // The line that holds a place and a line by its number. In a long text
    // the place is checked as the place of the step, and the line where the
    // text puts it is held against the lines found around there.
    void QueryLines() {
        const std::size_t nPos = Position(m_plain.Length());
        const std::size_t nLine =
            m_input.ConsumeIntegralInRange<std::size_t>(0, m_plain.LineCount() - 1);
        m_nPlace = nPos;
        if (m_plain.Length() <= kWholeCheck) {
            const PlainLines& lines = Lines();
            CheckLine(lines, lines.LineOf(nPos));
            CheckLine(lines, nLine);
            return;
        }
        const std::string& bytes = m_plain.Bytes();
        const std::size_t nStart = m_text.LineStart(nLine);
        const bool bStart = nLine == 0
                                ? nStart == 0
                                : nStart > 0 && nStart <= bytes.size() && StartsLine(bytes, nStart);
        Expect(bStart, "LineStart(%zu) is %zu, where no line starts", nLine, nStart);
        CheckLineStart(nLine, nStart);
        CheckStretchAround(nStart);
    }

    const PlainLines& Lines() {
        if (!m_lines)
            m_lines.emplace(m_plain.Bytes());
        return *m_lines;
    }

    void Check(bool bAtEnd) {
        const std::size_t nLength = m_plain.Length();
        Expect(m_text.Length() == nLength, "Length() is %zu, not %zu", m_text.Length(), nLength);
        Expect(m_text.LineCount() == m_plain.LineCount(), "LineCount() is %zu, not %zu",
               m_text.LineCount(), m_plain.LineCount());
        const bool bShowsLog = m_text.IsShownIn(m_log.str);
        Expect(bShowsLog || !m_bShown || m_bEdited || m_log.bChanged,
               "IsShownIn: the log shown, unchanged and unedited, is not taken for this text");
        Expect(!bShowsLog || m_log.plain.Length() == nLength,
               "IsShownIn: a log of another length is taken for this text");
        CheckLog(bAtEnd, bShowsLog);
        for (const Clip& clip : m_clips)
            CheckClip(clip, bAtEnd);
        if (bAtEnd || nLength <= kWholeCheck) {
            ExpectBytes(0, nLength);
            CheckWholeLines(bAtEnd ? kMostCheckedLines : kStepCheckedLines);
            return;
        }
        CheckStretch(0, kWindow, 0);
        CheckStretch(nLength - kWindow, nLength, nLength);
        CheckStretchAround(m_nPlace);
    }

    // The log's bytes: whole when short, or when asked, else at both ends.
    void CheckLog(bool bWhole, bool bShowsLog) {
        const std::string_view log = m_log.str.View();
        const std::string_view bytes = m_log.plain.Bytes();
        Expect(log.size() == bytes.size(), "the log holds %zu bytes, not %zu", log.size(),
               bytes.size());
        if (bWhole || bytes.size() <= kWholeCheck) {
            Expect(log == bytes, "the log holds other bytes than put there");
            Expect(!bShowsLog || bytes == m_plain.Bytes(),
                   "IsShownIn: a log of other bytes is taken");
            return;
        }
        Expect(log.substr(0, kWindow) == bytes.substr(0, kWindow) &&
                   log.substr(bytes.size() - kWindow) == bytes.substr(bytes.size() - kWindow),
               "the log holds other bytes at its ends than put there");
    }

    // Against the lines of the whole text: the starts of lines spread over
    // it (each with the end of the line before it), the line that holds the
    // place of the step, and the end of the last line.
    void CheckWholeLines(std::size_t nSpread) {
        const PlainLines& lines = Lines();
        const std::size_t nCount = lines.Count();
        Expect(nCount == m_plain.LineCount(),
               "the plain model counted %zu lines as the text changed, but it has %zu",
               m_plain.LineCount(), nCount);
        const std::size_t nStride = nCount / nSpread + 1;
        for (std::size_t nLine = m_nSteps % nStride; nLine < nCount; nLine += nStride)
            CheckLineStart(nLine, lines.Start(nLine));
        CheckLine(lines, lines.LineOf(m_nPlace));
        CheckLastLine(nCount - 1);
    }

    // A line's start and its end: the break that ends the line before it,
    // and the one that ends it (or the end of the text).
    void CheckLine(const PlainLines& lines, std::size_t nLine) {
        CheckLineStart(nLine, lines.Start(nLine));
        if (nLine + 1 < lines.Count())
            CheckLineStart(nLine + 1, lines.Start(nLine + 1));
        else
            CheckLastLine(nLine);
    }

    // Line nLine starts at nStart (found the plain way), and the line before
    // it ends before the break there.
    void CheckLineStart(std::size_t nLine, std::size_t nStart) {
        const std::size_t nTextStart = m_text.LineStart(nLine);
        Expect(nTextStart == nStart, "LineStart(%zu) is %zu, not %zu", nLine, nTextStart, nStart);
        ExpectLineOf(nStart, nLine);
        if (nStart == 0)
            return;
        const std::size_t nEnd = EndBefore(m_plain.Bytes(), nStart);
        const std::size_t nTextEnd = m_text.LineEnd(nLine - 1);
        Expect(nTextEnd == nEnd, "LineEnd(%zu) is %zu, not %zu", nLine - 1, nTextEnd, nEnd);
        ExpectLineOf(nEnd, nLine - 1);
        // The LF of a CR LF.
        if (nEnd + 1 < nStart)
            ExpectLineOf(nStart - 1, nLine - 1);
    }

    // The last line ends where the text does.
    void CheckLastLine(std::size_t nLine) {
        const std::size_t nEnd = m_text.LineEnd(nLine);
        Expect(nEnd == m_plain.Length(), "LineEnd(%zu) of the last line is %zu, not %zu", nLine,
               nEnd, m_plain.Length());
        ExpectLineOf(m_plain.Length(), nLine);
    }

    void ExpectLineOf(std::size_t nPos, std::size_t nLine) {
        const std::size_t nTextLine = m_text.LineOf(nPos);
        Expect(nTextLine == nLine, "LineOf(%zu) is %zu, not %zu", nPos, nTextLine, nLine);
    }

    void CheckStretchAround(std::size_t nAt) {
        CheckStretch(nAt - std::min(nAt, kWindow), std::min(m_plain.Length(), nAt + kWindow), nAt);
    }

    // Bytes [nFrom, nTo) of a long text and its lines there: as many lines
    // start in (nFrom, nTo] as the plain model finds, and those nearest nAt
    // start where it finds them, numbered on from the line the text puts
    // nFrom on. At the text's start that is the first line, and at its end
    // the last line is the one the text's line count makes last, so there
    // the numbers are the plain model's own.
    void CheckStretch(std::size_t nFrom, std::size_t nTo, std::size_t nAt) {
        ExpectBytes(nFrom, nTo);
        const std::vector<std::size_t> starts = LineStartsWithin(m_plain.Bytes(), nFrom + 1, nTo);
        const std::size_t nFirst = m_text.LineOf(nFrom);
        const std::size_t nLast = m_text.LineOf(nTo);
        Expect(nLast == nFirst + starts.size(),
               "LineOf(%zu) is %zu and LineOf(%zu) is %zu, with %zu lines starting between", nFrom,
               nFirst, nTo, nLast, starts.size());
        if (nFrom == 0)
            ExpectLineOf(0, 0);
        if (nTo == m_plain.Length())
            CheckLastLine(m_plain.LineCount() - 1);
        const auto nNear = static_cast<std::size_t>(
            std::lower_bound(starts.begin(), starts.end(), nAt) - starts.begin());
        for (std::size_t i = nNear - std::min(nNear, kNearLines);
             i < std::min(starts.size(), nNear + kNearLines); ++i)
            CheckLineStart(nFirst + 1 + i, starts[i]);
    }

    // The clip's length, and its bytes: whole when short, or when asked,
    // else at both ends.
    void CheckClip(const Clip& clip, bool bWhole) {
        const std::size_t nLength = clip.bytes.size();
        Expect(clip.clip.Length() == nLength, "clip's Length() is %zu, not %zu", clip.clip.Length(),
               nLength);
        const std::string_view bytes = clip.bytes;
        if (bWhole || nLength <= kWholeCheck) {
            Expect(ReadsBack([&clip](std::size_t nAt,
                                     std::size_t nUpTo) { return clip.clip.Bytes(nAt, nUpTo); },
                             bytes, 0, nLength),
                   "a clip's bytes changed since it was copied");
            return;
        }
        Expect(clip.clip.Bytes(0, kWindow) == bytes.substr(0, kWindow) &&
                   clip.clip.Bytes(nLength - kWindow, nLength) == bytes.substr(nLength - kWindow),
               "a clip's bytes at its ends changed since it was copied");
    }

    void ExpectBytes(std::size_t nFrom, std::size_t nTo) {
        Expect(ReadsBack(
                   [this](std::size_t nAt, std::size_t nUpTo) { return m_text.Bytes(nAt, nUpTo); },
                   m_plain.Bytes(), nFrom, nTo),
               "Bytes(%zu, %zu) of %zu", nFrom, nTo, m_plain.Length());
    }

    FuzzedDataProvider m_input;
    CEditText m_text;
    // What the text should hold, and its lines once asked for.
    PlainText m_plain;
    std::optional<PlainLines> m_lines;
    Log m_log;
    std::array<Clip, 3> m_clips;
    // The steps undo and redo take, and whether the last undo step is typing
    // that more typing joins.
    std::vector<PlainStep> m_undo;
    std::vector<PlainStep> m_redo;
    // What the last undo step is that more of the same may join.
    Kind m_open = Kind::Own;
    // Whether the text shows the log (after Show or WriteTo) and has been
    // edited since.
    bool m_bShown = false;
    // The log's bytes when the text last showed or wrote it.
    std::string m_shownLog;
    bool m_bEdited = false;
    // Whether a large put in front was made, and how many steps were taken
    // since (that one too); whether a clip long enough to keep the log's own
    // bytes was copied.
    bool m_bLargePut = false;
    std::size_t m_nStepsAfterLarge = 0;
    bool m_bLongClip = false;
    // Where the last step touched the text, and how many steps came before.
    std::size_t m_nPlace = 0;
    std::size_t m_nSteps = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    EditProgram(pData, nSize).Run();
    return 0;
}
