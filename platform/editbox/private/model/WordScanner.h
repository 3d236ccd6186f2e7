#pragma once
#ifndef WIRELET_EDITBOX_COMPONENT
#error "a private header of the edit box component"
#endif
// CWordScanner: the words of a CEditText, one rule for every use: moving by
// words (Ctrl+arrows), selecting a word (a double click) and the word a
// screen reader asks for.
//
// The text is read as characters (well-formed UTF-8 as its characters, every
// other byte as one U+FFFD), each of a kind: part of a word, a space, or
// other (punctuation, symbols). Which characters are letters is Unicode's
// business, and the toolkit that draws the text knows it: the caller gives a
// classifier. A scan stays within its line and looks at most kReach bytes
// either side of where it starts, so a line of a megabyte costs no more than
// a short one; positions it returns are character starts of the text.

#include "model/EditText.h"

#include <cstddef>
#include <string>
#include <vector>

enum class CharKind { Word, Space, Other };
using CharClassifier = CharKind (*)(char32_t);

class CWordScanner {
public:
    static constexpr std::size_t kReach = 2048;

    CWordScanner(const CEditText& text, CharClassifier classify)
        : m_text(text), m_classify(classify) {}

    // Where moving a word forward from nPos stops: past the run of
    // characters of one kind there (unless spaces) and the spaces after it;
    // from a line's end, the start of the next line.
    std::size_t NextStop(std::size_t nPos) const;
    // Where moving a word back from nPos stops: before the spaces before it
    // and the run of one kind before them; from a line's start, the end of
    // the line before.
    std::size_t PreviousStop(std::size_t nPos) const;

    // The word that holds the character at nPos; any other character alone;
    // at a line's end its line break (empty at the end of the text).
    struct Span {
        std::size_t nFrom = 0;
        std::size_t nTo = 0;
    };
    Span WordAt(std::size_t nPos) const;

private:
    // The characters of bytes [nFrom, nTo) of the line that starts at
    // nLineStart, nFrom moved onto the start of a character.
    struct Stretch {
        std::size_t nFrom = 0;
        // Character starts, relative to nFrom, and one more for the end.
        std::vector<std::size_t> starts;
        std::vector<CharKind> kinds;
        // The index of the character that holds a position (the count at
        // the end).
        std::size_t IndexOf(std::size_t nPos) const;
    };
    Stretch Read(std::size_t nLineStart, std::size_t nFrom, std::size_t nTo) const;
    // The line's stretch within kReach of nPos.
    Stretch Around(std::size_t nPos) const;

    const CEditText& m_text;
    CharClassifier m_classify;
};
