#include "platform/text/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>

CString::CString(const char* psz) : CString(psz ? std::string_view(psz) : std::string_view()) {}

CString::CString(const char* pch, std::size_t nLength) : CString(std::string_view(pch, nLength)) {}

CString::CString(std::string_view sv) {
    Append(sv);
}

CString::CString(const CString& other) {
    *this = other;
}

CString::CString(CString&& other) noexcept
    : m_buffer(std::move(other.m_buffer)), m_nBegin(other.m_nBegin), m_nLength(other.m_nLength),
      m_pRecords(std::move(other.m_pRecords)), m_nRecordText(other.m_nRecordText),
      m_pWhole(std::move(other.m_pWhole)) {
    other.m_nBegin = other.m_nLength = other.m_nRecordText = 0;
}

CString& CString::operator=(const CString& other) {
    if (this != &other) {
        Empty();
        Append(other.PlainView());
        // A table of its own: two strings never add to one table.
        if (other.HasRecords())
            m_pRecords = std::make_shared<CRecordTable>(*other.m_pRecords);
        m_nRecordText = other.m_nRecordText;
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        m_buffer = std::move(other.m_buffer);
        m_nBegin = other.m_nBegin;
        m_nLength = other.m_nLength;
        m_pRecords = std::move(other.m_pRecords);
        m_nRecordText = other.m_nRecordText;
        m_pWhole = std::move(other.m_pWhole);
        other.m_nBegin = other.m_nLength = other.m_nRecordText = 0;
    }
    return *this;
}

