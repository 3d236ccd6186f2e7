#pragma once
// The dialog templates of the program.

#include "platform/window/DialogTemplate.h"

extern const DLGTEMPLATE g_dlgMain;
extern const DLGTEMPLATE g_dlgAbout;
extern const DLGTEMPLATE g_dlgRepeat;
