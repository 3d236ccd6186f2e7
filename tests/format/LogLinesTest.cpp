/*
 * Checks the exact text of the log's lines and how they pile up. The format strings are filled
 * through Line, or through ServerDataHeader where the port is a number, and compared with literal
 * text down to the closing CR LF. The PrependLog tests then put such lines and hex dumps in front
 * of a local CString and compare the whole log, so order, gaps and line breaks all count.
 */
#include "format/LogLines.h"
#include "format/HexDump.h"
#include "format/PeerName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Fits only formats that take exactly two strings, the stamp and then the peer name; a format with
// a numeric port goes through ServerDataHeader.
CString Line(const char* format, const char* stamp, const char* name) {
    CString line;
    line.Format(format, stamp, name);
    return line;
}

CString ServerDataHeader(const char* stamp, const char* address, int port) {
    CString line;
    line.Format(FMT_SERVER_DATA_HEADER, stamp, address, port);
    return line;
}

// The one dump line of the three bytes of "abc".
const std::string ABC_DUMP = "0000: 61 62 63 " + std::string(75, ' ') + "abc\r\n";

// The length 3 leaves out the literal's closing null. Three bytes are 15 short of 18, which at
// five spaces each gives the 75 spaces in ABC_DUMP.
CString Abc() {
    return HexDump(reinterpret_cast<const unsigned char*>("abc"), 3);
}

} // namespace

TEST(LogLines, EachFormatGivesItsExactLine) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {FMT_ESTABLISHED_LINE, "Time:9:5:3 - New Connection Established: 10.0.0.5-48569\r\n"},
        {FMT_DETECTED_LINE, "Time:9:5:3 - New Connection Detected: 10.0.0.5-48569\r\n"},
        {FMT_CLOSED_LINE, "Time:9:5:3 - Connection Closed: 10.0.0.5-48569\r\n"},
        {FMT_CLIENT_DATA_HEADER, "Time:9:5:3 - Received Data From Connection: 10.0.0.5-48569\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Line(c.format, "9:5:3", "10.0.0.5-48569"), c.expected);
    }
}

TEST(LogLines, ServerDataHeaderNamesThePeerByItsTwoParts) {
    const CString header = ServerDataHeader("23:59:59", "10.0.0.5", 1025);
    EXPECT_EQ(header, "Time:23:59:59 - Received Data From Connection: 10.0.0.5-1025\r\n");
    // The same text as the client header with the peer name made of the two parts.
    EXPECT_EQ(header, Line(FMT_CLIENT_DATA_HEADER, "23:59:59", FormatPeerName("10.0.0.5", 1025)));
}

// The space after the colon belongs to the format, so it stays when the name is empty.
TEST(LogLines, EmptyNameLeavesTheLineEndingAfterTheColon) {
    EXPECT_EQ(Line(FMT_CLOSED_LINE, "0:0:0", ""), "Time:0:0:0 - Connection Closed: \r\n");
}

TEST(PrependLog, PutsEachTextInFrontOfTheWholeLogWithNothingBetween) {
    const struct {
        const char* name;
        std::vector<std::string> pieces; // in the order they are prepended
        std::string expected;
    } cases[] = {
        {"one piece into the empty log", {"a\r\n"}, "a\r\n"},
        {"newest first", {"1\r\n", "2\r\n", "3\r\n"}, "3\r\n2\r\n1\r\n"},
        {"no separator added", {"old", "new"}, "newold"},
        {"empty text changes nothing", {"old\r\n", ""}, "old\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each row, since every expected text counts from an empty one.
        CString log;
        for (const std::string& piece : c.pieces)
            PrependLog(log, CString(piece));
        EXPECT_EQ(log.View(), c.expected);
    }
}

// Source and target are the same object here, so the text has to be read correctly while the log
// it belongs to grows and shifts.
TEST(PrependLog, AcceptsTheLogItself) {
    CString log("ab\r\n");
    PrependLog(log, log);
    EXPECT_EQ(log, "ab\r\nab\r\n");
}

// The port runs from 0 to 4999, so no two lines are alike and a lost, doubled or swapped one
// shows. Lines are 50 to 53 characters long, and the log ends at 263890.
TEST(PrependLog, KeepsEveryLineOfALongLogNewestFirst) {
    CString log;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const CString line = Line(FMT_DETECTED_LINE, "9:5:3", FormatPeerName("10.0.0.5", i));
        PrependLog(log, line);
        expected.insert(0, line.View());
    }
    EXPECT_EQ(log.View(), expected);
}

// The receive log after a connection and three bytes of "abc", as the program
// builds it: the line, then for the data each piece in turn, with "\r\n" appended
// where the piece gets an extra break.
TEST(PrependLog, BuildsTheLayoutOfAConnectionAndItsData) {
    const CString detected = Line(FMT_DETECTED_LINE, "9:5:3", "10.0.0.5-1025");
    const CString established = Line(FMT_ESTABLISHED_LINE, "9:5:3", "10.0.0.5-48569");
    const CString serverHeader = ServerDataHeader("9:5:7", "10.0.0.5", 1025);
    const CString clientHeader = Line(FMT_CLIENT_DATA_HEADER, "9:5:7", "10.0.0.5-48569");
    const CString closed = Line(FMT_CLOSED_LINE, "9:5:9", "10.0.0.5-1025");
    // Pieces stand in the order they are prepended, so the dump comes before its header in order
    // to end up below it. The break added to the server header leaves a blank line above the dump;
    // the client header has none. With an empty dump only its added break remains, which makes two
    // blank lines in a row.
    const struct {
        const char* name;
        std::vector<CString> pieces;
        std::string expected;
    } cases[] = {
        {"server data",
         {detected, Abc() + "\r\n", serverHeader + "\r\n"},
         "Time:9:5:7 - Received Data From Connection: 10.0.0.5-1025\r\n"
         "\r\n" +
             ABC_DUMP +
             "\r\n"
             "Time:9:5:3 - New Connection Detected: 10.0.0.5-1025\r\n"},
        {"client data",
         {established, Abc() + "\r\n", clientHeader},
         "Time:9:5:7 - Received Data From Connection: 10.0.0.5-48569\r\n" + ABC_DUMP +
             "\r\n"
             "Time:9:5:3 - New Connection Established: 10.0.0.5-48569\r\n"},
        {"empty dump under a server header",
         {detected, HexDump(nullptr, 0) + "\r\n", serverHeader + "\r\n"},
         "Time:9:5:7 - Received Data From Connection: 10.0.0.5-1025\r\n"
         "\r\n"
         "\r\n"
         "Time:9:5:3 - New Connection Detected: 10.0.0.5-1025\r\n"},
        {"server closed",
         {detected, closed + "\r\n"},
         "Time:9:5:9 - Connection Closed: 10.0.0.5-1025\r\n"
         "\r\n"
         "Time:9:5:3 - New Connection Detected: 10.0.0.5-1025\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString log;
        for (const CString& piece : c.pieces)
            PrependLog(log, piece);
        EXPECT_EQ(log.View(), c.expected);
    }
}
