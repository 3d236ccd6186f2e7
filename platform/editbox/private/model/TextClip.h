#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CTextClip: a stretch of an edit text as it was when it was copied or cut,
// for the clipboard. It keeps the pieces that the stretch was made of and
// shares their bytes (the log's storage, chunks of typed and pasted text)
// rather than copying them, so a clip of a gigabyte costs its pieces: a cut
// keeps the bytes it removed alive, and nothing done to the text later
// changes them (the log's string copies itself before it would change bytes
// that are shared, and chunks never change). A short clip copies its bytes
// instead, so that a few lines of a long log do not keep the whole log's
// storage alive.

#include "model/TextChunk.h"
#include "model/TextRuns.h"
#include "platform/text/SharedText.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTextClip {
public:
    // Bytes [nFrom, nFrom + nLength) of a chunk, or of the text's base when
    // pChunk is null.
    struct Stretch {
        std::shared_ptr<const CTextChunk> pChunk;
        std::size_t nFrom = 0;
        std::size_t nLength = 0;
    };

    CTextClip() = default;
    // The stretches of a text whose base is base, in their order.
    CTextClip(const CSharedText& base, std::vector<Stretch> stretches);

    std::size_t Length() const { return m_nLength; }
    // Bytes [nFrom, nTo) of the clip.
    std::string Bytes(std::size_t nFrom, std::size_t nTo) const;
    char ByteAt(std::size_t nPos) const;
    // The stretch holding byte nPos, as contiguous bytes, and where it starts
    // in the clip: a scan reads the clip run by run rather than byte by byte.
    // Plain bytes come as they are kept; a record's text is made a page of
    // lines at a time, valid until the next call.
    using Run = wirelet::TextRun;
    Run RunAt(std::size_t nPos) const;
    // The stretch holding byte nPos as its text keeps it (plain bytes, or a
    // record's characters), in the clip's positions.
    CSharedText::Run SegmentAt(std::size_t nPos) const;

    // The bytes of front, then those of back, as one clip; base is the base
    // of the text they were taken from, as it is now (see StretchesOn).
    static CTextClip Joined(const CTextClip& front, const CTextClip& back, const CSharedText& base);

    // The clip as stretches of a text whose base is base: where base is the
    // clip's own base, perhaps grown at its front since, they refer to it;
    // else the clip's stretches of its base are made into chunks of their
    // own (sharing the bytes, their lines found once).
    std::vector<Stretch> StretchesOn(const CSharedText& base) const;

private:
    // The text stretch nStretch lies in.
    const CSharedText& Source(std::size_t nStretch) const;
    // The stretch holding byte nPos.
    std::size_t StretchAt(std::size_t nPos) const;

    CSharedText m_base;
    std::vector<Stretch> m_stretches;
    // Where each stretch starts in the clip.
    std::vector<std::size_t> m_starts;
    std::size_t m_nLength = 0;
    // The chunks made of stretches of the base, by stretch; null until made.
    mutable std::vector<std::shared_ptr<const CTextChunk>> m_ownChunks;
    // The page of a record's text that RunAt made last.
    mutable std::string m_page;
};