void CString::Empty() {
    // The storage goes too: an emptied log gives its memory back.
    m_nLength = 0;
    m_nBegin = 0;
    m_buffer = CByteBuffer();
    m_pRecords.reset();
    m_nRecordText = 0;
    m_pWhole.reset();
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    // An argument may point into this string: the text is made in fresh
    // storage, and only then does this string take it over.
    CString formatted;
    char* p = formatted.GetBufferSetLength(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (length > 0)
        std::vsnprintf(p, static_cast<std::size_t>(length) + 1, pszFormat, args);
    va_end(args);
    *this = std::move(formatted);
}

char* CString::GetBufferSetLength(std::size_t nLength) {
    m_pRecords.reset();
    m_nRecordText = 0;
    m_pWhole.reset();
    if (!m_buffer || nLength + 1 > m_buffer.Size() || m_buffer.IsShared())
        m_buffer = CByteBuffer(nLength + 1);
    m_nBegin = 0;
    m_nLength = nLength;
    Terminate();
    return m_buffer.Data();
}

void CString::Regrow(std::size_t nFront, std::size_t nBack) {
    CByteBuffer buffer(nFront + m_nLength + nBack + 1);
    if (m_nLength)
        std::memcpy(buffer.Data() + nFront, PlainView().data(), m_nLength);
    m_buffer = std::move(buffer);
    m_nBegin = nFront;
    Terminate();
}

void CString::Truncate(std::size_t nNewLength) {
    if (HasRecords()) {
        if (nNewLength < GetLength())
            SpliceWithRecords(nNewLength, GetLength(), {});
        return;
    }
    if (nNewLength >= m_nLength)
        return;
    PrepareWrite(m_nBegin + nNewLength, m_nBegin + nNewLength + 1);
    m_nLength = nNewLength;
    Terminate();
}

void CString::Append(std::string_view text) {
    if (text.empty() && m_buffer)
        return;
    if (HasRecords() && !text.empty()) {
        // The records stand that much further from the end.
        for (CAnchoredRecord& anchored : OwnRecords()) {
            anchored.nPlainAfter += text.size();
            anchored.nTextAfter += text.size();
        }
    }
    // Text that is this string's whole text is copied before that goes.
    const std::shared_ptr<const std::string> pWhole = std::move(m_pWhole);
    const std::size_t back = m_buffer ? m_buffer.Size() - m_nBegin - m_nLength - 1 : 0;
    CString keep; // a copy of text that lies inside this string, kept past Regrow
    if (!m_buffer || text.size() > back) {
        if (Holds(text.data())) {
            keep = CString(text);
            text = keep.View();
        }
        // An empty string gets exactly the room asked for; a growing one twice
        // what it then holds, so that repeated appends regrow rarely.
        Regrow(0, m_nLength ? m_nLength + text.size() : text.size());
    }
    PrepareWrite(m_nBegin + m_nLength, m_nBegin + m_nLength + text.size() + 1);
    // An empty text may have no storage at all (a string made from null).
    if (!text.empty())
        std::memcpy(m_buffer.Data() + m_nBegin + m_nLength, text.data(), text.size());
    m_nLength += text.size();
    Terminate();
}

void CString::Insert0(std::string_view text) {
    if (text.empty())
        return;
    // Text that is this string's whole text is copied before that goes.
    const std::shared_ptr<const std::string> pWhole = std::move(m_pWhole);
    CString keep;
    if (!m_buffer || text.size() > m_nBegin) {
        if (Holds(text.data())) {
            keep = CString(text);
            text = keep.View();
        }
        MakeFrontRoom(text.size());
    }
    PrepareWrite(m_nBegin - text.size(), m_nBegin);
    m_buffer.Populate(m_nBegin - text.size(), m_nBegin);
    m_nBegin -= text.size();
    m_nLength += text.size();
    std::memcpy(m_buffer.Data() + m_nBegin, text.data(), text.size());
}

bool CString::ReserveFront(std::size_t nBytes, std::size_t nRecords) {
    try {
        MakeFrontRoom(nBytes);
        PrepareWrite(m_nBegin - nBytes, m_nBegin);
        if (nRecords > 0) {
            if (!m_pRecords)
                m_pRecords = std::make_shared<CRecordTable>();
            // Doubled when it grows: a table that grew by one read at a time
            // would be copied whole on every read.
            const std::size_t nNeeded = m_pRecords->size() + nRecords;
            if (nNeeded > m_pRecords->capacity())
                m_pRecords->reserve(std::max(nNeeded, 2 * m_pRecords->capacity()));
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CString::MakeFrontRoom(std::size_t nAdded) {
    if (m_buffer && nAdded <= m_nBegin)
        return;
    const std::size_t nRoom = std::max(std::min(m_nLength / 2, kMostFrontGrowth), 2 * nAdded);
    if (!m_buffer) {
        Regrow(nRoom, 0);
        return;
    }
    const std::size_t nBefore = m_buffer.Size();
    m_buffer.GrowFront(nRoom - m_nBegin);
    m_nBegin += m_buffer.Size() - nBefore;
}

void CString::Splice(std::size_t nFrom, std::size_t nTo, std::string_view text) {
    if (HasRecords())
        SpliceWithRecords(nFrom, nTo, text);
    else
        SplicePlain(nFrom, nTo, text);
}

void CString::SplicePlain(std::size_t nFrom, std::size_t nTo, std::string_view text) {
    nTo = std::min(nTo, m_nLength);
    nFrom = std::min(nFrom, nTo);
    CString keep;
    if (Holds(text.data())) {
        keep = CString(text);
        text = keep.View();
    }
    const std::size_t nRemoved = nTo - nFrom;
    const std::size_t nAdded = text.size();
    if (nFrom <= m_nLength - nTo) {
        // The front is the shorter side: it moves, the back stays.
        if (!m_buffer)
            Regrow(nAdded, 0);
        else if (nAdded > nRemoved)
            MakeFrontRoom(nAdded - nRemoved);
        const std::size_t nNewBegin = m_nBegin + nRemoved - nAdded;
        PrepareWrite(nNewBegin, m_nBegin + nTo);
        char* const pData = m_buffer.Data();
        std::memmove(pData + nNewBegin, pData + m_nBegin, nFrom);
        std::memcpy(pData + nNewBegin + nFrom, text.data(), nAdded);
        m_nBegin = nNewBegin;
        m_nLength = m_nLength - nRemoved + nAdded;
    } else {
        // The back is the shorter side.
        const std::size_t nNewLength = m_nLength - nRemoved + nAdded;
        const std::size_t nBack = m_buffer.Size() - m_nBegin - m_nLength - 1;
        if (nAdded > nRemoved && nAdded - nRemoved > nBack) {
            const std::size_t nMore = std::max(nAdded - nRemoved - nBack, m_nLength / 2);
            // A sharer finds its bytes by their distance from the block's
            // end, which growing the block behind would change: a shared
            // string moves to storage of its own instead.
            if (m_buffer.IsShared())
                Regrow(m_nBegin, nBack + nMore);
            else
                m_buffer.GrowBack(nMore);
        }
        PrepareWrite(m_nBegin + nFrom, m_nBegin + std::max(m_nLength, nNewLength) + 1);
        char* const pData = m_buffer.Data() + m_nBegin;
        std::memmove(pData + nFrom + nAdded, pData + nTo, m_nLength - nTo);
        std::memcpy(pData + nFrom, text.data(), nAdded);
        m_nLength = nNewLength;
    }
    Terminate();
}

CSharedText CString::Share() const {
    if (HasRecords()) {
        if (m_buffer)
            m_buffer.Freeze(m_nBegin, m_nBegin + m_nLength);
        const std::size_t nEndFromBack = m_buffer ? m_buffer.Size() - m_nBegin - m_nLength : 0;
        return {m_buffer.Share(), nEndFromBack,       m_nLength,
                m_pRecords,       m_pRecords->size(), GetLength()};
    }
    if (!m_buffer || m_nLength == 0)
        return {};
    m_buffer.Freeze(m_nBegin, m_nBegin + m_nLength);
    return {m_buffer.Share(), m_buffer.Size() - m_nBegin - m_nLength, m_nLength};
}

const char* CString::GetString() const {
    if (!HasRecords())
        return m_buffer ? m_buffer.Data() + m_nBegin : "";
    if (!m_pWhole) {
        auto pWhole = std::make_shared<std::string>();
        pWhole->reserve(GetLength());
        Share().AppendText(0, GetLength(), *pWhole);
        m_pWhole = std::move(pWhole);
    }
    return m_pWhole->c_str();
}

void CString::InsertRecord0(CRecord record) {
    if (record.TextLength() == 0)
        return;
    m_pWhole.reset();
    if (!m_pRecords)
        m_pRecords = std::make_shared<CRecordTable>();
    // Added at the table's end, which readers of the string's earlier
    // contents never look at: no copy of the table, even while shared.
    const std::size_t nText = record.TextLength();
    m_pRecords->push_back({m_nLength, GetLength(), std::move(record)});
    m_nRecordText += nText;
}

void CString::InsertText0(const CSharedText& text, std::size_t nFrom, std::size_t nTo) {
    std::size_t nPos = std::min(nTo, text.Length());
    // From the back: each part goes in front of the one after it.
    while (nPos > nFrom) {
        const CSharedText::Run run = text.RunAt(nPos - 1);
        const std::size_t nStart = std::max(run.nStart, nFrom);
        if (run.pRecord)
            InsertRecordPart0(*run.pRecord, run.nRecordFrom + (nStart - run.nStart),
                              run.nRecordFrom + (nPos - run.nStart));
        else
            Insert0(run.plain.substr(nStart - run.nStart, nPos - nStart));
        nPos = nStart;
    }
}

void CString::InsertRecordPart0(const CRecord& record, std::size_t nFrom, std::size_t nTo) {
    const std::size_t nFirstLine = record.LineOf(nFrom);
    const std::size_t nFirstWhole =
        record.LineStart(nFirstLine) == nFrom ? nFirstLine : nFirstLine + 1;
    const std::size_t nEndWhole =
        nTo >= record.TextLength() ? record.LineCount() : record.LineOf(nTo);
    std::string plain;
    if (nFirstWhole >= nEndWhole) {
        record.AppendText(nFrom, nTo, plain);
        Insert0(plain);
        return;
    }
    const std::size_t nWholeFrom = record.LineStart(nFirstWhole);
    const std::size_t nWholeTo = record.LineStart(nEndWhole);
    if (nTo > nWholeTo) {
        record.AppendText(nWholeTo, nTo, plain);
        Insert0(plain);
    }
    InsertRecord0(record.Lines(nFirstWhole, nEndWhole));
    if (nFrom < nWholeFrom) {
        plain.clear();
        record.AppendText(nFrom, nWholeFrom, plain);
        Insert0(plain);
    }
}

CRecordTable& CString::OwnRecords() {
    if (m_pRecords.use_count() > 1)
        m_pRecords = std::make_shared<CRecordTable>(*m_pRecords);
    return *m_pRecords;
}

void CString::SpliceWithRecords(std::size_t nFrom, std::size_t nTo, std::string_view text) {
    const std::size_t nLength = GetLength();
    nTo = std::min(nTo, nLength);
    nFrom = std::min(nFrom, nTo);
    const CRecordTable& table = *m_pRecords;
    // Where record i's text starts and ends.
    const auto endOf = [&](std::size_t i) { return nLength - table[i].nTextAfter; };
    const auto startOf = [&](std::size_t i) { return endOf(i) - table[i].record.TextLength(); };
    // Records [iBack, iFront) (the table runs from the end to the front) are
    // touched: they hold a character of [nFrom, nTo), or an insertion's
    // place inside them.
    const auto iBack = static_cast<std::size_t>(
        std::partition_point(table.begin(), table.end(),
                             [&](const CAnchoredRecord& a) {
                                 return nLength - a.nTextAfter - a.record.TextLength() >= nTo;
                             }) -
        table.begin());
    const auto iFront = static_cast<std::size_t>(
        std::partition_point(
            table.begin() + static_cast<std::ptrdiff_t>(iBack), table.end(),
            [&](const CAnchoredRecord& a) { return nLength - a.nTextAfter > nFrom; }) -
        table.begin());
    // Widened to whole lines of the records it cuts, which turn plain.
    std::size_t nWideFrom = nFrom;
    std::size_t nWideTo = nTo;
    std::optional<CRecord> front;
    std::optional<CRecord> back;
    if (iFront > iBack) {
        const std::size_t iFirst = iFront - 1;
        const CRecord& first = table[iFirst].record;
        const std::size_t nLine = first.LineOf(std::max(nFrom, startOf(iFirst)) - startOf(iFirst));
        nWideFrom = std::min(nFrom, startOf(iFirst) + first.LineStart(nLine));
        if (nLine > 0)
            front = first.Lines(0, nLine);
        const CRecord& last = table[iBack].record;
        const std::size_t nInLast = std::max(nTo, nFrom + 1) - 1 - startOf(iBack);
        const std::size_t nEndLine =
            nInLast >= last.TextLength() ? last.LineCount() : last.LineOf(nInLast) + 1;
        nWideTo = std::max(nTo, startOf(iBack) + last.LineStart(nEndLine));
        if (nEndLine < last.LineCount())
            back = last.Lines(nEndLine, last.LineCount());
    }
    std::string replacement;
    {
        const CSharedText whole = Share();
        whole.AppendText(nWideFrom, nFrom, replacement);
        replacement.append(text);
        whole.AppendText(nTo, nWideTo, replacement);
    }
    // Plain bytes after a position of the text: those up to the nearest
    // record behind it, and those after that record.
    const auto plainAfter = [&](std::size_t nPos, std::size_t iBehind) {
        return iBehind == 0 ? nLength - nPos
                            : startOf(iBehind - 1) - nPos + table[iBehind - 1].nPlainAfter;
    };
    // A line start inside a record has the plain bytes after it that the
    // record has.
    const std::size_t nPlainTo =
        m_nLength - (back ? table[iBack].nPlainAfter : plainAfter(nWideTo, iBack));
    const std::size_t nPlainFrom =
        m_nLength - (front ? table[iFront - 1].nPlainAfter : plainAfter(nWideFrom, iFront));
    std::size_t nRemovedText = 0;
    for (std::size_t i = iBack; i < iFront; ++i)
        nRemovedText += table[i].record.TextLength();
    const std::size_t nNewLength = nLength - (nWideTo - nWideFrom) + replacement.size();
    const std::size_t nOldPlain = m_nLength;

    m_pWhole.reset();
    SplicePlain(nPlainFrom, nPlainTo, replacement);
    CRecordTable& records = OwnRecords();
    for (std::size_t i = iFront; i < records.size(); ++i) {
        records[i].nTextAfter = records[i].nTextAfter + nNewLength - nLength;
        records[i].nPlainAfter = records[i].nPlainAfter + m_nLength - nOldPlain;
    }
    std::vector<CAnchoredRecord> kept;
    if (back)
        kept.push_back({records[iBack].nPlainAfter, records[iBack].nTextAfter, std::move(*back)});
    if (front)
        kept.push_back({m_nLength - nPlainFrom, nNewLength - nWideFrom, std::move(*front)});
    m_nRecordText -= nRemovedText;
    for (const CAnchoredRecord& anchored : kept)
        m_nRecordText += anchored.record.TextLength();
    const auto at = records.erase(records.begin() + static_cast<std::ptrdiff_t>(iBack),
                                  records.begin() + static_cast<std::ptrdiff_t>(iFront));
    records.insert(at, std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}
