/*
 * Ties the About box to its dialog resource, leaving all behaviour to CDialog.
 */
#include "ui/AboutDlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
