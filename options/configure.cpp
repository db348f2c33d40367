// SPDX-License-Identifier: MIT
// The Game Options dialog: skill level, board layout, the five sound switches and Mute, and the
// way to the Advanced Sound Options dialog. Confirming stores the record and, when the skill or
// layout changed, starts a new game.
#include "libres/resource_ids.h"
#include "records/state.h"

namespace {

// The working copies of skill and layout while the dialog is open.
int PendingSkill;
int PendingLayout;

BOOL IsChecked(HWND dialog, int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetCheck(HWND dialog, int id, BOOL checked) {
    SendMessageW(GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Enable(HWND dialog, int id, BOOL enable) {
    EnableWindow(GetDlgItem(dialog, id), enable);
}

void InitConfigure(HWND dialog) {
    PendingSkill = FileRecord.Skill;
    PendingLayout = FileRecord.Layout;
    TimerPaused = true;
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        if (FileRecord.Sounds[event].Enabled) {
            SetCheck(dialog, IDC_SOUNDCHECK + event, TRUE);
        }
    }
    if (FileRecord.Mute) {
        SetCheck(dialog, IDC_MUTE, TRUE);
    }
    UpdateRadioOptions(dialog, PendingSkill, PendingLayout);
}

void RunAdvanced() {
    HRSRC resource = FindResourceW(dllInst, MAKEINTRESOURCEW(IDD_ADVANCED), RT_DIALOG);
    if (resource == nullptr) {
        return;
    }
    DialogBoxIndirectParamW(dllInst, static_cast<LPCDLGTEMPLATEW>(LoadResource(dllInst, resource)),
                            hWnd, Advanced, 0);
}

// OK: confirms the choice, or keeps the dialog open when the player declines the new game that
// a changed skill or layout brings.
void ConfirmOptions(HWND dialog) {
    BOOL newGame = PendingSkill != FileRecord.Skill || PendingLayout != FileRecord.Layout;
    if (newGame &&
        MessageBoxW(dialog,
                    u"The Board Layout or Skill Level has been changed.  This will start a new "
                    u"game!",
                    u"New Game", MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL) {
        PendingSkill = FileRecord.Skill;
        PendingLayout = FileRecord.Layout;
        SetCheck(dialog, IDC_EASY, FALSE);
        SetCheck(dialog, IDC_NORMAL, FALSE);
        SetCheck(dialog, IDC_HARD, FALSE);
        SetCheck(dialog, IDC_LARGE, FALSE);
        SetCheck(dialog, IDC_SMALL, FALSE);
        UpdateRadioOptions(dialog, PendingSkill, PendingLayout);
        return;
    }
    FileRecord.Skill = PendingSkill;
    FileRecord.Layout = PendingLayout;
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        FileRecord.Sounds[event].Enabled = IsChecked(dialog, IDC_SOUNDCHECK + event) ? 1 : 0;
    }
    FileRecord.Mute = IsChecked(dialog, IDC_MUTE) ? 1 : 0;
    WriteConfig(dialog);
    EndDialog(dialog, 1);
    if (newGame) {
        SendMessageW(hWnd, WM_COMMAND, IDM_NEWGAME, IDM_NEWGAME);
    }
    TimerPaused = false;
}

}  // namespace

INT_PTR CALLBACK Configure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_NOTIFY:
            return TRUE;
        case WM_INITDIALOG:
            InitConfigure(dialog);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_ADVANCED) {
                RunAdvanced();
            }
            UpdateRadioOptions(dialog, PendingSkill, PendingLayout);
            if (LOWORD(wParam) != IDOK) {
                return FALSE;
            }
            ConfirmOptions(dialog);
            return TRUE;
    }
    return FALSE;
}

// A tap on a radio button clears the four others, so the one checked button that differs from
// the working copies is the player's new choice; the other row's mark is then put back. Hard is
// offered only with Large, Small only with Easy or Normal.
void UpdateRadioOptions(HWND dialog, int& skill, int& layout) {
    switch (skill) {
        case 0:
            if (IsChecked(dialog, IDC_NORMAL)) {
                skill = 1;
            } else if (IsChecked(dialog, IDC_HARD)) {
                skill = 2;
                if (layout == 0) {
                    layout = 1;
                }
            }
            break;
        case 1:
            if (IsChecked(dialog, IDC_EASY)) {
                skill = 0;
            } else if (IsChecked(dialog, IDC_HARD)) {
                skill = 2;
                if (layout == 0) {
                    layout = 1;
                }
            }
            break;
        case 2:
            if (IsChecked(dialog, IDC_EASY)) {
                skill = 0;
            } else if (IsChecked(dialog, IDC_NORMAL)) {
                skill = 1;
            }
            break;
    }

    switch (layout) {
        case 0:
            if (IsChecked(dialog, IDC_LARGE)) {
                layout = 1;
            }
            break;
        case 1:
            if (IsChecked(dialog, IDC_SMALL)) {
                layout = 0;
                if (skill == 2) {
                    skill = 1;
                }
            }
            break;
    }

    BOOL soundsOn = !IsChecked(dialog, IDC_MUTE);
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        Enable(dialog, IDC_SOUNDCHECK + event, soundsOn);
    }

    switch (skill) {
        case 0:
            Enable(dialog, IDC_SMALL, TRUE);
            SetCheck(dialog, IDC_EASY, TRUE);
            SetCheck(dialog, IDC_NORMAL, FALSE);
            SetCheck(dialog, IDC_HARD, FALSE);
            break;
        case 1:
            Enable(dialog, IDC_SMALL, TRUE);
            SetCheck(dialog, IDC_NORMAL, TRUE);
            SetCheck(dialog, IDC_EASY, FALSE);
            SetCheck(dialog, IDC_HARD, FALSE);
            break;
        case 2:
            Enable(dialog, IDC_SMALL, FALSE);
            SetCheck(dialog, IDC_HARD, TRUE);
            SetCheck(dialog, IDC_EASY, FALSE);
            SetCheck(dialog, IDC_NORMAL, FALSE);
            break;
    }

    switch (layout) {
        case 0:
            Enable(dialog, IDC_HARD, FALSE);
            SetCheck(dialog, IDC_SMALL, TRUE);
            SetCheck(dialog, IDC_LARGE, FALSE);
            break;
        case 1:
            Enable(dialog, IDC_HARD, TRUE);
            SetCheck(dialog, IDC_LARGE, TRUE);
            SetCheck(dialog, IDC_SMALL, FALSE);
            break;
    }
}
