#include "model/ReaderUnitCount.h"

#include "model/ReaderText.h"

#include <string>

namespace {

// Counts stretches in the text's order: plain bytes gathered and counted
// together, so that a character or a CR LF that pieces split counts once;
// records counted by their lines, with a CR LF that straddles a record's
// edge counted once.
class CUnitCounter {
public:
    void AddPlain(std::string_view bytes) { m_plain.append(bytes); }

    // Characters [nFrom, nTo) of record.
    void AddRecord(const CRecord& record, std::size_t nFrom, std::size_t nTo) {
        CountPlain();
        Join(record.CharAt(nFrom));
        m_nUnits += (nTo - nFrom) - BreaksWithin(record, nFrom, nTo);
        m_bEndsInReturn = record.CharAt(nTo - 1) == '\r';
    }

    std::size_t Units() {
        CountPlain();
        return m_nUnits;
    }

private:
    void CountPlain() {
        if (m_plain.empty())
            return;
        Join(m_plain.front());
        m_nUnits += wirelet::CountReaderUnits(m_plain);
        m_bEndsInReturn = m_plain.back() == '\r';
        m_plain.clear();
    }

    // A CR before the stretch and an LF at its start are one unit.
    void Join(char first) {
        if (m_bEndsInReturn && first == '\n')
            --m_nUnits;
    }

    // The CR LF pairs wholly within characters [nFrom, nTo) of record.
    static std::size_t BreaksWithin(const CRecord& record, std::size_t nFrom, std::size_t nTo) {
        return nFrom + 1 >= nTo ? 0 : record.LineStartsIn(nFrom + 1, nTo);
    }

    std::string m_plain;
    std::size_t m_nUnits = 0;
    bool m_bEndsInReturn = false;
};

} // namespace

std::size_t wirelet::CountTextReaderUnits(const CEditText& text, std::size_t nFrom,
                                          std::size_t nTo) {
    CUnitCounter counter;
    text.ReadSpans(nFrom, nTo, [&](const CSharedText& source, std::size_t nAt, std::size_t nEnd) {
        while (nAt < nEnd) {
            const CSharedText::Run run = source.RunAt(nAt);
            const std::size_t nRunEnd = std::min(nEnd, run.nStart + run.nLength);
            if (run.pRecord)
                counter.AddRecord(*run.pRecord, run.nRecordFrom + (nAt - run.nStart),
                                  run.nRecordFrom + (nRunEnd - run.nStart));
            else
                counter.AddPlain(run.plain.substr(nAt - run.nStart, nRunEnd - nAt));
            nAt = nRunEnd;
        }
    });
    return counter.Units();
}
