// The log file: entries (texts and records, whose text the writer makes)
// appended in the order given to what the file held, a file that can't be
// opened, and a file-size limit reached in a child process: the file keeps
// the entries it took whole, and the trouble is told once, with EFBIG and
// the first entry missing.

#include "platform/logfile/LogFile.h"
#include "support/LineRecordFormat.h"
#include "tests/support/LimitedChild.h"
#include "tests/support/Pump.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const CLineRecordFormat kFormat;

// A record of the bytes of text, in the tests' line format.
CRecord RecordOf(const std::string& bytes) {
    CByteBuffer block(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), block.Data());
    return CRecord(kFormat, std::move(block), bytes.size());
}

std::string TextOf(const CRecord& record) {
    std::string text;
    record.AppendText(0, record.TextLength(), text);
    return text;
}

std::string Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<none>";
    return file.readAll().toStdString();
}

// Set in the child process that the limit test starts: the file-size limit.
constexpr char kLimitVariable[] = "WIRELET_LOG_FILE_LIMIT";

} // namespace

TEST(LogFile, AppendsEntriesInTheirOrderBehindWhatTheFileHeld) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.log"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("before\r\n");
    }
    const CRecord small = RecordOf("abcdefg");
    const CRecord large = RecordOf(std::string(300000, 'x') + "tail");
    CLogFile file;
    int nError = 0;
    ASSERT_TRUE(file.Open(path.toLocal8Bit().constData(), nError));
    file.Append("Time:1 - Detected\r\n");
    file.Append("Time:2 - Header\r\n", &small, "\r\n");
    file.Append("Time:3 - Header\r\n\r\n", &large, "\r\n");
    file.Append({}, &small);
    ASSERT_TRUE(PumpUntil([&] { return file.IsSettled(); }));
    EXPECT_EQ(Contents(path), "before\r\nTime:1 - Detected\r\nTime:2 - Header\r\n" + TextOf(small) +
                                  "\r\nTime:3 - Header\r\n\r\n" + TextOf(large) + "\r\n" +
                                  TextOf(small));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST(LogFile, AFileThatCantBeOpenedSaysWhy) {
    QTemporaryDir dir;
    const struct {
        const char* pszName;
        QString path;
        int nError;
    } rows[] = {
        {"MissingFolder", dir.filePath(QStringLiteral("none/traffic.log")), ENOENT},
        {"Folder", dir.path(), EISDIR},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CLogFile file;
        int nError = 0;
        EXPECT_FALSE(file.Open(row.path.toLocal8Bit().constData(), nError));
        EXPECT_EQ(nError, row.nError);
        EXPECT_FALSE(file.IsOpen());
    }
}

// Runs in the child process only: the entries that fit under the limit go
// in whole, the rest are left out, and the trouble is told once.
TEST(LogFileLimitChild, KeepsWholeEntriesAndTellsOnce) {
    const std::uint64_t nLimit = ApplyFileSizeLimitFrom(kLimitVariable);
    if (nLimit == 0)
        GTEST_SKIP() << "runs in the child process of the limit test";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.log"));
    CLogFile file;
    std::vector<CLogFile::Trouble> told;
    file.SetTroubleReport([&](const CLogFile::Trouble& trouble) { told.push_back(trouble); });
    int nError = 0;
    ASSERT_TRUE(file.Open(path.toLocal8Bit().constData(), nError));
    // Entries of about a hundred bytes: a header, a record, a break.
    const CRecord record = RecordOf("0123456789AB");
    std::string expected;
    std::string firstMissing;
    for (int i = 0; i < 40; ++i) {
        const std::string header = "Time:" + std::to_string(i) + " - Entry";
        file.Append(header + "\r\n", &record, "\r\n");
        const std::string entry = header + "\r\n" + TextOf(record) + "\r\n";
        if (firstMissing.empty() && expected.size() + entry.size() <= nLimit)
            expected += entry;
        else if (firstMissing.empty())
            firstMissing = header;
    }
    ASSERT_TRUE(PumpUntil([&] { return file.IsSettled() && !told.empty(); }));
    EXPECT_EQ(Contents(path), expected);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].nError, EFBIG);
    EXPECT_EQ(std::string(told[0].strFirstMissing.GetString()), firstMissing);
    // Nothing more is taken, and nothing more is told.
    file.Append("Time:late\r\n");
    ASSERT_TRUE(PumpUntil([&] { return file.IsSettled(); }));
    EXPECT_EQ(Contents(path), expected);
    EXPECT_EQ(told.size(), 1u);
}

TEST(LogFileLimit, AFileSizeLimitReachedKeepsWholeEntriesAndTellsOnce) {
    const ChildOutcome child =
        RunUnderFileSizeLimit("LogFileLimitChild.*", kLimitVariable, 1000, 60s);
    EXPECT_TRUE(child.bPassedOne) << child.output;
}
