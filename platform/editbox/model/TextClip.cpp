#include "model/TextClip.h"

#include <algorithm>
#include <iterator>

namespace {

// A clip up to this long copies its bytes: a copy of a megabyte takes well
// under a millisecond.
constexpr std::size_t kCopiedBytes = 1024 * 1024;

} // namespace

CTextClip::CTextClip(const CSharedText& base, std::vector<Stretch> stretches)
    : m_stretches(std::move(stretches)) {
    for (const Stretch& stretch : m_stretches) {
        m_starts.push_back(m_nLength);
        m_nLength += stretch.nLength;
    }
    const bool bOfBase = std::any_of(m_stretches.begin(), m_stretches.end(),
                                     [](const Stretch& stretch) { return !stretch.pChunk; });
    if (!bOfBase)
        return;
    m_base = base.Part(0, base.Length());
    if (m_nLength <= kCopiedBytes) {
        const std::string bytes = Bytes(0, m_nLength);
        m_base = CSharedText();
        m_stretches = {{std::make_shared<const CTextChunk>(bytes), 0, bytes.size()}};
        m_starts = {0};
    }
}

std::string_view CTextClip::View(std::size_t nStretch) const {
    const Stretch& stretch = m_stretches[nStretch];
    const std::string_view whole = stretch.pChunk ? stretch.pChunk->View() : m_base.View();
    return whole.substr(stretch.nFrom, stretch.nLength);
}

std::size_t CTextClip::StretchAt(std::size_t nPos) const {
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), nPos);
    return static_cast<std::size_t>(std::distance(m_starts.begin(), it)) - 1;
}

std::string CTextClip::Bytes(std::size_t nFrom, std::size_t nTo) const {
    return wirelet::CopyRunBytes(
        nFrom, nTo, m_nLength, m_stretches.size(),
        [&](std::size_t nPos) { return StretchAt(nPos); },
        [&](std::size_t i) {
            return Run{m_starts[i], View(i)};
        });
}

char CTextClip::ByteAt(std::size_t nPos) const {
    const std::size_t i = StretchAt(nPos);
    return View(i)[nPos - m_starts[i]];
}

CTextClip::Run CTextClip::RunAt(std::size_t nPos) const {
    const std::size_t i = StretchAt(nPos);
    return {m_starts[i], View(i)};
}

std::vector<CTextClip::Stretch> CTextClip::StretchesOn(const CSharedText& base) const {
    const long long nFront = base.FrontSince(m_base);
    std::vector<Stretch> stretches = m_stretches;
    m_ownChunks.resize(m_stretches.size());
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        Stretch& stretch = stretches[i];
        if (stretch.pChunk)
            continue;
        if (nFront >= 0) {
            stretch.nFrom += static_cast<std::size_t>(nFront);
            continue;
        }
        if (!m_ownChunks[i])
            m_ownChunks[i] = std::make_shared<const CTextChunk>(
                m_base.Part(stretch.nFrom, stretch.nFrom + stretch.nLength));
        stretch = {m_ownChunks[i], 0, stretch.nLength};
    }
    return stretches;
}
