// Every text of every dialog template, of the library and of the program, fits the control
// that shows it, measured with the dialog's own font: one line where the control draws one
// line, and no more wrapped lines than its height holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "platform/kernel/modules.h"
#include "scores/scores.h"

namespace {

struct TemplateCase {
    const char16_t* module;
    UINT id;
};

const TemplateCase kTemplates[] = {
    {u"quenzolar.dll", 103}, {u"quenzolar.dll", 165}, {u"quenzolar.dll", 208},
    {u"quenzolar.dll", 220}, {u"quenzolar.dll", 102}, {u"quenzolar.dll", 225},
    {u"quenzolar.dll", 170}, {u"pellisan.exe", 104},  {u"pellisan.exe", 177},
};

// The space a control leaves for its text: how its class draws it.
struct TextRoom {
    int width = 0;
    int height = 0;
    bool wraps = false;
};

std::optional<TextRoom> RoomFor(const CeDialogItem& item, const RECT& client, int lineHeight) {
    std::u16string_view className = item.className;
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (className == u"STATIC") {
        DWORD type = item.style & SS_TYPEMASK;
        if (type == SS_ICON || type == SS_BITMAP) {
            return std::nullopt;
        }
        return TextRoom{width, height, true};
    }
    if (className == u"BUTTON") {
        switch (item.style & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
                // Inside the frame.
                return TextRoom{width - 2, height, false};
            case BS_GROUPBOX:
                // After the caption's indent, before the frame's right edge.
                return TextRoom{width - 9, lineHeight, false};
            default:
                // After the mark and its gap.
                return TextRoom{width - 16, height, false};
        }
    }
    return std::nullopt;  // edit boxes, tabs and trees show no template text
}

// The High Scores page's Large names and times hold their control names in the template,
// which the page replaces with the table before it shows.
bool FilledBeforeShown(const CeDialogTemplate& dialogTemplate, int id) {
    return dialogTemplate.caption == std::u16string_view(u"Best Times") && id >= IDC_LARGENAME1 &&
           id < IDC_LARGETIME1 + 3;
}

struct Misfit {
    std::string text;
    SIZE needed;
    TextRoom room;
};

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// The texts of the template's controls that do not fit, measured in the open dialog.
std::vector<Misfit> MisfitsOf(HWND dialog, const CeDialogTemplate& dialogTemplate) {
    std::vector<Misfit> misfits;
    HWND child = GetWindow(dialog, GW_CHILD);
    for (int index = 0; index < dialogTemplate.itemCount && child != nullptr;
         ++index, child = GetWindow(child, GW_HWNDNEXT)) {
        const CeDialogItem& item = dialogTemplate.items[index];
        std::u16string_view text = item.text;
        WCHAR shown[256] = {};
        GetWindowTextW(child, shown, 256);
        EXPECT_EQ(Narrow(shown), Narrow(text)) << "the controls come in template order";
        RECT client{};
        GetClientRect(child, &client);
        HDC dc = GetDC(child);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        std::optional<TextRoom> room = RoomFor(item, client, metrics.tmHeight);
        if (room && !text.empty() && !FilledBeforeShown(dialogTemplate, item.id)) {
            RECT measured{0, 0, room->width, 0};
            UINT format = room->wraps ? DT_WORDBREAK : DT_SINGLELINE;
            DrawTextW(dc, text.data(), static_cast<int>(text.size()), &measured,
                      format | DT_CALCRECT);
            SIZE needed{measured.right, measured.bottom};
            // A one-line control may be a pixel shorter than the font's cell: the cell's
            // last row, below the descenders, is what it clips.
            int lines = std::max(1, room->height / static_cast<int>(metrics.tmHeight));
            if (needed.cx > room->width || needed.cy > lines * metrics.tmHeight) {
                misfits.push_back({Narrow(text), needed, *room});
            }
        }
        SelectObject(dc, previous);
        ReleaseDC(child, dc);
    }
    return misfits;
}

const CeDialogTemplate* Template(const TemplateCase& c) {
    HINSTANCE module = LoadLibraryW(c.module);
    return static_cast<const CeDialogTemplate*>(
        ce::kernel::FindResourceData(module, RT_DIALOG, c.id));
}

const CeDialogTemplate* OpenTemplate = nullptr;
std::vector<Misfit> Found;

INT_PTR CALLBACK MeasuringProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        Found = MisfitsOf(dialog, *OpenTemplate);
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

TEST(TemplateTextTest, EveryControlTextFitsItsControl) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(Narrow(c.module) + " dialog " + std::to_string(c.id));
        OpenTemplate = Template(c);
        ASSERT_NE(OpenTemplate, nullptr);
        Found.clear();
        DialogBoxIndirectParamW(LoadLibraryW(c.module), OpenTemplate, nullptr, MeasuringProc, 0);
        for (const Misfit& misfit : Found) {
            ADD_FAILURE() << "\"" << misfit.text << "\" needs " << misfit.needed.cx << "x"
                          << misfit.needed.cy << " in " << misfit.room.width << "x"
                          << misfit.room.height;
        }
    }
}

}  // namespace
