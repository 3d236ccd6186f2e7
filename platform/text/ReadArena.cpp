/*
 * Room offers the free tail of a slab and Keep claims its front, so the calls come in pairs.
 */
#include "platform/text/ReadArena.h"

#include <algorithm>

namespace {

// Each read starts on a cache line of its own.
constexpr std::size_t kAlignment = 64;

std::size_t Aligned(std::size_t n) {
    return (n + kAlignment - 1) / kAlignment * kAlignment;
}

} // namespace

char* CReadArena::Room(std::size_t nBytes) {
    if (!m_slab || m_nUsed + nBytes > m_slab.Size()) {
        m_slab = CByteBuffer(std::max(nBytes, m_nSlabSize));
        m_nUsed = 0;
    }
    return m_slab.Data() + m_nUsed;
}

CKeptBytes CReadArena::Keep(std::size_t nCount) {
    CKeptBytes kept{m_slab.Share(), m_nUsed, nCount};
    // Keeping 100 bytes advances 128; the cap stops the rounding from passing the slab's end.
    m_nUsed = std::min(m_slab.Size(), m_nUsed + Aligned(nCount));
    return kept;
}
