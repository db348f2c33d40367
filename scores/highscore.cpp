// SPDX-License-Identifier: MIT
// The High Scores dialog: one tab per skill level with its best-times tables, the won-game
// percentages on the Hard tab, and the "Reset" check boxes that clear chosen tables.
#include "libres/resource_ids.h"
#include "records/state.h"
#include "scores/statistics.h"

namespace {

// The check marks of the dialog, forgotten when it closes. ResetChecks[skill] is the lower
// box's "Reset" of a tab, ResetChecks[3 + skill] the upper (Large) box's.
int ResetAll;
int ResetChecks[6];

BOOL IsChecked(HWND dialog, int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetCheck(HWND dialog, int id, int checked) {
    SendMessageW(GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CurrentTab(HWND dialog) {
    return static_cast<int>(SendMessageW(GetDlgItem(dialog, IDC_TABS), TCM_GETCURSEL, 0, 0));
}

// The tab control reports -1 while no tab is selected; nothing is remembered for it then.
BOOL IsSkillTab(int tab) {
    return tab >= 0 && tab <= 2;
}

void SaveTabChecks(HWND dialog, int tab) {
    if (!IsSkillTab(tab)) {
        return;
    }
    ResetChecks[tab] = IsChecked(dialog, IDC_RESETLOWER);
    ResetChecks[tab + 3] = IsChecked(dialog, IDC_RESETLARGE);
}

void ClearTable(sHSTuple* table) {
    for (int place = 0; place < 3; place++) {
        table->Name[place][0] = 0;
        table->Time[place][0] = 0;
    }
}

// The lower "Reset" of the Hard tab clears the counters of all six tables; "Reset All" and each
// table's own check clear its names and times.
void ResetTables() {
    for (int skill = 0; skill < 3; skill++) {
        for (int layout = 0; layout < 2; layout++) {
            sHSTuple* table = GetTableRecord(skill, layout);
            if (ResetChecks[2] == 1) {
                table->GamesWon = 0;
                table->GamesLost = 0;
            }
            if (ResetAll == 1 || ResetChecks[skill + 3 * layout] == 1) {
                ClearTable(table);
            }
        }
    }
}

void InsertTab(HWND tabs, int index, const WCHAR* text) {
    WCHAR buffer[16];
    lstrcpynW(buffer, text, 16);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

void InitHighScore(HWND dialog) {
    ResetAll = 0;
    for (int& check : ResetChecks) {
        check = 0;
    }
    TimerPaused = true;
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    HWND tabs = GetDlgItem(dialog, IDC_TABS);
    InsertTab(tabs, 0, u"     Easy     ");
    InsertTab(tabs, 1, u"    Normal    ");
    InsertTab(tabs, 2, u"     Hard     ");
    // A damaged file can hold a skill outside 0 to 2: the Easy tab is shown for it.
    int skill = IsSkillTab(FileRecord.Skill) ? FileRecord.Skill : 0;
    SendMessageW(tabs, TCM_SETCURSEL, skill, 0);
    UpdateDialog(dialog, skill);
}

void OnTabNotify(HWND dialog, const NMHDR* header) {
    if (header == nullptr) {
        return;
    }
    int tab = CurrentTab(dialog);
    if (header->code == TCN_SELCHANGING) {
        SaveTabChecks(dialog, tab);
        // The change of tab is never refused.
        SetWindowLongW(dialog, DWL_MSGRESULT, FALSE);
    } else if (header->code == TCN_SELCHANGE && IsSkillTab(tab)) {
        SetCheck(dialog, IDC_RESETLOWER, ResetChecks[tab]);
        SetCheck(dialog, IDC_RESETLARGE, ResetChecks[tab + 3]);
        UpdateDialog(dialog, tab);
    }
}

void OnHighScoreCommand(HWND dialog, WPARAM wParam) {
    ResetAll = IsChecked(dialog, IDC_RESETALL) ? 1 : 0;
    EnableWindow(GetDlgItem(dialog, IDC_RESETLARGE), !ResetAll);
    EnableWindow(GetDlgItem(dialog, IDC_RESETLOWER), !ResetAll);
    if (LOWORD(wParam) != IDOK) {
        return;
    }
    SaveTabChecks(dialog, CurrentTab(dialog));
    const WCHAR* question = nullptr;
    if (ResetAll == 1) {
        question = u"Reset All High Scores?";
    } else {
        for (int check : ResetChecks) {
            if (check == 1) {
                question = u"Reset Selected High Scores?";
            }
        }
    }
    if (question != nullptr &&
        MessageBoxW(dialog, question, u"Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ResetTables();
        WriteConfig(dialog);
    }
    EndDialog(dialog, 1);
    TimerPaused = false;
}

// The captions of both boxes of page `skill`; a star marks the table the current game counts
// for. Then the lower box of the page: the Small table, or the statistics on the Hard page.
void UpdateSkillPage(HWND dialog, int skill) {
    WCHAR upper[15];
    WCHAR lower[15];
    lstrcpyW(upper, u"Large");
    lstrcpyW(lower, u"Small");
    if (FileRecord.Skill == skill) {
        lstrcatW(FileRecord.Layout == 1 ? upper : lower, u"*");
    }
    SetWindowTextW(GetDlgItem(dialog, IDC_LARGEBOX), upper);
    SetWindowTextW(GetDlgItem(dialog, IDC_SMALLBOX), lower);
    if (skill < 2) {
        UpdateSmallDialog(dialog, SW_SHOW);
        UpdateStatsDialog(dialog, SW_HIDE);
    } else {
        UpdateSmallDialog(dialog, SW_HIDE);
        UpdateStatsDialog(dialog, SW_SHOW);
        FillStatistics(dialog);
    }
}

void ShowControls(HWND dialog, const int* ids, int count, int show) {
    for (int i = 0; i < count; i++) {
        ShowWindow(GetDlgItem(dialog, ids[i]), show);
    }
}

}  // namespace

INT_PTR CALLBACK HighScore(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitHighScore(dialog);
            return TRUE;
        case WM_NOTIFY:
            OnTabNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
            return TRUE;
        case WM_COMMAND:
            OnHighScoreCommand(dialog, wParam);
            return LOWORD(wParam) == IDOK;
    }
    return FALSE;
}

void UpdateDialog(HWND dialog, int skill) {
    switch (skill) {
        case 0:
            UpdateEasyDialog(dialog);
            break;
        case 1:
            UpdateNormalDialog(dialog);
            break;
        case 2:
            UpdateHardDialog(dialog);
            break;
        default:
            return;
    }
    UpdateAllDialog(dialog, skill);
}

void UpdateEasyDialog(HWND dialog) {
    UpdateSkillPage(dialog, 0);
}

void UpdateNormalDialog(HWND dialog) {
    UpdateSkillPage(dialog, 1);
}

void UpdateHardDialog(HWND dialog) {
    UpdateSkillPage(dialog, 2);
}

void UpdateSmallDialog(HWND dialog, int show) {
    static const int ids[] = {IDC_SMALLBOX,        IDC_SMALLPLACE1, IDC_SMALLPLACE1 + 1,
                              IDC_SMALLPLACE1 + 2, IDC_SMALLNAME1,  IDC_SMALLNAME1 + 1,
                              IDC_SMALLNAME1 + 2,  IDC_SMALLTIME1,  IDC_SMALLTIME1 + 1,
                              IDC_SMALLTIME1 + 2};
    ShowControls(dialog, ids, sizeof(ids) / sizeof(ids[0]), show);
}

void UpdateStatsDialog(HWND dialog, int show) {
    static const int ids[] = {IDC_STATSBOX,      IDC_STATSLARGELABEL, IDC_STATSSMALLLABEL,
                              IDC_STATSEASY,     IDC_STATSNORMAL,     IDC_STATSHARD,
                              IDC_STATSSMALLROW, IDC_STATSLARGEROW};
    ShowControls(dialog, ids, sizeof(ids) / sizeof(ids[0]), show);
}

void UpdateAllDialog(HWND dialog, int skill) {
    if (!IsSkillTab(skill)) {
        return;
    }
    for (int layout = 0; layout < 2; layout++) {
        const sHSTuple* table = GetTableRecord(skill, layout);
        int firstName = layout == 0 ? IDC_SMALLNAME1 : IDC_LARGENAME1;
        int firstTime = layout == 0 ? IDC_SMALLTIME1 : IDC_LARGETIME1;
        for (int place = 0; place < 3; place++) {
            SetWindowTextW(GetDlgItem(dialog, firstName + place), table->Name[place]);
            SetWindowTextW(GetDlgItem(dialog, firstTime + place), table->Time[place]);
        }
    }
}
