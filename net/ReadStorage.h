#pragma once
// The storage that every connection's reads land in: one arena for the whole
// program, so that the reads of many peers pack into the same slabs rather
// than each connection keeping a slab of its own.

#include "platform/text/ReadArena.h"

CReadArena& ReadStorage();
