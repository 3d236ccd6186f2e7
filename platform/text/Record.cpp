/*
 * Turns line numbers into byte offsets, and through the format into text positions; LineOf goes
 * the other way by halving, and the methods that read text by position build on it. A sub-record
 * shares the block and changes only m_nFrom, m_nCount and the cached m_nText.
 */
#include "platform/text/Record.h"

#include <algorithm>

CRecord::CRecord(const CRecordFormat& format, CByteBuffer block, std::size_t nAt,
                 std::size_t nCount)
    : m_pFormat(&format), m_block(std::move(block)), m_nAt(nAt), m_nCount(nCount),
      m_nText(format.TextLength(0, nCount)) {}

// nFrom counts from the record's byte 0, not from whole's first byte, so m_nAt carries over
// unchanged.
CRecord::CRecord(const CRecord& whole, std::uint64_t nFrom, std::size_t nCount)
    : m_pFormat(whole.m_pFormat), m_block(whole.m_block.Share()), m_nAt(whole.m_nAt),
      m_nFrom(nFrom), m_nCount(nCount), m_nText(whole.m_pFormat->TextLength(nFrom, nCount)) {}

CRecord::CRecord(const CRecord& other)
    : m_pFormat(other.m_pFormat), m_block(other.m_block.Share()), m_nAt(other.m_nAt),
      m_nFrom(other.m_nFrom), m_nCount(other.m_nCount), m_nText(other.m_nText) {}

CRecord& CRecord::operator=(const CRecord& other) {
    if (this != &other) {
        m_pFormat = other.m_pFormat;
        m_block = other.m_block.Share();
        m_nAt = other.m_nAt;
        m_nFrom = other.m_nFrom;
        m_nCount = other.m_nCount;
        m_nText = other.m_nText;
    }
    return *this;
}

std::size_t CRecord::LineCount() const {
    const std::size_t nLineBytes = m_pFormat->LineBytes();
    return (m_nCount + nLineBytes - 1) / nLineBytes;
}

std::size_t CRecord::LineFirstByte(std::size_t nLine) const {
    return std::min(m_nCount, nLine * m_pFormat->LineBytes());
}

std::size_t CRecord::LineByteCount(std::size_t nLine) const {
    return LineFirstByte(nLine + 1) - LineFirstByte(nLine);
}

std::size_t CRecord::LineStart(std::size_t nLine) const {
    return m_pFormat->TextLength(m_nFrom, LineFirstByte(nLine));
}

std::size_t CRecord::LineOf(std::size_t nPos) const {
    // The last line that starts at or before nPos.
    std::size_t nLow = 0;
    std::size_t nHigh = LineCount();
    // Line nLow starts at or before nPos, and line nHigh, if there is one, after it; a record
    // without lines gives 0.
    while (nHigh - nLow > 1) {
        const std::size_t nMiddle = nLow + (nHigh - nLow) / 2;
        if (LineStart(nMiddle) <= nPos)
            nLow = nMiddle;
        else
            nHigh = nMiddle;
    }
    return nLow;
}

CRecord CRecord::Lines(std::size_t nFirst, std::size_t nEnd) const {
    const std::size_t nFirstByte = LineFirstByte(nFirst);
    return CRecord(*this, m_nFrom + nFirstByte, LineFirstByte(nEnd) - nFirstByte);
}

void CRecord::AppendLines(std::size_t nFirst, std::size_t nEnd, std::string& text) const {
    const std::size_t nFirstByte = LineFirstByte(nFirst);
    const std::size_t nCount = LineFirstByte(nEnd) - nFirstByte;
    const std::size_t nAt = text.size();
    text.resize(nAt + m_pFormat->TextLength(m_nFrom + nFirstByte, nCount));
    m_pFormat->WriteText(Bytes() + nFirstByte, m_nFrom + nFirstByte, nCount, text.data() + nAt);
}

void CRecord::AppendText(std::size_t nFrom, std::size_t nTo, std::string& text) const {
    nTo = std::min(nTo, m_nText);
    std::string line;
    while (nFrom < nTo) {
        const std::size_t nLine = LineOf(nFrom);
        const std::size_t nStart = LineStart(nLine);
        // Whole lines go straight into the text; a line cut by the range is
        // made apart, and its part taken.
        const std::size_t nEnd = nFrom != nStart  ? nLine
                                 : nTo >= m_nText ? LineCount()
                                                  : LineOf(nTo);
        // nEnd equals nLine when the range begins or stops inside this line, which is then copied
        // in part below.
        if (nEnd > nLine) {
            AppendLines(nLine, nEnd, text);
            nFrom = LineStart(nEnd);
            continue;
        }
        line.clear();
        AppendLines(nLine, nLine + 1, line);
        // nPart is an end within the line, not a count: for a line at 80 and the range 90 to 100
        // it is 20, and 10 characters from 10 on are taken.
        const std::size_t nPart = std::min(nTo - nStart, line.size());
        text.append(line, nFrom - nStart, nPart - (nFrom - nStart));
        nFrom = nStart + nPart;
    }
}

std::size_t CRecord::LineStartsIn(std::size_t nFrom, std::size_t nTo) const {
    const auto startsUpTo = [this](std::size_t nAt) {
        // At the text's end LineOf would name the last line, one too few: two lines of 80
        // characters must give 2 for (0, 160].
        return nAt >= m_nText ? LineCount() : LineOf(nAt);
    };
    return startsUpTo(nTo) - startsUpTo(nFrom);
}

char CRecord::CharAt(std::size_t nPos) const {
    const std::size_t nLine = LineOf(nPos);
    std::string line;
    AppendLines(nLine, nLine + 1, line);
    return line[nPos - LineStart(nLine)];
}
