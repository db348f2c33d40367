// SPDX-License-Identifier: MIT
// The sound file browser: a tree of the device's folders and WAV files, listed when a folder is
// opened and dropped when it is closed. A double tap plays a file; OK hands the selected item's
// path back in SoundPath.
#include <cstdio>

#include "libres/resource_ids.h"
#include "records/state.h"

namespace {

// Pictures of the tree, by index.
constexpr int OPEN_FOLDER_PICTURE = 0;
constexpr int FOLDER_PICTURE = 1;
constexpr int SOUND_FILE_PICTURE = 2;

// The picture list of the open browser, released when the browser closes.
HIMAGELIST BrowseImages;

// The error message box of the browser: the platform's last error in the caption, the site and
// the file name in the text.
void ReportError(WORD site, const char* fileName) {
    DWORD error = GetLastError();
    char text[256];
    WCHAR caption[256];
    WCHAR message[256];
    snprintf(text, sizeof(text), "An %ld error occured.", static_cast<long>(error));
    WidenText(caption, text, 256);
    snprintf(text, sizeof(text), "Generic, Line=%d, File=%s", site, fileName);
    WidenText(message, text, 256);
    MessageBoxW(nullptr, message, caption, MB_OK | MB_ICONEXCLAMATION);
}

BOOL EndsWithWav(const WCHAR* name) {
    int length = lstrlenW(name);
    return length >= 4 && lstrcmpiW(name + length - 4, u".wav") == 0;
}

HTREEITEM GetRelative(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Reads an item's text into a buffer of MAX_PATH units.
BOOL GetItemText(HWND tree, HTREEITEM item, WCHAR* text) {
    TVITEMW data = {};
    data.mask = TVIF_HANDLE | TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    text[0] = 0;
    return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) != 0;
}

void SetItemPicture(HWND tree, HTREEITEM item, int picture) {
    TVITEMW data = {};
    data.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    data.hItem = item;
    data.iImage = picture;
    data.iSelectedImage = picture;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

// Sets or clears the has-children mark that gives a folder its expand button.
void SetChildrenMark(HWND tree, HTREEITEM item, int children) {
    TVITEMW data = {};
    data.mask = TVIF_HANDLE | TVIF_CHILDREN;
    data.hItem = item;
    data.cChildren = children;
    if (!SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data))) {
        OutputDebugStringW(u"ERROR: setting item for no children.\r\n");
    }
}

// The full path of an item into a buffer of MAX_PATH units: "\" and the names below the root
// joined by "\". False when a text can't be read or the path doesn't fit.
BOOL GatherItemPath(HWND tree, HTREEITEM item, WCHAR* path) {
    WCHAR gathered[MAX_PATH] = {};
    WCHAR name[MAX_PATH] = {};
    if (!GetItemText(tree, item, gathered)) {
        return FALSE;
    }
    for (HTREEITEM ancestor = GetRelative(tree, item, TVGN_PARENT); ancestor != nullptr;
         ancestor = GetRelative(tree, ancestor, TVGN_PARENT)) {
        if (!GetItemText(tree, ancestor, name)) {
            return FALSE;
        }
        BOOL isRoot = lstrcmpW(name, u"\\") == 0;
        if (lstrlenW(name) + (isRoot ? 0 : 1) + lstrlenW(gathered) > MAX_PATH - 1) {
            return FALSE;
        }
        if (!isRoot) {
            lstrcatW(name, u"\\");
        }
        lstrcatW(name, gathered);
        lstrcpyW(gathered, name);
    }
    lstrcpyW(path, gathered);
    return TRUE;
}

// The search pattern that lists an item's folder. False when it can't be built, in which case
// the folder lists nothing.
BOOL BuildSearchPattern(HWND tree, HTREEITEM item, WCHAR* pattern) {
    WCHAR path[MAX_PATH] = {};
    if (!GatherItemPath(tree, item, path)) {
        return FALSE;
    }
    if (lstrcmpW(path, u"\\") == 0) {
        lstrcpyW(pattern, u"\\*.*");
        return TRUE;
    }
    if (lstrlenW(path) + 4 > MAX_PATH - 1) {
        return FALSE;
    }
    lstrcpyW(pattern, path);
    lstrcatW(pattern, u"\\*.*");
    return TRUE;
}

// The full path of an item; "\" for the root, for no item, and for an item whose path can't be
// read or doesn't fit.
void BuildItemPath(HWND tree, HTREEITEM item, WCHAR* path) {
    if (item == nullptr || !GatherItemPath(tree, item, path)) {
        lstrcpyW(path, u"\\");
    }
}

