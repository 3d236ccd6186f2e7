#pragma once
// The program's resource table: its dialogs, its string table and the address
// of its help pages. The program registers it at start-up.

#include "platform/window/DialogTemplate.h"

const RESOURCE_TABLE& ProgramResourceTable();
