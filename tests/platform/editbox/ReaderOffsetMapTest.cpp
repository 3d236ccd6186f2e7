// The text a screen reader is given for an edit box's bytes, and the map
// between byte positions and offsets in it, against a plain model: the
// reader text of the whole text, decoded in one go.

#include "model/ReaderOffsetMap.h"
#include "model/ChangeSpan.h"
#include "model/EditText.h"
#include "model/ReaderText.h"
#include "model/ReaderUnitCount.h"
#include "platform/text/ByteRules.h"
#include "platform/text/Record.h"
#include "tests/platform/text/support/LineRecordFormat.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::u16string ReaderText(std::string_view bytes) {
    std::u16string text;
    wirelet::AppendReaderText(bytes, text);
    return text;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

const ReaderCase kReaderCases[] = {
    {"empty", "", u""},
    {"ascii", "hello, world", u"hello, world"},
    {"cr lf", "ab\r\ncd", u"ab\ncd"},
    {"lone lf", "ab\ncd", u"ab\ncd"},
    {"lone cr", "ab\rcd", u"ab\ncd"},
    {"lf cr is two breaks", "a\n\rb", u"a\n\nb"},
    {"ends with a break", "line\r\n", u"line\n"},
    {"two byte character", "caf\xC3\xA9", u"caf\u00E9"},
    {"three byte character", "\xE2\x82\xAC 5", u"\u20AC 5"},
    {"four byte character", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
    {"invalid byte",
     "a\xFF"
     "b",
     u"a\uFFFDb"},
    {"lone continuation", "\x80\x80", u"\uFFFD\uFFFD"},
    {"cut sequence before a break", "\xE2\x82\r\nx", u"\uFFFD\uFFFD\nx"},
    {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"long ascii run", std::string(37, 'x') + "\r\n" + std::string(19, 'y'),
     std::u16string(37, u'x') + u"\n" + std::u16string(19, u'y')},
};

// The reader-text offset of every character boundary, as the model sees it:
// a CR LF pair is one step, so is a well-formed UTF-8 sequence, so is any
// other byte.
std::vector<std::pair<std::size_t, std::size_t>> Boundaries(const std::string& bytes) {
    std::vector<std::pair<std::size_t, std::size_t>> result{{0, 0}};
    std::size_t nUnits = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        std::size_t n = 1;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            n = 2;
        else if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            n = std::max<std::size_t>(1,
                                      wirelet::Utf8Sequence(std::string_view(bytes).substr(i), cp));
        nUnits += ReaderText(bytes.substr(i, n)).size();
        i += n;
        result.emplace_back(i, nUnits);
    }
    return result;
}

} // namespace

// Follows a text's changes as a screen reader does: now and then, all that
// changed since the last look as one stretch.
class ChangeFollower : public CEditTextObserver {
public:
    explicit ChangeFollower(CEditText& text) : m_text(text), m_changes(text.Length()) {
        text.Subscribe(*this, m_subscription);
    }
    void TextChanged(const CEditText::Change& change) override {
        m_changes.Add(change, m_text.Length());
    }
    std::optional<CEditText::Change> Take() { return m_changes.Take(m_text.Length()); }

private:
    const CEditText& m_text;
    CChangeSpan m_changes;
    CEditText::Subscription m_subscription;
};

TEST(ReaderText, ReaderTextAndItsLength) {
    for (const ReaderCase& c : kReaderCases) {
        EXPECT_EQ(ReaderText(c.bytes), c.text) << c.name;
        EXPECT_EQ(wirelet::CountReaderUnits(c.bytes), c.text.size()) << c.name;
    }
}