// Inserts one entry of a folder. "." and "..", and files that aren't WAV files, are skipped.
// False only when the insertion failed.
BOOL AddBrowseItem(HWND tree, const WCHAR* name, HTREEITEM parent, BOOL isFolder) {
    if (lstrcmpiW(name, u".") == 0 || lstrcmpiW(name, u"..") == 0) {
        return TRUE;
    }
    if (!isFolder && !EndsWithWav(name)) {
        return TRUE;
    }
    SetChildrenMark(tree, parent, 1);
    WCHAR text[MAX_PATH];
    lstrcpynW(text, name, MAX_PATH);
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent != nullptr ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_SORT;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    insert.item.pszText = text;
    insert.item.iImage = isFolder ? FOLDER_PICTURE : SOUND_FILE_PICTURE;
    insert.item.iSelectedImage = insert.item.iImage;
    insert.item.cChildren = isFolder ? 1 : 0;
    return SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)) != 0;
}

BOOL AddRootItem(HWND tree) {
    AddBrowseItem(tree, u"\\", nullptr, TRUE);
    return TRUE;
}

// True when the full path of the entry `name` found by `pattern` fits in MAX_PATH units: that
// path is the pattern with its closing "*.*" replaced by the name. An entry whose path would
// not fit could be chosen but never handed back, so it is not listed.
BOOL PathFits(const WCHAR* pattern, const WCHAR* name) {
    return lstrlenW(pattern) - 3 + lstrlenW(name) <= MAX_PATH - 1;
}

// Lists a folder's subfolders and WAV files under its item. The folder keeps its expand button
// only when an entry was added.
BOOL FillFolder(HWND tree, const WCHAR* pattern, HTREEITEM folder) {
    SetChildrenMark(tree, folder, 0);
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_NO_MORE_FILES) {
            SetChildrenMark(tree, folder, 0);
            return TRUE;
        }
        OutputDebugStringW(u"FindFirstFile returned invalid handle");
        ReportError(1468, "quenzolar");
        return TRUE;
    }
    BOOL listed = TRUE;
    do {
        found.cFileName[MAX_PATH - 1] = 0;
        if (PathFits(pattern, found.cFileName) &&
            !AddBrowseItem(tree, found.cFileName, folder,
                           (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
            listed = FALSE;
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return listed;
}

BOOL CreateBrowseImages(HWND tree) {
    HIMAGELIST list = ImageList_Create(16, 15, ILC_MASK, 3, 0);
    if (list == nullptr) {
        return FALSE;
    }
    HGDIOBJ bitmap = LoadBitmapW(dllInst, MAKEINTRESOURCEW(IDB_BROWSEIMAGES));
    if (ImageList_AddMasked(list, bitmap, RGB(0, 255, 0)) == -1) {
        ReportError(1578, "quenzolar");
        DeleteObject(bitmap);
        ImageList_Destroy(list);
        return FALSE;
    }
    DeleteObject(bitmap);
    if (ImageList_GetImageCount(list) < 3) {
        ImageList_Destroy(list);
        return FALSE;
    }
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
    BrowseImages = list;
    return TRUE;
}

void ReleaseBrowseImages(HWND tree) {
    if (BrowseImages == nullptr) {
        return;
    }
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    ImageList_Destroy(BrowseImages);
    BrowseImages = nullptr;
}

// Unfolds the tree along `path`, comparing names without regard to letter case, and scrolls
// the deepest matched item to the top. Nothing is selected.
void ExpandToPath(HWND tree, const WCHAR* path) {
    HTREEITEM current = GetRelative(tree, nullptr, TVGN_ROOT);
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(current));
    WCHAR components[MAX_PATH];
    lstrcpynW(components, path, MAX_PATH);
    CharLowerW(components);
    WCHAR* component = components;
    while (current != nullptr && *component != 0) {
        WCHAR* end = component;
        while (*end != 0 && *end != u'\\') {
            end++;
        }
        BOOL last = *end == 0;
        *end = 0;
        if (*component != 0) {
            HTREEITEM match = nullptr;
            WCHAR name[MAX_PATH];
            for (HTREEITEM child = GetRelative(tree, current, TVGN_CHILD); child != nullptr;
                 child = GetRelative(tree, child, TVGN_NEXT)) {
                if (GetItemText(tree, child, name) && lstrcmpW(CharLowerW(name), component) == 0) {
                    match = child;
                    break;
                }
            }
            if (match == nullptr) {
                return;
            }
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(match));
            SendMessageW(tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(match));
            current = match;
        }
        if (last) {
            return;
        }
        component = end + 1;
    }
}

void OnItemExpanding(HWND tree, const NMTREEVIEWW* change) {
    HTREEITEM item = change->itemNew.hItem;
    if (change->action == TVE_COLLAPSE) {
        OutputDebugStringW(u"Item collapsing\r\n");
        SetItemPicture(tree, item, FOLDER_PICTURE);
        return;
    }
    OutputDebugStringW(u"Item expanding\r\n");
    SetItemPicture(tree, item, OPEN_FOLDER_PICTURE);
    // A folder without a valid pattern (its path leaves no room for one) lists nothing, like
    // an empty folder.
    WCHAR pattern[MAX_PATH];
    if (BuildSearchPattern(tree, item, pattern)) {
        FillFolder(tree, pattern, item);
    } else {
        SetChildrenMark(tree, item, 0);
    }
}

// A collapsed folder forgets its entries; they are listed afresh when it opens again.
void OnItemExpanded(HWND tree, const NMTREEVIEWW* change) {
    if (change->action != TVE_COLLAPSE) {
        return;
    }
    OutputDebugStringW(u"Item collapsed\r\n");
    HTREEITEM child = GetRelative(tree, change->itemNew.hItem, TVGN_CHILD);
    while (child != nullptr) {
        HTREEITEM next = GetRelative(tree, child, TVGN_NEXT);
        SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
        child = next;
    }
}

// A double tap on a WAV file plays it, whatever Mute and the sound switches say.
void PreviewTappedItem(HWND tree) {
    DWORD position = GetMessagePos();
    TVHITTESTINFO hit = {};
    hit.pt.x = LOWORD(position);
    hit.pt.y = HIWORD(position);
    ScreenToClient(tree, &hit.pt);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (item == nullptr) {
        return;
    }
    WCHAR name[MAX_PATH] = {};
    TVITEMW data = {};
    data.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE;
    data.hItem = item;
    data.pszText = name;
    data.cchTextMax = MAX_PATH;
    if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) ||
        data.iImage != SOUND_FILE_PICTURE || !EndsWithWav(name)) {
        return;
    }
    WCHAR path[MAX_PATH];
    BuildItemPath(tree, item, path);
    PlaySoundW(path, nullptr, SND_ASYNC | SND_NODEFAULT);
}

