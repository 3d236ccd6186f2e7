#pragma once
// The receive log's hex dump as a record format (platform/text/RecordFormat.h):
// the log keeps each read as its bytes, and the text box, finding and saving
// make the dump's text from them, a range at a time, with the dump's own
// writer, geometry and reader of a line.

#include "platform/text/RecordFormat.h"

// The one dump format, for every record of the log.
const CRecordFormat& DumpFormat();
