#include "model/EditText.h"

#include "model/TextRuns.h"
#include "platform/text/ByteRules.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// Neighbouring pieces of typed or pasted bytes are joined into one chunk
// while together no longer than this: typing leaves few pieces, and no edit
// copies much.
constexpr std::size_t kJoinedBytes = 64 * 1024;

} // namespace

CEditText::CEditText() {
    ShowWhole();
}

bool CEditText::Show(const CString& strText) {
    CSharedText text = strText.Share();
    // An empty text has no storage to share: whatever is shown after it was
    // all put in front of it.
    const long long nFront =
        m_base.Length() == 0 ? static_cast<long long>(text.Length()) : text.FrontSince(m_base);
    const bool bGrewAtFront = nFront >= 0 && !IsEdited();
    // Text put in front of the base takes the place of everything shown
    // above the end of the user's last edit.
    const std::size_t nOldLength = m_nLength;
    const std::size_t nTail = nFront < 0 ? 0 : UnchangedTail();
    const bool bChanged = nFront != 0 || IsEdited();
    Rebase(std::move(text), nFront);
    if (bGrewAtFront)
        m_history.Shift(static_cast<std::size_t>(nFront));
    else
        m_history.Clear();
    if (bChanged)
        Notify({0, nOldLength - nTail, m_nLength - nTail});
    return bGrewAtFront;
}

bool CEditText::ShowGrown(const CString& strText) {
    CSharedText text = strText.Share();
    const long long nFrontSince =
        m_base.Length() == 0 ? static_cast<long long>(text.Length()) : text.FrontSince(m_base);
    if (nFrontSince < 0)
        return false;
    if (nFrontSince == 0)
        return true;
    const auto nFront = static_cast<std::size_t>(nFrontSince);
    // The one allocation of the pieces comes first, so that memory running
    // out leaves the text as it was.
    m_pieces.reserve(m_pieces.size() + 1);
    m_index.GrowFront(text, nFront);
    m_base = std::move(text);
    // The base's old bytes now stand nFront further from its start.
    for (Piece& piece : m_pieces)
        if (!piece.pChunk)
            piece.nFrom += nFront;
    if (!m_pieces.empty() && !m_pieces.front().pChunk && m_pieces.front().nFrom == nFront) {
        m_pieces.front().nFrom = 0;
        m_pieces.front().nLength += nFront;
    } else {
        Piece front;
        front.nLength = nFront;
        m_pieces.insert(m_pieces.begin(), std::move(front));
    }
    Recount();
    m_history.Shift(nFront);
    Notify({0, 0, nFront});
    return true;
}

void CEditText::Rebase(CSharedText text, long long nFront) {
    if (nFront >= 0)
        m_index.GrowFront(text, static_cast<std::size_t>(nFront));
    else
        m_index.Build(text);
    m_base = std::move(text);
    ShowWhole();
}

void CEditText::ShowWhole() {
    m_pieces.clear();
    if (m_base.Length() > 0) {
        Piece piece;
        piece.nLength = m_base.Length();
        m_pieces.push_back(std::move(piece));
    }
    Recount();
}

bool CEditText::IsEdited() const {
    if (m_pieces.empty())
        return m_base.Length() != 0;
    return m_pieces.size() != 1 || m_pieces[0].pChunk || m_pieces[0].nLength != m_base.Length();
}

bool CEditText::IsShownIn(const CString& strText) const {
    return !IsEdited() && (strText.IsSharedAs(m_base) || (m_nLength == 0 && strText.IsEmpty()));
}

