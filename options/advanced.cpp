// SPDX-License-Identifier: MIT
// The Advanced Sound Options dialog: the five sound file paths in edit boxes, the default
// paths, and the sound file browser for each. Confirming stores the paths; Cancel drops them.
#include "libres/resource_ids.h"
#include "records/state.h"

namespace {

// The browser's caption for each sound event.
const WCHAR* const SoundNames[SOUND_EVENT_COUNT] = {
    u"New Game", u"Game Over", u"Board Clear", u"Tile Tap", u"Tile Match",
};

// Reads at most 126 characters of an edit box into `path`, a field of 128 units.
void ReadPathBox(HWND dialog, int id, WCHAR* path) {
    WCHAR text[128] = {};
    GetWindowTextW(GetDlgItem(dialog, id), text, 127);
    lstrcpyW(path, text);
}

void InitAdvanced(HWND dialog) {
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        SetWindowTextW(GetDlgItem(dialog, IDC_SOUNDPATH + event), FileRecord.Sounds[event].Path);
    }
}

void BrowseForSound(HWND dialog, int event) {
    lstrcpyW(BrowseTitle, SoundNames[event]);
    ReadPathBox(dialog, IDC_SOUNDPATH + event, SoundPath);
    HRSRC resource = FindResourceW(dllInst, MAKEINTRESOURCEW(IDD_BROWSE), RT_DIALOG);
    if (resource != nullptr) {
        DialogBoxIndirectParamW(dllInst,
                                static_cast<LPCDLGTEMPLATEW>(LoadResource(dllInst, resource)), hWnd,
                                Browse, 0);
    }
    SetWindowTextW(GetDlgItem(dialog, IDC_SOUNDPATH + event), SoundPath);
    // The preview plays whatever Mute and the event's switch say.
    PlaySoundW(SoundPath, nullptr, SND_ASYNC | SND_NODEFAULT);
}

BOOL OnAdvancedCommand(HWND dialog, int id) {
    switch (id) {
        case IDOK:
            for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
                ReadPathBox(dialog, IDC_SOUNDPATH + event, FileRecord.Sounds[event].Path);
            }
            WriteConfig(dialog);
            EndDialog(dialog, 1);
            return TRUE;
        case IDC_DEFAULTS:
            for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
                SetWindowTextW(GetDlgItem(dialog, IDC_SOUNDPATH + event), DefaultSoundArray[event]);
            }
            return TRUE;
        case IDC_CANCELSOUNDS:
            EndDialog(dialog, IDC_CANCELSOUNDS);
            return TRUE;
    }
    if (id >= IDC_SOUNDBROWSE && id < IDC_SOUNDBROWSE + SOUND_EVENT_COUNT) {
        BrowseForSound(dialog, id - IDC_SOUNDBROWSE);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK Advanced(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // The caption is meant for the browser opened by this message only.
    BrowseTitle[0] = 0;
    switch (message) {
        case WM_INITDIALOG:
            InitAdvanced(dialog);
            return TRUE;
        case WM_COMMAND:
            return OnAdvancedCommand(dialog, LOWORD(wParam));
    }
    return FALSE;
}
