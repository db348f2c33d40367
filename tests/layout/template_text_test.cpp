// SPDX-License-Identifier: MIT
// Every text of every dialog template, of the library and of the program, fits the control
// that shows it, measured with the dialog's own font: one line where the control draws one
// line, and no more wrapped lines than its height holds; and no two glyphs of its words touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "libres/resource_ids.h"
#include "platform/kernel/modules.h"
#include "support/glyph_gaps.h"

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

// What one dialog's controls show: the texts that do not fit, and the words with two glyphs
// that touch ("word: left|right").
struct Findings {
    std::string dialog;
    std::vector<Misfit> misfits;
    std::vector<std::string> touching;
};

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// The words of a control text as drawn: split at spaces and line breaks, prefix '&' taken out.
std::vector<std::u16string> WordsOf(std::u16string_view text) {
    std::vector<std::u16string> words(1);
    for (char16_t character : text) {
        if (character == u' ' || character == u'\n' || character == u'\r') {
            words.emplace_back();
        } else if (character != u'&') {
            words.back() += character;
        }
    }
    std::erase_if(words, [](const std::u16string& word) { return word.size() < 2; });
    return words;
}

std::optional<Misfit> MisfitOf(HDC dc, std::u16string_view text, const TextRoom& room,
                               int lineHeight) {
    RECT measured{0, 0, room.width, 0};
    UINT format = room.wraps ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    SIZE needed{measured.right, measured.bottom};
    // A one-line control may be a pixel shorter than the font's cell: the cell's last row,
    // below the descenders, is what it clips.
    int lines = std::max(1, room.height / lineHeight);
    if (needed.cx > room.width || needed.cy > lines * lineHeight) {
        return Misfit{Narrow(text), needed, room};
    }
    return std::nullopt;
}

// Measures the template's controls in the open dialog.
void Inspect(HWND dialog, const CeDialogTemplate& dialogTemplate, Findings& findings) {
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
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        HDC dc = GetDC(child);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        std::optional<TextRoom> room = RoomFor(item, client, metrics.tmHeight);
        if (room && !text.empty() && !FilledBeforeShown(dialogTemplate, item.id)) {
            if (std::optional<Misfit> misfit = MisfitOf(dc, text, *room, metrics.tmHeight)) {
                findings.misfits.push_back(*misfit);
            }
            for (const std::u16string& word : WordsOf(text)) {
                std::string pair = ce::test::FirstTouchingPair(font, word);
                if (!pair.empty()) {
                    findings.touching.push_back(Narrow(word) + ": " + pair);
                }
            }
        }
        SelectObject(dc, previous);
        ReleaseDC(child, dc);
    }
}

const CeDialogTemplate* Template(const TemplateCase& c) {
    HINSTANCE module = LoadLibraryW(c.module);
    return static_cast<const CeDialogTemplate*>(
        ce::kernel::FindResourceData(module, RT_DIALOG, c.id));
}

const CeDialogTemplate* OpenTemplate = nullptr;
Findings* OpenFindings = nullptr;

INT_PTR CALLBACK InspectingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        Inspect(dialog, *OpenTemplate, *OpenFindings);
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

// Every template opened once, on the device, with nothing but the dialog manager behind it.
const std::vector<Findings>& AllFindings() {
    static const std::vector<Findings> all = [] {
        std::vector<Findings> found;
        for (const TemplateCase& c : kTemplates) {
            Findings findings{Narrow(c.module) + " dialog " + std::to_string(c.id), {}, {}};
            OpenTemplate = Template(c);
            EXPECT_NE(OpenTemplate, nullptr) << findings.dialog;
            if (OpenTemplate != nullptr) {
                OpenFindings = &findings;
                DialogBoxIndirectParamW(LoadLibraryW(c.module), OpenTemplate, nullptr,
                                        InspectingProc, 0);
            }
            found.push_back(std::move(findings));
        }
        return found;
    }();
    return all;
}

TEST(TemplateTextTest, EveryControlTextFitsItsControl) {
    for (const Findings& findings : AllFindings()) {
        for (const Misfit& misfit : findings.misfits) {
            ADD_FAILURE() << findings.dialog << ": \"" << misfit.text << "\" needs "
                          << misfit.needed.cx << "x" << misfit.needed.cy << " in "
                          << misfit.room.width << "x" << misfit.room.height;
        }
    }
}

TEST(TemplateTextTest, EveryTwoGlyphsOfEveryWordAreApart) {
    for (const Findings& findings : AllFindings()) {
        for (const std::string& word : findings.touching) {
            ADD_FAILURE() << findings.dialog << ": " << word;
        }
    }
}

}  // namespace