TEST(ReaderText, BytesOfUnitsStopsBeforeAHalfOfAPair) {
    struct Case {
        std::string bytes;
        std::size_t nUnits;
        std::size_t nBytes;
        std::size_t nInside;
    };
    const Case kCases[] = {
        {"abc", 2, 2, 0},
        {"ab\r\ncd", 3, 4, 0},
        {"ab\r\ncd", 2, 2, 0},
        {"a\xF0\x9F\x98\x80z", 2, 1, 1},
        {"a\xF0\x9F\x98\x80z", 3, 5, 0},
        {"abc", 9, 3, 0},
        {std::string(20, 'q') + "\r\n", 21, 22, 0},
    };
    for (const Case& c : kCases) {
        std::size_t nInside = 7;
        EXPECT_EQ(wirelet::BytesOfUnits(c.bytes, c.nUnits, &nInside), c.nBytes) << c.bytes;
        EXPECT_EQ(nInside, c.nInside) << c.bytes;
    }
}

TEST(ReaderText, ATakenChangeSpanCoversEveryEditSinceTheLastOne) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::size_t, std::size_t, std::string>> edits;
        CEditText::Change expected;
    };
    const Case kCases[] = {
        {"typing two characters", {{5, 5, "x"}, {6, 6, "y"}}, {5, 5, 7}},
        {"a deletion after an insertion", {{2, 2, "abc"}, {10, 12, ""}}, {2, 9, 10}},
        {"edits at both ends", {{0, 1, ""}, {18, 19, "zz"}}, {0, 20, 20}},
    };
    for (const Case& c : kCases) {
        const CString strBase("0123456789abcdefghij");
        CEditText text;
        ChangeFollower follower(text);
        text.Show(strBase);
        follower.Take();
        std::string model = strBase.GetString();
        for (const auto& [nFrom, nTo, bytes] : c.edits) {
            text.Replace(nFrom, nTo, bytes);
            model.replace(nFrom, nTo - nFrom, bytes);
        }
        const std::optional<CEditText::Change> change = follower.Take();
        ASSERT_TRUE(change.has_value()) << c.name;
        EXPECT_EQ(change->nFrom, c.expected.nFrom) << c.name;
        EXPECT_EQ(change->nOldTo, c.expected.nOldTo) << c.name;
        EXPECT_EQ(change->nNewTo, c.expected.nNewTo) << c.name;
        EXPECT_EQ(text.Bytes(0, text.Length()), model) << c.name;
        EXPECT_FALSE(follower.Take().has_value()) << c.name;
    }
}