void CEditText::WriteTo(CString& strText) {
    if (IsShownIn(strText))
        return;
    // The part of the base before the first edit and after the last one. A
    // pasted clip that keeps the base's own bytes can make the text repeat
    // them, so that both would take the same bytes of the base: the tail is
    // then only what the head leaves.
    const std::size_t nBase = m_base.Length();
    const std::size_t nHead =
        !m_pieces.empty() && !m_pieces.front().pChunk && m_pieces.front().nFrom == 0
            ? m_pieces.front().nLength
            : 0;
    const std::size_t nTail =
        std::min(m_pieces.size() > 1 || nHead == 0 ? UnchangedTail() : 0, nBase - nHead);
    // A string that no longer holds the base, or one that would keep less
    // than half of it, gets the text in fresh storage: the old storage (a
    // long log the user cleared, say) is then given back. So does a text
    // whose changed part holds records: made of the pieces, it keeps them as
    // records rather than as the text they make.
    if (!strText.IsSharedAs(m_base) || nHead + nTail < nBase / 2 ||
        HasRecords(nHead, m_nLength - nTail)) {
        // The same text again, in other storage: no change to report.
        CString made;
        for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it)
            made.InsertText0(Source(*it), it->nFrom, it->nFrom + it->nLength);
        m_pieces.clear();
        m_base = CSharedText();
        strText = std::move(made);
        Rebase(strText.Share(), -1);
        return;
    }
    // Only the part between the unchanged head and the unchanged tail is
    // written, in place.
    const std::string middle = Bytes(nHead, m_nLength - nTail);
    // The base lets go of the string's storage first, so that it is written
    // where it is rather than copied.
    const bool bRecords = m_base.HasRecords();
    m_pieces.clear();
    m_base = CSharedText();
    strText.Splice(nHead, nBase - nTail, middle);
    m_base = strText.Share();
    // Around records the string turns the lines a change cuts plain, which
    // the index learns by indexing the text anew: a record is one entry, so
    // that costs the log's records and its plain bytes, not its text.
    if (bRecords)
        m_index.Build(m_base);
    else
        m_index.Splice(m_base, nHead, nBase - nTail, nHead + middle.size());
    ShowWhole();
}

std::size_t CEditText::UnchangedTail() const {
    if (m_pieces.empty())
        return 0;
    const Piece& last = m_pieces.back();
    return !last.pChunk && last.nFrom + last.nLength == m_base.Length() ? last.nLength : 0;
}

bool CEditText::HasRecords(std::size_t nFrom, std::size_t nTo) const {
    bool bRecords = false;
    ReadSpans(nFrom, nTo, [&](const CSharedText& source, std::size_t nAt, std::size_t nEnd) {
        for (; !bRecords && source.HasRecords() && nAt < nEnd;) {
            const CSharedText::Run run = source.RunAt(nAt);
            bRecords = run.pRecord != nullptr;
            nAt = run.nStart + run.nLength;
        }
    });
    return bRecords;
}

std::size_t CEditText::InnerStarts(const Piece& piece) const {
    const std::size_t nEnd = piece.nFrom + piece.nLength;
    const std::size_t nLastLf = CharOf(piece, piece.nLength - 1) == '\n' ? 1 : 0;
    if (piece.pChunk)
        return piece.pChunk->StartsUpTo(nEnd - 1) - piece.pChunk->StartsUpTo(piece.nFrom) + nLastLf;
    return m_index.LineOf(nEnd - 1) - m_index.LineOf(piece.nFrom) + nLastLf;
}

std::size_t CEditText::InnerStart(const Piece& piece, std::size_t n) const {
    const std::size_t nEnd = piece.nFrom + piece.nLength;
    if (piece.pChunk) {
        const CTextChunk& chunk = *piece.pChunk;
        const std::size_t nIndex = chunk.StartsUpTo(piece.nFrom) + n - 1;
        return nIndex < chunk.StartsUpTo(nEnd - 1) ? chunk.Start(nIndex) - piece.nFrom
                                                   : piece.nLength;
    }
    const std::size_t nLine = m_index.LineOf(piece.nFrom) + n;
    if (nLine < m_index.LineCount()) {
        const std::size_t nStart = m_index.LineStart(nLine);
        if (nStart < nEnd)
            return nStart - piece.nFrom;
    }
    return piece.nLength;
}

std::size_t CEditText::InnerStartsUpTo(const Piece& piece, std::size_t nUpTo) const {
    if (nUpTo >= piece.nLength)
        return piece.nInner;
    if (piece.pChunk)
        return piece.pChunk->StartsUpTo(piece.nFrom + nUpTo) -
               piece.pChunk->StartsUpTo(piece.nFrom);
    return m_index.LineOf(piece.nFrom + nUpTo) - m_index.LineOf(piece.nFrom);
}

void CEditText::Recount() {
    std::size_t nPos = 0;
    std::size_t nStarts = 0;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        Piece& piece = m_pieces[i];
        piece.nPos = nPos;
        piece.nStartsBefore = nStarts;
        piece.nInner = InnerStarts(piece);
        // A CR that ends a piece ends a line unless an LF follows it.
        const char chLast = CharOf(piece, piece.nLength - 1);
        piece.bJunction = chLast == '\r' && (i + 1 == m_pieces.size() ||
                                             !wirelet::IsCrLf(chLast, CharOf(m_pieces[i + 1], 0)));
        nPos += piece.nLength;
        nStarts += piece.nInner + (piece.bJunction ? 1 : 0);
    }
    m_nLength = nPos;
    m_nStarts = nStarts;
}