BOOL InitBrowse(HWND dialog, HWND tree) {
    SetWindowTextW(dialog, BrowseTitle);
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    InitCommonControls();
    if (tree == nullptr) {
        ReportError(1225, "quenzolar");
        return FALSE;
    }
    if (!CreateBrowseImages(tree) || !AddRootItem(tree)) {
        ReleaseBrowseImages(tree);
        DestroyWindow(tree);
        return FALSE;
    }
    ExpandToPath(tree, SoundPath);
    return TRUE;
}

void OnBrowseNotify(HWND tree, const NMHDR* header) {
    if (header == nullptr) {
        return;
    }
    switch (header->code) {
        case TVN_ITEMEXPANDINGW:
            OnItemExpanding(tree, reinterpret_cast<const NMTREEVIEWW*>(header));
            break;
        case TVN_ITEMEXPANDEDW:
            OnItemExpanded(tree, reinterpret_cast<const NMTREEVIEWW*>(header));
            break;
        case NM_DBLCLK:
            PreviewTappedItem(tree);
            break;
    }
}

void ConfirmBrowse(HWND dialog, HWND tree) {
    SHSipPreference(dialog, SIP_DOWN);
    HTREEITEM selected = tree != nullptr ? GetRelative(tree, nullptr, TVGN_CARET) : nullptr;
    WCHAR path[MAX_PATH];
    BuildItemPath(tree, selected, path);
    lstrcpyW(SoundPath, path);
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK Browse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND tree = GetDlgItem(dialog, IDC_BROWSETREE);
    switch (message) {
        case WM_INITDIALOG:
            return InitBrowse(dialog, tree);
        case WM_NOTIFY:
            // Every notification is left to go ahead and to the tree's own handling.
            OnBrowseNotify(tree, reinterpret_cast<const NMHDR*>(lParam));
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK) {
                return FALSE;
            }
            ConfirmBrowse(dialog, tree);
            return TRUE;
        case WM_DESTROY:
            ReleaseBrowseImages(tree);
            return FALSE;
    }
    return FALSE;
}
