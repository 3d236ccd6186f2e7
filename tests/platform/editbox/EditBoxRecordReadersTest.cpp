// A log that keeps its reads as their bytes reads as the same text as the
// log that held their dumps as text, whoever reads it: the box's ranges at
// every seam between reads, headers and typed text, its line starts, the
// read-back into a string, Save As, Copy, and a screen reader's ranges.
// Reads of many sizes: shorter than a line, a line and a byte either side,
// and long enough for the offset column to grow.

#include "format/DumpFormat.h"
#include "format/HexDump.h"
#include "format/LogLines.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/text/Record.h"
#include "platform/text/TextCodec.h"
#include "tests/platform/editbox/support/LineStarts.h"
#include "tests/platform/editbox/support/SaveDriver.h"
#include "view/EditBox.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kReadSizes[] = {1, 15, 16, 17, 65536 + 33, (1 << 20) + 5, 3};
constexpr char kHeader[] = "Time:9:5:7 - Received Data From Connection: 127.0.0.1-5000\r\n";
constexpr char kTyped[] = "typed in between\r\n";
constexpr int kRequestUnits = 4096;

// The two logs of the same reads, and where each part of them starts.
struct Logs {
    CString strRecords;
    CString strPlain;
    std::vector<std::size_t> seams;
};

Logs MakeLogs() {
    Logs logs;
    std::size_t nByte = 0;
    for (const std::size_t nSize : kReadSizes) {
        CByteBuffer read(nSize);
        for (std::size_t i = 0; i < nSize; ++i)
            read.Data()[i] = static_cast<char>(nByte++ * 37 + 11);
        const CString strDump =
            HexDump(reinterpret_cast<const unsigned char*>(read.Data()), static_cast<UINT>(nSize));
        EXPECT_TRUE(PrependReceived(logs.strPlain, kHeader, strDump.View()));
        EXPECT_TRUE(PrependReceived(logs.strRecords, kHeader,
                                    CRecord(DumpFormat(), std::move(read), nSize)));
        PrependLog(logs.strPlain, kTyped);
        PrependLog(logs.strRecords, kTyped);
        // The parts so far, counted from the end: typed text, header, dump,
        // the empty line after it.
        const std::size_t nEnd = logs.strPlain.GetLength();
        const std::size_t nTyped = sizeof kTyped - 1;
        const std::size_t nHeader = sizeof kHeader - 1;
        for (const std::size_t nFromFront :
             {0ul, nTyped, nTyped + nHeader, nTyped + nHeader + strDump.GetLength()})
            logs.seams.push_back(nEnd - nFromFront);
    }
    return logs;
}

// What a screen reader reads for text: each CR LF one "\n".
QString ReaderText(std::string_view text) {
    std::string read;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            read += text[i];
    return QString::fromLatin1(read.data(), static_cast<qsizetype>(read.size()));
}

// Whether nPos lies between the CR and the LF of a line break, which a
// screen reader reads as one character.
bool SplitsLineBreak(std::string_view text, std::size_t nPos) {
    return nPos > 0 && nPos < text.size() && text[nPos - 1] == '\r' && text[nPos] == '\n';
}

// The screen reader's offset of text position nPos.
int ReaderOffset(std::string_view text, std::size_t nPos) {
    const std::string_view before = text.substr(0, nPos);
    std::size_t nPairs = 0;
    for (std::size_t at = before.find("\r\n"); at != std::string_view::npos;
         at = before.find("\r\n", at + 2))
        ++nPairs;
    return static_cast<int>(nPos - nPairs);
}

class EditBoxRecordReaders : public testing::Test {
protected:
    void SetUp() override {
        wirelet::InstallEditBoxAccessibility();
        m_logs = MakeLogs();
        m_box.SetRecordFormat(&DumpFormat());
        m_box.resize(480, 300);
        m_box.show();
        m_box.setFocus();
        m_box.ShowText(m_logs.strRecords);
        m_model = std::string(m_logs.strPlain.View());
        ASSERT_TRUE(m_logs.strRecords.HasRecords());
    }

    // Ranges around every seam: the stretch to the next one, and a few
    // characters either side of it.
    std::vector<std::pair<std::size_t, std::size_t>> Ranges() const {
        std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, m_model.size()}};
        for (std::size_t i = 0; i < m_logs.seams.size(); ++i) {
            const std::size_t nSeam = m_logs.seams[i];
            ranges.emplace_back(nSeam >= 3 ? nSeam - 3 : 0, std::min(m_model.size(), nSeam + 5));
            if (i + 1 < m_logs.seams.size())
                ranges.emplace_back(std::min(nSeam, m_logs.seams[i + 1]),
                                    std::max(nSeam, m_logs.seams[i + 1]));
        }
        return ranges;
    }

    Logs m_logs;
    std::string m_model;
    CEditBox m_box{nullptr};
};

} // namespace

TEST_F(EditBoxRecordReaders, ReadRangesAndLineStartsAsThePlainLog) {
    const CEditText& text = m_box.Text();
    ASSERT_EQ(text.Length(), m_model.size());
    for (const auto& [nFrom, nTo] : Ranges()) {
        SCOPED_TRACE(testing::Message() << "[" << nFrom << ", " << nTo << ")");
        EXPECT_TRUE(text.Bytes(nFrom, nTo) == m_model.substr(nFrom, nTo - nFrom));
    }
    const std::vector<std::size_t> starts = LineStartsOf(m_model);
    ASSERT_EQ(text.LineCount(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
        ASSERT_EQ(text.LineStart(i), starts[i]) << "line " << i;
}

TEST_F(EditBoxRecordReaders, ReadBackSaveAndCopyGiveThePlainLog) {
    CString strBack;
    m_box.WriteTextTo(strBack);
    EXPECT_TRUE(strBack.View() == m_model);

    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    {
        const CChosenFile chosen(path);
        SaveWithKey(&m_box);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().toStdString() == m_model);

    for (const auto& [nFrom, nTo] : Ranges()) {
        SCOPED_TRACE(testing::Message() << "copy [" << nFrom << ", " << nTo << ")");
        m_box.SetSelection(nFrom, nTo);
        m_box.Copy();
        EXPECT_TRUE(QGuiApplication::clipboard()->text() ==
                    wirelet::ToWidgetText(m_model.substr(nFrom, nTo - nFrom), true));
    }
}

TEST_F(EditBoxRecordReaders, AScreenReaderReadsThePlainLog) {
    QAccessibleTextInterface* pText =
        QAccessible::queryAccessibleInterface(&m_box)->textInterface();
    ASSERT_NE(pText, nullptr);
    const QString whole = ReaderText(m_model);
    ASSERT_EQ(pText->characterCount(), whole.size());
    for (const auto& [nFrom, nTo] : Ranges()) {
        SCOPED_TRACE(testing::Message() << "[" << nFrom << ", " << nTo << ")");
        if (SplitsLineBreak(m_model, nFrom) || SplitsLineBreak(m_model, nTo))
            continue;
        const int nReaderFrom = ReaderOffset(m_model, nFrom);
        const int nReaderTo = ReaderOffset(m_model, nTo);
        // A long range a request at a time, as a reader that was given a
        // request's most asks for the rest.
        QString read;
        for (int nAt = nReaderFrom; nAt < nReaderTo; nAt += kRequestUnits)
            read += pText->text(nAt, std::min(nReaderTo, nAt + kRequestUnits));
        EXPECT_TRUE(read == whole.mid(nReaderFrom, nReaderTo - nReaderFrom));
    }
}