std::size_t CEditText::PieceAt(std::size_t nPos) const {
    // The piece with nPos in (its start, its end].
    const auto it = std::lower_bound(
        m_pieces.begin(), m_pieces.end(), nPos,
        [](const Piece& piece, std::size_t n) { return piece.nPos + piece.nLength < n; });
    return static_cast<std::size_t>(it - m_pieces.begin());
}

std::size_t CEditText::LineStart(std::size_t nLine) const {
    if (nLine == 0 || m_pieces.empty())
        return 0;
    nLine = std::min(nLine, m_nStarts);
    const auto it = std::lower_bound(
        m_pieces.begin(), m_pieces.end(), nLine, [](const Piece& piece, std::size_t n) {
            return piece.nStartsBefore + piece.nInner + (piece.bJunction ? 1 : 0) < n;
        });
    const Piece& piece = *it;
    const std::size_t n = nLine - piece.nStartsBefore;
    return piece.nPos + (n <= piece.nInner ? InnerStart(piece, n) : piece.nLength);
}

std::size_t CEditText::LineEnd(std::size_t nLine) const {
    if (nLine + 1 >= LineCount())
        return m_nLength;
    const std::size_t nNext = LineStart(nLine + 1);
    if (nNext >= 2 && nNext - 2 >= LineStart(nLine) &&
        wirelet::IsCrLf(ByteAt(nNext - 2), ByteAt(nNext - 1)))
        return nNext - 2;
    return nNext - 1;
}

std::size_t CEditText::LineOf(std::size_t nPos) const {
    if (nPos == 0 || m_pieces.empty())
        return 0;
    nPos = std::min(nPos, m_nLength);
    const std::size_t i = PieceAt(nPos);
    const Piece& piece = m_pieces[i];
    const std::size_t nWithin = nPos - piece.nPos;
    return piece.nStartsBefore + InnerStartsUpTo(piece, nWithin) +
           (nWithin == piece.nLength && piece.bJunction ? 1 : 0);
}

char CEditText::ByteAt(std::size_t nPos) const {
    const Piece& piece = m_pieces[PieceAt(nPos + 1)];
    const std::size_t nWithin = nPos - piece.nPos;
    return CharOf(piece, nWithin);
}

std::string CEditText::Bytes(std::size_t nFrom, std::size_t nTo) const {
    return wirelet::CopySpanText(
        nFrom, nTo, m_nLength, m_pieces.size(), [&](std::size_t nPos) { return PieceAt(nPos + 1); },
        [&](std::size_t i) {
            const Piece& piece = m_pieces[i];
            return wirelet::TextSpan{piece.nPos, &Source(piece), piece.nFrom, piece.nLength};
        });
}

std::size_t CEditText::SplitAt(std::size_t nPos) {
    if (nPos >= m_nLength)
        return m_pieces.size();
    const std::size_t i = PieceAt(nPos + 1);
    Piece& piece = m_pieces[i];
    const std::size_t nWithin = nPos - piece.nPos;
    if (nWithin == 0)
        return i;
    // Both halves look at the same bytes: nothing is copied.
    Piece back;
    back.pChunk = piece.pChunk;
    back.nFrom = piece.nFrom + nWithin;
    back.nLength = piece.nLength - nWithin;
    piece.nLength = nWithin;
    back.nPos = nPos;
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(back));
    return i + 1;
}

template <class Record> void CEditText::Remember(Record record) {
    try {
        record();
    } catch (const std::bad_alloc&) {
        // Steps older than the edit would no longer fit the text.
        m_history.Clear();
    }
}

void CEditText::Replace(std::size_t nFrom, std::size_t nTo, std::string_view bytes, EditKind kind) {
    nTo = std::min(nTo, m_nLength);
    nFrom = std::min(nFrom, nTo);
    if (nFrom == nTo && bytes.empty())
        return;
    const bool bTyping = kind == EditKind::Typing;
    const bool bErasing = kind == EditKind::Erasing && bytes.empty();
    const bool bJoin = bTyping && nFrom == nTo &&
                       m_history.JoinsTyping(nFrom, nFrom > 0 ? ByteAt(nFrom - 1) : '\n', bytes);
    CTextClip removed = Copy(nFrom, nTo);
    std::vector<CTextClip::Stretch> stretches;
    if (!bytes.empty())
        stretches.push_back({std::make_shared<const CTextChunk>(bytes), 0, bytes.size()});
    ReplaceWith(nFrom, nTo, std::move(stretches));
    Remember([&] {
        if (bErasing)
            m_history.Erased(nFrom, std::move(removed), m_base);
        else
            m_history.Edited(nFrom, std::move(removed), bytes.size(), bTyping, bJoin);
    });
}

