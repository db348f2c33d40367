// SPDX-License-Identifier: MIT
// Running the program's dialogs over the main window.
#include "app/main_dialog.h"

#include "records/quenzolar.h"

BYTE DialogOpen;

void RunMainDialog(HINSTANCE module, int templateId, DLGPROC procedure) {
    DialogOpen = 1;
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    LPCDLGTEMPLATEW dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LoadResource(module, resource));
    DialogBoxIndirectParamW(module, dialogTemplate, hWnd, procedure, 0);
    DialogOpen = 0;
}
