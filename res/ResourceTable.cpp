/*
 * Gathers the dialog templates, the strings and the texts from the settings into one constant
 * table that lives until the program ends, so callers may keep the reference.
 */
#include "res/ResourceTable.h"

#include "res/Dialogs.h"
#include "res/Settings.h"
#include "res/resource.h"

namespace {

const DLGTEMPLATE* const kDialogs[] = {&g_dlgAbout, &g_dlgMain, &g_dlgRepeat};

const STRINGTABLE_ENTRY kStrings[] = {
    {IDS_ABOUTBOX, "&About Wirelet..."},
    {IDP_SOCKETS_INIT_FAILED, "Windows sockets initialization failed."},
};

} // namespace

const RESOURCE_TABLE& ProgramResourceTable() {
    static const RESOURCE_TABLE table = {kDialogs, kStrings, WIRELET_HELP_URL, WIRELET_RELEASE,
                                         WIRELET_DESKTOP_ENTRY};
    return table;
}
