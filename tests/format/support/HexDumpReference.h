#pragma once
// The hex dump written the plain way, straight from its format, with snprintf for
// every field: what the tests check each path of HexDump against, and what the
// benchmark measures it beside.

#include <cstddef>
#include <cstdio>
#include <string>

// One line of n bytes (1 to 16) at data, the first at offset: "%04zX: " of the
// offset (more digits when it needs them), "%02X " of each byte, five spaces
// for each byte short of 18, the bytes from 0x20 to 0x7E as themselves and all
// others as ".", CR LF.
inline std::string ReferenceHexDumpLine(const unsigned char* data, std::size_t offset,
                                        std::size_t n) {
    std::string text;
    char field[24];
    std::snprintf(field, sizeof field, "%04zX: ", offset);
    text += field;
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(field, sizeof field, "%02X ", data[i]);
        text += field;
    }
    text.append(5 * (18 - n), ' ');
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char byte = data[i];
        text += byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
    }
    text += "\r\n";
    return text;
}

// One line after another, 16 bytes to a line.
inline std::string ReferenceHexDump(const unsigned char* data, std::size_t length) {
    std::string text;
    for (std::size_t offset = 0; offset < length; offset += 16) {
        const std::size_t n = length - offset < 16 ? length - offset : 16;
        text += ReferenceHexDumpLine(data + offset, offset, n);
    }
    return text;
}
