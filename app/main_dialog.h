// SPDX-License-Identifier: MIT
// Running the program's dialogs over the main window, with the flag that tells activation
// changes to leave the clock to the dialog.
#pragma once

#include "ce/windows.h"

// Set while a dialog run by RunMainDialog is open.
extern BYTE DialogOpen;

// Runs dialog template `templateId` of `module` modally over the main window with `procedure`.
void RunMainDialog(HINSTANCE module, int templateId, DLGPROC procedure);
