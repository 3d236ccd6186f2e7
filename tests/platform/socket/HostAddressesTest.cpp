// Ordering of the host's addresses for the interface list.

#include "platform/socket/HostAddresses.h"

#include <gtest/gtest.h>

// Checks the ordering rule on fixed lists first, then on whatever addresses the running machine
// reports.
TEST(HostAddresses, OthersFirstInTheirOrderThenLoopbackEachOnce) {
    struct Row {
        const char* pszName;
        std::vector<HostAddress> input;
        std::vector<CString> expected;
    };
    const Row rows[] = {
        {"empty", {}, {}},
        {"loopback only", {{"127.0.0.1", true}}, {"127.0.0.1"}},
        {"loopback listed first",
         {{"127.0.0.1", true}, {"192.168.1.5", false}, {"10.0.0.2", false}},
         {"192.168.1.5", "10.0.0.2", "127.0.0.1"}},
        {"duplicates",
         {{"10.0.0.2", false}, {"127.0.0.1", true}, {"10.0.0.2", false}, {"127.0.0.1", true}},
         {"10.0.0.2", "127.0.0.1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(wirelet::OrderHostAddresses(row.input), row.expected);
    }
}

TEST(HostAddresses, TheHostListsItsLoopbackAddressLast) {
    const std::vector<CString> addresses = wirelet::GetHostAddresses();
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(addresses.empty());
    // The other entries vary by machine, so only the last is compared.
    EXPECT_EQ(addresses.back(), "127.0.0.1");
}
