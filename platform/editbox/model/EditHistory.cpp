/*
 * Keeps undo and redo as two stacks of steps, each holding where an edit stands, how long its new
 * text is and the clip it replaced. An edit pushes or extends an undo step and empties redo;
 * taking a step moves its reverse to the other stack. m_open tells whether the newest undo step
 * may still grow.
 */
#include "model/EditHistory.h"

namespace {

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

} // namespace

bool CEditHistory::JoinsTyping(std::size_t nFrom, char chBefore, std::string_view bytes) const {
    if (m_open != Open::Typing || m_undo.empty() || bytes.empty())
        return false;
    const Step& last = m_undo.back();
    // Typing "a b" makes two steps, "a " and "b": a space joins the word before it.
    const bool bWordStarts = IsSpace(chBefore) && !IsSpace(bytes.front());
    return nFrom == last.nFrom + last.nLength && !bWordStarts;
}

void CEditHistory::Edited(std::size_t nFrom, CTextClip removed, std::size_t nInserted, bool bTyping,
                          bool bJoin) {
    m_redo.clear();
    // Relies on JoinsTyping having said yes, so m_undo is not empty here.
    if (bJoin) {
        m_undo.back().nLength += nInserted;
        return;
    }
    m_undo.push_back({nFrom, nInserted, std::move(removed)});
    if (m_undo.size() > kMostSteps)
        m_undo.pop_front();
    m_open = bTyping ? Open::Typing : Open::None;
}

void CEditHistory::Erased(std::size_t nFrom, CTextClip removed, const CSharedText& base) {
    const std::size_t nTo = nFrom + removed.Length();
    if (m_open == Open::Erasing && !m_undo.empty()) {
        Step& last = m_undo.back();
        // Backspace ends where the last erasure began, forward delete starts there: after erasing
        // [5,6), [4,5) goes in front and the step moves to 4.
        if (nTo == last.nFrom || nFrom == last.nFrom) {
            last.clip = nTo == last.nFrom ? CTextClip::Joined(removed, last.clip, base)
                                          : CTextClip::Joined(last.clip, removed, base);
            last.nFrom = nFrom;
            return;
        }
    }
    Edited(nFrom, std::move(removed), 0, false, false);
    // Set last, since Edited has just closed the step.
    m_open = Open::Erasing;
}

void CEditHistory::Taken(bool bRedo, Step reverse) {
    std::deque<Step>& from = bRedo ? m_redo : m_undo;
    std::deque<Step>& to = bRedo ? m_undo : m_redo;
    to.push_back(std::move(reverse));
    from.pop_back();
    m_open = Open::None;
}

void CEditHistory::Shift(std::size_t nFront) {
    // m_open stays, so typing still joins at the shifted position.
    for (std::deque<Step>* pSteps : {&m_undo, &m_redo})
        for (Step& step : *pSteps)
            step.nFrom += nFront;
}

void CEditHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
    m_open = Open::None;
}

std::size_t CEditHistory::KeptBytes() const {
    std::size_t nBytes = 0;
    for (const std::deque<Step>* pSteps : {&m_undo, &m_redo})
        for (const Step& step : *pSteps)
            nBytes += sizeof(Step) + step.clip.Length();
    return nBytes;
}
