// SPDX-License-Identifier: MIT
// The statistics rows of the High Scores dialog: the percentage of won games of each table, as
// "%3d%%" or eight spaces without any game, each placed under the heading of its skill.
#include "scores/statistics.h"

#include <cstdio>

#include "libres/resource_ids.h"
#include "records/quenzolar.h"

namespace {

constexpr int ROW_UNITS = 128;

// The percentage of won games of one table as "%3d%%", or eight spaces without any game.
// Damaged counters give an answer within 0 to 100: a negative counter counts as no games, and
// the sums are taken in 64 bits so that they can't overflow.
void FormatCompletion(char* text, size_t size, const sHSTuple* table) {
    long long won = table->GamesWon > 0 ? table->GamesWon : 0;
    long long lost = table->GamesLost > 0 ? table->GamesLost : 0;
    if (won + lost == 0) {
        snprintf(text, size, "        ");
    } else {
        snprintf(text, size, "%3lld%%", won * 100 / (won + lost));
    }
}

BOOL IsBlank(const char* text) {
    for (; *text != 0; text++) {
        if (*text != ' ') {
            return FALSE;
        }
    }
    return TRUE;
}

int TextWidth(HDC dc, const WCHAR* text) {
    SIZE size = {};
    int length = lstrlenW(text);
    if (length > 0) {
        GetTextExtentPoint32W(dc, text, length, &size);
    }
    return size.cx;
}

// Where the percentages under a heading end, in the row's client coordinates: the column is
// as wide as "100%" and centred under the heading's text, which starts at its control's left.
int ColumnEnd(HWND dialog, HWND row, HDC dc, int headingId) {
    HWND heading = GetDlgItem(dialog, headingId);
    RECT rect = {};
    GetWindowRect(heading, &rect);
    POINT left = {rect.left, rect.top};
    ScreenToClient(row, &left);
    WCHAR text[32] = {};
    GetWindowTextW(heading, text, 32);
    return left.x + (TextWidth(dc, text) + TextWidth(dc, u"100%")) / 2;
}

// Appends one percentage to the row, after as many spaces as bring its right end closest to
// `end`, and at least one space after an earlier percentage.
void AppendUnder(HDC dc, WCHAR* row, const char* percentage, int end) {
    WCHAR text[16];
    WidenText(text, percentage, 16);
    int length = lstrlenW(row);
    int room = ROW_UNITS - 1 - lstrlenW(text);
    if (length > 0 && length < room) {
        row[length++] = u' ';
        row[length] = 0;
    }
    WCHAR candidate[ROW_UNITS];
    for (; length < room; length++) {
        lstrcpyW(candidate, row);
        lstrcatW(candidate, u" ");
        lstrcatW(candidate, text);
        int widerEnd = TextWidth(dc, candidate);
        lstrcpyW(candidate, row);
        lstrcatW(candidate, text);
        if (widerEnd - end > end - TextWidth(dc, candidate)) {
            break;
        }
        row[length] = u' ';
        row[length + 1] = 0;
    }
    lstrcatW(row, text);
}

// Sets one statistics row: the percentages of the columns given by their heading ids, each
// under its heading, measured in the row's own font. Blank percentages leave their column
// empty.
void SetRow(HWND dialog, int rowId, const char* const* percentages, const int* headingIds,
            int count) {
    HWND row = GetDlgItem(dialog, rowId);
    HDC dc = GetDC(row);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(row, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    WCHAR text[ROW_UNITS] = {};
    for (int column = 0; column < count; column++) {
        if (!IsBlank(percentages[column])) {
            AppendUnder(dc, text, percentages[column],
                        ColumnEnd(dialog, row, dc, headingIds[column]));
        }
    }
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
    ReleaseDC(row, dc);
    SetWindowTextW(row, text);
    ShowWindow(row, SW_SHOW);
}

}  // namespace

void FillStatistics(HWND dialog) {
    char easySmall[32];
    char normalSmall[32];
    char easyLarge[32];
    char normalLarge[32];
    char hardLarge[32];
    FormatCompletion(easySmall, sizeof(easySmall), GetTableRecord(0, 0));
    FormatCompletion(normalSmall, sizeof(normalSmall), GetTableRecord(1, 0));
    FormatCompletion(easyLarge, sizeof(easyLarge), GetTableRecord(0, 1));
    FormatCompletion(normalLarge, sizeof(normalLarge), GetTableRecord(1, 1));
    FormatCompletion(hardLarge, sizeof(hardLarge), GetTableRecord(2, 1));

    static const int headings[] = {IDC_STATSEASY, IDC_STATSNORMAL, IDC_STATSHARD};
    const char* small[] = {easySmall, normalSmall};
    const char* large[] = {easyLarge, normalLarge, hardLarge};
    SetRow(dialog, IDC_STATSSMALLROW, small, headings, 2);
    SetRow(dialog, IDC_STATSLARGEROW, large, headings, 3);
}
