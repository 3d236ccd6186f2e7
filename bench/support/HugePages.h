#pragma once
// Asks the system to back the process's large blocks of memory with huge pages
// (transparent huge pages, where the system offers them on request).
//
// The text widget keeps its document in a few very large blocks that grow by
// tens of MB a second while a peer floods the window. Filled 4 KiB at a time,
// each page costs a fault, and on a virtual machine those faults are a large
// share of the widget's work. A block keeps the advice as it grows or moves,
// so one call after a block has become large covers its future too. A call
// reads the process's memory map once: cheap enough to repeat after every few
// MB of growth.

// Advises huge pages for every private anonymous writable mapping of at least
// 16 MiB (and at most 64 GiB): large heap blocks, not the thread stacks
// (8 MiB), the main heap or address space reserved by the thousands of GB.
void AdviseHugePages();