// A read of nCount bytes kept as a record of the tests' line format.
CRecord RecordOf(std::size_t nCount, unsigned nSeed) {
    static const CLineRecordFormat format;
    CByteBuffer bytes(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        bytes.Data()[i] = static_cast<char>(nSeed + i * 7);
    return CRecord(format, std::move(bytes), nCount);
}

// The log also takes reads kept as records, and edits land inside them.
TEST(ReaderText, MapFollowsALogThatGrowsAndIsEditedLikeTheModel) {
    // Small checkpoint spacing, so that every question goes through them.
    CReaderOffsetMap map(8);
    CString strLog;
    CEditText text;
    ChangeFollower follower(text);
    text.Show(strLog);
    map.Build(text);
    follower.Take();
    const std::string kPieces[] = {
        "ab",   "\r\n",     "\r",     "\n",        "\xC3\xA9", "\xF0\x9F\x98\x80",
        "\x80", "\xE2\x82", " word ", "0123456789"};
    std::mt19937 random(12);
    const auto piece = [&] { return kPieces[random() % std::size(kPieces)]; };
    for (int nStep = 0; nStep < 300; ++nStep) {
        const std::u16string before = ReaderText(text.Bytes(0, text.Length()));
        if (nStep % 50 == 49) {
            // A text put in place of the old one, as a refresh does.
            strLog = CString(text.Bytes(text.Length() / 2, text.Length()) + piece());
            text.Show(strLog);
        } else if (nStep % 3 != 2 || text.Length() == 0) {
            std::string front;
            for (unsigned n = random() % 6; n-- > 0;)
                front += piece();
            strLog.Insert0(front);
            if (nStep % 4 == 0)
                strLog.InsertRecord0(RecordOf(1 + random() % 11, static_cast<unsigned>(nStep)));
            text.Show(strLog);
        } else {
            const std::size_t nFrom = random() % (text.Length() + 1);
            const std::size_t nTo = std::min(text.Length(), nFrom + random() % 12);
            text.Replace(nFrom, nTo, random() % 2 ? piece() : std::string());
        }
        const std::optional<CEditText::Change> change = follower.Take();
        const std::string bytes = text.Bytes(0, text.Length());
        const std::u16string after = ReaderText(bytes);
        if (change) {
            const CReaderOffsetMap::UnitChange units = map.Apply(text, *change);
            // The reported change turns the old reader text into the new.
            ASSERT_LE(units.nOffset + units.nRemoved, before.size()) << nStep;
            const std::u16string rebuilt = before.substr(0, units.nOffset) +
                                           after.substr(units.nOffset, units.nInserted) +
                                           before.substr(units.nOffset + units.nRemoved);
            ASSERT_EQ(rebuilt, after) << nStep;
        }
        ASSERT_EQ(map.Units(), after.size()) << nStep;
        for (const auto& [nPos, nOffset] : Boundaries(bytes)) {
            ASSERT_EQ(map.OffsetOf(text, nPos), nOffset) << nStep << " at byte " << nPos;
            ASSERT_EQ(map.PositionOf(text, nOffset), nPos) << nStep << " at unit " << nOffset;
        }
    }
}

// A line break whose CR and LF lie in different stretches (one of them in a
// record) is one unit, as it is in the bytes.
TEST(ReaderText, TextsWithRecordsCountAsTheirBytes) {
    // The record's text: "0000: 00 07 0E 15\r\n0004: 1C 23 2A 31\r\n0008: 38\r\n",
    // the LF of its second line break at 37, put 5 characters down the log.
    constexpr std::size_t kSecondBreak = 37;
    const struct {
        const char* name;
        std::size_t nFrom;
        std::size_t nTo;
        const char* pszBytes;
    } cases[] = {
        {"a typed CR before the record's LF", kSecondBreak - 3, kSecondBreak, "\r"},
        {"a typed LF after the record's CR", kSecondBreak, kSecondBreak + 3, "\nx"},
        {"the record's CR taken away", kSecondBreak - 1, kSecondBreak, ""},
        {"typed text with breaks inside a line", 7, 9, "a\r\nb\r"},
        {"untouched", 0, 0, ""},
    };
    for (const auto& c : cases) {
        CString strLog("head\r");
        strLog.InsertRecord0(RecordOf(9, 0));
        strLog.Insert0("\ntop\r");
        CEditText text;
        text.Show(strLog);
        text.Replace(c.nFrom + 5, c.nTo + 5, c.pszBytes);
        const std::string bytes = text.Bytes(0, text.Length());
        for (const auto& [nFrom, nFromUnits] : Boundaries(bytes)) {
            for (const auto& [nTo, nToUnits] : Boundaries(bytes)) {
                if (nFrom <= nTo) {
                    ASSERT_EQ(wirelet::CountTextReaderUnits(text, nFrom, nTo),
                              nToUnits - nFromUnits)
                        << c.name << " [" << nFrom << ", " << nTo << ")";
                }
            }
        }
    }
}

TEST(ReaderText, AnOffsetInsideACharacterOfTwoUnitsFallsBeforeIt) {
    CEditText text;
    ChangeFollower follower(text);
    const CString str("a\xF0\x9F\x98\x80z");
    text.Show(str);
    CReaderOffsetMap map(8);
    map.Build(text);
    std::size_t nInside = 0;
    EXPECT_EQ(map.PositionOf(text, 2, &nInside), 1u);
    EXPECT_EQ(nInside, 1u);
    EXPECT_EQ(map.PositionOf(text, 3, &nInside), 5u);
    EXPECT_EQ(nInside, 0u);
}