void CEditText::Replace(std::size_t nFrom, std::size_t nTo, const CTextClip& clip) {
    nTo = std::min(nTo, m_nLength);
    nFrom = std::min(nFrom, nTo);
    if (nFrom == nTo && clip.Length() == 0)
        return;
    CTextClip removed = Copy(nFrom, nTo);
    ReplaceWith(nFrom, nTo, clip.StretchesOn(m_base));
    Remember([&] { m_history.Edited(nFrom, std::move(removed), clip.Length(), false, false); });
}

CEditText::Change CEditText::TakeStep(bool bRedo) {
    // Valid until Taken: the observers that ReplaceWith tells only take note.
    const CEditHistory::Step& step = m_history.Next(bRedo);
    const std::size_t nFrom = step.nFrom;
    const std::size_t nTo = nFrom + step.nLength;
    const std::size_t nBack = step.clip.Length();
    // What stands there now is what takes the step back again.
    CTextClip now = Copy(nFrom, nTo);
    ReplaceWith(nFrom, nTo, step.clip.StretchesOn(m_base));
    try {
        m_history.Taken(bRedo, {nFrom, nBack, std::move(now)});
    } catch (const std::bad_alloc&) {
        m_history.Clear();
    }
    return {nFrom, nTo, nFrom + nBack};
}

void CEditText::ReplaceWith(std::size_t nFrom, std::size_t nTo,
                            std::vector<CTextClip::Stretch> stretches) {
    nTo = std::min(nTo, m_nLength);
    nFrom = std::min(nFrom, nTo);
    if (nFrom == nTo && stretches.empty())
        return;
    SplitAt(nTo);
    const std::size_t nFirst = SplitAt(nFrom);
    auto first = m_pieces.begin() + static_cast<std::ptrdiff_t>(nFirst);
    auto last = first;
    std::size_t nCovered = 0;
    while (last != m_pieces.end() && nCovered < nTo - nFrom) {
        nCovered += last->nLength;
        ++last;
    }
    first = m_pieces.erase(first, last);
    std::size_t nInserted = 0;
    std::vector<Piece> inserted;
    inserted.reserve(stretches.size());
    for (CTextClip::Stretch& stretch : stretches) {
        Piece piece;
        nInserted += stretch.nLength;
        static_cast<CTextClip::Stretch&>(piece) = std::move(stretch);
        inserted.push_back(std::move(piece));
    }
    m_pieces.insert(first, std::make_move_iterator(inserted.begin()),
                    std::make_move_iterator(inserted.end()));
    Merge();
    Recount();
    Notify({nFrom, nTo, nFrom + nInserted});
}

CTextClip CEditText::Copy(std::size_t nFrom, std::size_t nTo) const {
    std::vector<CTextClip::Stretch> stretches;
    nTo = std::min(nTo, m_nLength);
    for (std::size_t i = nFrom < nTo ? PieceAt(nFrom + 1) : m_pieces.size();
         i < m_pieces.size() && m_pieces[i].nPos < nTo; ++i) {
        const Piece& piece = m_pieces[i];
        const std::size_t nStart = std::max(nFrom, piece.nPos) - piece.nPos;
        const std::size_t nEnd = std::min(nTo, piece.nPos + piece.nLength) - piece.nPos;
        stretches.push_back({piece.pChunk, piece.nFrom + nStart, nEnd - nStart});
    }
    return CTextClip(m_base, std::move(stretches));
}

void CEditText::Merge() {
    std::vector<Piece> merged;
    merged.reserve(m_pieces.size());
    for (Piece& piece : m_pieces) {
        if (piece.nLength == 0)
            continue;
        if (!merged.empty()) {
            Piece& before = merged.back();
            if (before.pChunk == piece.pChunk && before.nFrom + before.nLength == piece.nFrom) {
                before.nLength += piece.nLength;
                continue;
            }
            if (before.pChunk && piece.pChunk && before.nLength + piece.nLength <= kJoinedBytes &&
                !before.pChunk->Text().HasRecords() && !piece.pChunk->Text().HasRecords()) {
                std::string joined;
                Source(before).AppendText(before.nFrom, before.nFrom + before.nLength, joined);
                Source(piece).AppendText(piece.nFrom, piece.nFrom + piece.nLength, joined);
                before.pChunk = std::make_shared<const CTextChunk>(joined);
                before.nFrom = 0;
                before.nLength = joined.size();
                continue;
            }
        }
        merged.push_back(std::move(piece));
    }
    m_pieces = std::move(merged);
}

void CEditText::Notify(const Change& change) {
    m_observers.Notify([&](CEditTextObserver& observer) { observer.TextChanged(change); });
}
