#include "platform/text/SharedText.h"

#include <algorithm>
#include <cassert>

CSharedText::CSharedText(CByteBuffer buffer, std::size_t nEndFromBack, std::size_t nPlain,
                         std::shared_ptr<const CRecordTable> pRecords, std::size_t nRecords,
                         std::size_t nText)
    : m_buffer(std::move(buffer)), m_nEndFromBack(nEndFromBack), m_nPlain(nPlain),
      m_pRecords(nRecords > 0 ? std::move(pRecords) : nullptr), m_nRecords(nRecords),
      m_nText(nText), m_nLength(nText) {}

std::string_view CSharedText::Plain(std::size_t nFrom, std::size_t nTo) const {
    if (!m_buffer || nFrom >= nTo)
        return {};
    const char* const pEnd = m_buffer.Data() + m_buffer.Size() - m_nEndFromBack;
    return {pEnd - m_nPlain + nFrom, nTo - nFrom};
}

std::string_view CSharedText::View() const {
    assert(!HasRecords() && "a text with records has no bytes to view");
    return Plain(m_nSkip, m_nSkip + m_nLength);
}

long long CSharedText::FrontSince(const CSharedText& older) const {
    // The older text's plain bytes are the last of this one's.
    if (!older.PlainEndsWhere(*this) || m_nPlain < older.m_nPlain || m_nSkip != 0 ||
        older.m_nSkip != 0 || m_nLength != m_nText || older.m_nLength != older.m_nText ||
        m_nText < older.m_nText || m_nRecords < older.m_nRecords)
        return -1;
    // The older text's records are the first of this one's: the same table,
    // which a string only ever adds to at its front while it is shared.
    if (older.m_nRecords > 0 && m_pRecords != older.m_pRecords)
        return -1;
    return static_cast<long long>(m_nText - older.m_nText);
}

CSharedText CSharedText::Part(std::size_t nFrom, std::size_t nTo) const {
    nTo = std::min(nTo, m_nLength);
    if (nFrom >= nTo)
        return {};
    if (!HasRecords()) {
        const std::size_t nEnd = m_nSkip + nTo;
        return {m_buffer.Share(), m_nEndFromBack + m_nPlain - nEnd, nTo - nFrom};
    }
    CSharedText part(m_buffer.Share(), m_nEndFromBack, m_nPlain, m_pRecords, m_nRecords, m_nText);
    part.m_nSkip = m_nSkip + nFrom;
    part.m_nLength = nTo - nFrom;
    return part;
}

bool CSharedText::PlainEndsWhere(const CSharedText& other) const {
    // Without plain bytes, where their storage is (or whether there is any)
    // does not matter.
    return m_nPlain == 0 ||
           (m_buffer.IsSameBlock(other.m_buffer) && m_nEndFromBack == other.m_nEndFromBack);
}

bool CSharedText::IsSame(const CSharedText& other) const {
    return PlainEndsWhere(other) && m_nPlain == other.m_nPlain && m_nRecords == other.m_nRecords &&
           (m_nRecords == 0 || m_pRecords == other.m_pRecords) && m_nSkip == other.m_nSkip &&
           m_nLength == other.m_nLength;
}

CSharedText::Run CSharedText::WholeRunAt(std::size_t nAt) const {
    // Records are placed by their distance from the end, which text put in
    // front never changes: the record nearest the end whose text starts at
    // or before nAt, and the one after it, bound nAt's run.
    const std::size_t nDistance = m_nText - nAt;
    const CRecordTable& records = *m_pRecords;
    const auto first = records.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(m_nRecords);
    const auto before = [&](const CAnchoredRecord& r) {
        return r.nTextAfter + r.record.TextLength() < nDistance;
    };
    // The first record not before nAt. A reader walks the text in its
    // order, so the record found last, or the one after it in the text,
    // is tried before the whole table is searched.
    const auto bounds = [&](std::size_t i) {
        const auto it = first + static_cast<std::ptrdiff_t>(i);
        return i <= m_nRecords && (it == last || !before(*it)) &&
               (it == first || before(*(it - 1)));
    };
    auto it = last;
    if (bounds(m_nRunHint))
        it = first + static_cast<std::ptrdiff_t>(m_nRunHint);
    else if (m_nRunHint > 0 && bounds(m_nRunHint - 1))
        it = first + static_cast<std::ptrdiff_t>(m_nRunHint - 1);
    else
        it = std::partition_point(first, last, before);
    m_nRunHint = static_cast<std::size_t>(it - first);
    Run run;
    if (it != last && it->nTextAfter < nDistance) {
        const std::size_t nRecordStart = m_nText - it->nTextAfter - it->record.TextLength();
        run.nStart = nRecordStart;
        run.nLength = it->record.TextLength();
        run.pRecord = &it->record;
        return run;
    }
    // Plain bytes, from the record before nAt (or the start) to the one after
    // it (or the end).
    const std::size_t nStartDistance = it == last ? m_nText : it->nTextAfter;
    std::size_t nEndDistance = 0;
    std::size_t nPlainAfter = 0;
    if (it != first) {
        const CAnchoredRecord& after = *(it - 1);
        nEndDistance = after.nTextAfter + after.record.TextLength();
        nPlainAfter = after.nPlainAfter;
    }
    run.nStart = m_nText - nStartDistance;
    run.nLength = nStartDistance - nEndDistance;
    const std::size_t nPlainEnd = m_nPlain - nPlainAfter;
    run.plain = Plain(nPlainEnd - run.nLength, nPlainEnd);
    return run;
}

CSharedText::Run CSharedText::RunAt(std::size_t nPos) const {
    if (!HasRecords()) {
        Run run;
        run.nLength = m_nLength;
        run.plain = View();
        return run;
    }
    Run run = WholeRunAt(m_nSkip + nPos);
    // Cut to this part, in its positions.
    const std::size_t nFrom = std::max(run.nStart, m_nSkip);
    const std::size_t nTo = std::min(run.nStart + run.nLength, m_nSkip + m_nLength);
    if (run.pRecord)
        run.nRecordFrom = nFrom - run.nStart;
    else
        run.plain = run.plain.substr(nFrom - run.nStart, nTo - nFrom);
    run.nStart = nFrom - m_nSkip;
    run.nLength = nTo - nFrom;
    return run;
}

char CSharedText::CharAt(std::size_t nPos) const {
    const Run run = RunAt(nPos);
    const std::size_t nWithin = nPos - run.nStart;
    return run.pRecord ? run.pRecord->CharAt(run.nRecordFrom + nWithin) : run.plain[nWithin];
}

void CSharedText::AppendText(std::size_t nFrom, std::size_t nTo, std::string& text) const {
    nTo = std::min(nTo, m_nLength);
    while (nFrom < nTo) {
        const Run run = RunAt(nFrom);
        const std::size_t nWithin = nFrom - run.nStart;
        const std::size_t nPart = std::min(nTo, run.nStart + run.nLength) - nFrom;
        if (run.pRecord)
            run.pRecord->AppendText(run.nRecordFrom + nWithin, run.nRecordFrom + nWithin + nPart,
                                    text);
        else
            text.append(run.plain.substr(nWithin, nPart));
        nFrom += nPart;
    }
}
