#pragma once
// The sent entries of a receive log (Log Sent Data): each header's peer
// name and the bytes its dump reads back as, newest first as the log holds
// them.

#include <string>
#include <string_view>
#include <vector>

struct SentEntry {
    std::string peer;
    std::string bytes;
};

std::vector<SentEntry> SentEntries(std::string_view log);
