#pragma once
// The program's resource table: its dialogs, its string table, the address of
// its help pages, its version and its desktop entry's id. The program
// registers it at start-up.

#include "platform/window/DialogTemplate.h"

const RESOURCE_TABLE& ProgramResourceTable();
