#pragma once
// A record format of the tests' own: four bytes a line, each line its offset
// in hex (four digits, more when it needs them), a colon, then " XX" for each
// byte, then CR LF ("0004: 61 62 63\r\n"). Lines of one record differ in
// length, as the receive log's dump lines do past 64 KB.

#include "platform/text/RecordFormat.h"

#include <algorithm>
#include <cstdio>
#include <string>

class CLineRecordFormat final : public CRecordFormat {
public:
    std::size_t LineBytes() const override { return 4; }

    std::size_t TextLength(std::uint64_t nFrom, std::uint64_t nCount) const override {
        std::size_t nLength = 0;
        for (std::uint64_t n = 0; n < nCount; n += 4)
            nLength += LineText(nFrom + n, nCount - n < 4 ? nCount - n : 4).size();
        return nLength;
    }

    void WriteText(const unsigned char* pBytes, std::uint64_t nFrom, std::size_t nCount,
                   char* pOut) const override {
        for (std::size_t n = 0; n < nCount; n += 4) {
            const std::string line =
                LineText(nFrom + n, nCount - n < 4 ? nCount - n : 4, pBytes + n);
            pOut = std::copy(line.begin(), line.end(), pOut);
        }
    }

    std::pair<std::size_t, std::size_t> ByteSpan(std::uint64_t nOffset,
                                                 std::size_t i) const override {
        const std::size_t nAt = Digits(nOffset) + 2 + 3 * i;
        return {nAt, nAt + 2};
    }

    // A line shows hex pairs only.
    bool ShowsOnlyAsItself(char) const override { return false; }

    std::size_t OwnCharAt(std::uint64_t nOffset, std::size_t, std::size_t i) const override {
        return ByteSpan(nOffset, i).first;
    }

    bool ReadLine(std::string_view text, Line& rLine) const override {
        const std::size_t nColon = text.find(':');
        if (nColon == std::string_view::npos || nColon < 4)
            return false;
        rLine.nOffset = std::stoull(std::string(text.substr(0, nColon)), nullptr, 16);
        rLine.nBytes = (text.size() - nColon - 1) / 3;
        for (std::size_t i = 0; i < rLine.nBytes; ++i)
            rLine.bytes[i] = static_cast<unsigned char>(
                std::stoul(std::string(text.substr(nColon + 2 + 3 * i, 2)), nullptr, 16));
        return rLine.nBytes > 0 && rLine.nBytes <= 4 &&
               LineText(rLine.nOffset, rLine.nBytes, rLine.bytes.data()) ==
                   std::string(text) + "\r\n";
    }

    // The text of a line of nCount bytes (their values left out when null).
    static std::string LineText(std::uint64_t nOffset, std::size_t nCount,
                                const unsigned char* pBytes = nullptr) {
        char field[24];
        std::snprintf(field, sizeof field, "%04llX:", static_cast<unsigned long long>(nOffset));
        std::string line = field;
        for (std::size_t i = 0; i < nCount; ++i) {
            std::snprintf(field, sizeof field, " %02X", pBytes ? pBytes[i] : 0);
            line += field;
        }
        return line + "\r\n";
    }

private:
    static std::size_t Digits(std::uint64_t nOffset) {
        std::size_t nDigits = 4;
        while ((nOffset >> (4 * nDigits)) != 0)
            ++nDigits;
        return nDigits;
    }
};
