// SPDX-License-Identifier: MIT
// The Game Options dialog, the Advanced Sound Options dialog and the sound file browser, run on
// the device: the radio rule, the sound switches, the new-game warning, the sound paths, and
// the browser's tree over a real device folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog_harness.h"

namespace records_test {
namespace {

// ---- Game Options --------------------------------------------------------------------------

constexpr int EASY = 1079, NORMAL = 1080, HARD = 1081, SMALL = 1082, LARGE = 1083;
// The five sound boxes have the ids just below this one, 1036 to 1040, in the order of
// FileRecord.Sounds: box 1036 + event, so 1038 is event 2.
constexpr int MUTE = 1041;

// The radio row as a word: the checked buttons' initials (E N H S L), a grey one in brackets.
std::string Radios(HWND dialog) {
    // Checked and grey are tested apart, so a button that is both shows twice: Skill 2 with Layout
    // 0 gives "H[H]S[S]".
    std::string shown;
    // The order of this list is the order of the letters in the result, and the expected texts
    // rely on it.
    const std::pair<int, char> buttons[] = {
        {EASY, 'E'}, {NORMAL, 'N'}, {HARD, 'H'}, {SMALL, 'S'}, {LARGE, 'L'}};
    for (const auto& [id, letter] : buttons) {
        if (Checked(dialog, id)) {
            shown += letter;
        }
        if (!Enabled(dialog, id)) {
            shown += std::string("[") + letter + "]";
        }
    }
    return shown;
}

// Hard and Small exclude each other: choosing one greys the other, and moving away from it makes
// the grey button usable again.
TEST_F(DialogTest, OptionsRadioRule) {
    struct Case {
        int skill;
        int layout;
        int tap;  // 0: none
        const char* shown;
    };
    // Skill is 0 Easy, 1 Normal, 2 Hard; Layout is 0 Small, 1 Large. Traced: {1, 1, SMALL} opens
    // as "NL", then the tap moves the layout mark from L to S and greys Hard, which gives "N[H]S".
    // A value outside these ranges checks no button of its group, so {5, 1} shows just "L".
    const Case cases[] = {
        {1, 1, 0, "NL"},
        {1, 1, EASY, "EL"},
        {1, 1, HARD, "H[S]L"},
        {1, 1, SMALL, "N[H]S"},
        {1, 1, NORMAL, "NL"},
        {0, 0, HARD, "E[H]S"},  // Hard is grey beside Small: the tap does nothing
        {0, 0, LARGE, "EL"},
        {2, 1, SMALL, "H[S]L"},
        {2, 1, NORMAL, "NL"},
        {2, 1, EASY, "EL"},
        {1, 0, LARGE, "NL"},
        // Records that the dialog never produces.
        {2, 0, 0, "H[H]S[S]"},
        {5, 1, 0, "L"},
        {1, 7, 0, "N"},
        {-3, 9, 0, ""},
    };
    for (const Case& c : cases) {
        // Both fields are set in each round, so no case depends on what the one before it left in
        // the record.
        FileRecord.Skill = c.skill;
        FileRecord.Layout = c.layout;
        std::string shown;
        RunDialog(208, Configure, [&](HWND dialog) {
            if (c.tap != 0) {
                Click(dialog, c.tap);
            }
            // Taken while the dialog is still open, and compared after it has closed.
            shown = Radios(dialog);
        });
        EXPECT_EQ(shown, c.shown) << "skill " << c.skill << " layout " << c.layout << " tap "
                                  << c.tap;
    }
}

// Easy and then Normal ends on the choice the dialog opened with. The warning therefore depends on
// the final choice against the stored one, not on whether a radio button was touched.
TEST_F(DialogTest, OptionsConfirmedWithoutChangeStoresAndDealsNothing) {
    RunDialog(208, Configure, [&](HWND dialog) {
        EXPECT_TRUE(TimerPaused);
        Click(dialog, EASY);
        Click(dialog, NORMAL);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(trace_.MessageBoxes().empty());
    // OK writes the settings even without a change; it is the warning and the new-game command
    // that stay away.
    EXPECT_TRUE(ConfigStored());
    EXPECT_TRUE(MainCommands.empty());
    EXPECT_FALSE(TimerPaused);
}

TEST_F(DialogTest, OptionsMuteGreysTheSoundsAndKeepsTheirMarks) {
    RunDialog(208, Configure, [&](HWND dialog) {
        for (int id = 1036; id <= 1040; id++) {
            EXPECT_TRUE(Checked(dialog, id));
        }
        // One box is cleared before Mute so that the stored marks must differ. Five equal values
        // could also come from a dialog that sets them all alike.
        Click(dialog, 1038);  // Board Clear off
        Click(dialog, MUTE);
        for (int id = 1036; id <= 1040; id++) {
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        }
        EXPECT_TRUE(Checked(dialog, 1037));
        Click(dialog, 1037);  // grey: no effect
        EXPECT_TRUE(Checked(dialog, 1037));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(FileRecord.Mute, 1);
    // Mute leaves the single switches as they were: only event 2, cleared by hand, is 0.
    const BYTE expected[] = {1, 1, 0, 1, 1};
    for (int event = 0; event < 5; event++) {
        EXPECT_EQ(FileRecord.Sounds[event].Enabled, expected[event]) << event;
    }
    // A change to the sounds alone neither asks nor starts a new game.
    EXPECT_TRUE(MainCommands.empty());
    EXPECT_TRUE(trace_.MessageBoxes().empty());
}

TEST_F(DialogTest, OptionsOpensWithTheStoredSwitches) {
    // The values 7 and 200 open as checked just as 1 does, so the dialog has to test for nonzero
    // and not compare with 1.
    FileRecord.Mute = 7;
    FileRecord.Sounds[1].Enabled = 0;
    FileRecord.Sounds[4].Enabled = 200;
    RunDialog(208, Configure, [&](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, MUTE));
        EXPECT_TRUE(Checked(dialog, 1036));
        EXPECT_FALSE(Checked(dialog, 1037));
        EXPECT_TRUE(Checked(dialog, 1040));
        // A stored Mute greys the boxes from the start, not only when it is tapped.
        EXPECT_FALSE(Enabled(dialog, 1036));
    });
}

TEST_F(DialogTest, OptionsWarningCancelledKeepsTheDialogWithTheStoredChoice) {
    // Two OKs in one run. The first meets the warning, which is cancelled, so the dialog stays
    // open and nothing is stored. The second finds the radio buttons back at the stored choice and
    // goes through without a question.
    RunDialog(208, Configure, [&](HWND dialog) {
        Click(dialog, SMALL);
        Click(dialog, 1039);  // Tile Tap off
        // The idle device answers the warning as Escape would: Cancel.
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(ConfigStored());
        // Cancel puts back only the radio buttons. The sound box keeps the player's change, and
        // the second OK stores it.
        EXPECT_EQ(Radios(dialog), "NL");
        EXPECT_FALSE(Checked(dialog, 1039));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    // A single entry for two OKs proves that the second one did not ask.
    EXPECT_EQ(trace_.MessageBoxes(),
              std::vector<std::string>{"msgbox \"New Game\" \"The Board Layout or Skill Level has "
                                       "been changed.  This will start a new game!\" 0x31"});
    EXPECT_TRUE(ConfigStored());
    EXPECT_EQ(FileRecord.Skill, 1);
    EXPECT_EQ(FileRecord.Layout, 1);
    EXPECT_EQ(FileRecord.Sounds[3].Enabled, 0);
    EXPECT_TRUE(MainCommands.empty());
}

TEST_F(DialogTest, OptionsWarningAcceptedStoresAndStartsANewGame) {
    bool pausedDuringNewGame = false;
    RunDialog(208, Configure, [&](HWND dialog) {
        Click(dialog, HARD);
        // This has to come before OK, because SendMessageW returns only after the box has been
        // answered.
        AnswerNextMessageBoxWithFirstButton();
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        // Taken after OK but before RunDialog returns, so it shows that the pause ends with OK
        // itself.
        pausedDuringNewGame = TimerPaused;
    });
    EXPECT_EQ(FileRecord.Skill, 2);
    EXPECT_EQ(FileRecord.Layout, 1);
    EXPECT_TRUE(ConfigStored());
    // 40046 is New Game in the Game menu; it must arrive exactly once.
    EXPECT_EQ(MainCommands, std::vector<WPARAM>{40046});
    EXPECT_FALSE(pausedDuringNewGame);
    EXPECT_FALSE(TimerPaused);
}

// ---- Advanced Sound Options ----------------------------------------------------------------

std::u16string PathOf(int event) {
    // The string ends at the first zero, so characters left behind it in the array do not count in
    // comparisons.
    return FileRecord.Sounds[event].Path;
}

TEST_F(DialogTest, AdvancedShowsThePathsAndDefaultsOnlyWithOk) {
    CopyText(FileRecord.Sounds[2].Path, 128, u"\\My Documents\\clear.wav");
    FileRecord.Sounds[2].Enabled = 0;
    FileRecord.Mute = 1;
    // A copy of the whole record, so the comparison after Cancel also catches a change outside the
    // sound paths.
    const sHSTable before = FileRecord;

    RunDialog(220, Advanced, [&](HWND dialog) {
        EXPECT_EQ(Text(dialog, 1064), u"\\My Documents\\clear.wav");
        EXPECT_EQ(Text(dialog, 1062), u"\\Windows\\zidide_newgame.wav");
        // 1092 puts the default paths into the text fields only; the record gets them with OK.
        // Fields 1062 to 1066 belong to events 0 to 4.
        SendMessageW(dialog, WM_COMMAND, 1092, 0);
        EXPECT_EQ(Text(dialog, 1064), u"\\Windows\\zidide_boardclear.wav");
        SendMessageW(dialog, WM_COMMAND, 1099, 0);
    });
    EXPECT_EQ(memcmp(&before, &FileRecord, sizeof(before)), 0);
    EXPECT_FALSE(ConfigStored());

    RunDialog(220, Advanced, [&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, 1092, 0);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    for (int event = 0; event < 5; event++) {
        EXPECT_EQ(PathOf(event), std::u16string(DefaultSoundArray[event]));
    }
    // The defaults cover the paths alone: a sound that is switched off stays off, and Mute stays
    // set.
    EXPECT_EQ(FileRecord.Sounds[2].Enabled, 0);
    EXPECT_EQ(FileRecord.Mute, 1);
    EXPECT_TRUE(ConfigStored());
}

TEST_F(DialogTest, AdvancedStoresTypedPathsCutTo126Characters) {
    // This makes 201 characters, of which 126 are kept: the backslash and 125 times the letter p.
    const std::u16string longPath = u"\\" + std::u16string(200, u'p');
    RunDialog(220, Advanced, [&](HWND dialog) {
        SetText(dialog, 1066, longPath);
        SetText(dialog, 1063, u"");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(PathOf(4), longPath.substr(0, 126));
    // An emptied field is stored as an empty path and not replaced by the default.
    EXPECT_EQ(PathOf(1), u"");
    EXPECT_EQ(PathOf(0), u"\\Windows\\zidide_newgame.wav");
}

TEST_F(DialogTest, AdvancedBrowseShowsAndPlaysWhatTheBrowserReturns) {
    root_.WriteFile("Windows/zidide_tiletap.wav", "RIFF");
    // Both switches that could silence event 3 are set, so a sound in the trace shows that the
    // preview obeys neither.
    FileRecord.Mute = 1;
    FileRecord.Sounds[3].Enabled = 0;
    std::u16string shown;
    RunDialog(220, Advanced, [&](HWND dialog) {
        SetText(dialog, 1065, u"\\windows\\ZIDIDE_TILETAP.WAV");
        // Enter in the browser is its OK: it returns its selected item.
        AnswerNextMessageBoxWithFirstButton();
        // 1097 opens the browser for event 3. The browser runs inside this call, so the field
        // already holds its answer when the next line reads it.
        SendMessageW(dialog, WM_COMMAND, 1097, 0);
        shown = Text(dialog, 1065);
        SendMessageW(dialog, WM_COMMAND, 1099, 0);
    });
    // SoundPath carries the path between the two dialogs, and the field must show exactly what the
    // browser left there.
    EXPECT_EQ(std::u16string(SoundPath), shown);
    EXPECT_EQ(shown.substr(0, 1), u"\\");
    std::vector<std::string> sounds = trace_.Events("sound ");
    ASSERT_EQ(sounds.size(), 1u) << "the preview plays whatever Mute says";
    EXPECT_EQ(PathOf(3), u"\\Windows\\zidide_tiletap.wav") << "Cancel keeps the stored path";
}

// ---- Sound file browser --------------------------------------------------------------------

HWND Tree(HWND dialog) {
    // The tree is the only control of template 102.
    return Item(dialog, 1002);
}

// Null means that there is no such item, which is what ends the loops over children. For TVGN_ROOT
// and TVGN_FIRSTVISIBLE the item plays no part, and callers pass null.
HTREEITEM Relative(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The image is 0 for an open folder, 1 for a closed one and 2 for a file. The children field is
// the flag that gives an item its button, not a count of listed entries: an unopened Music has 1
// here and no child item.
struct ItemInfo {
    std::u16string text;
    int image = -1;
    int children = 0;
    bool expanded = false;
};

ItemInfo Info(HWND tree, HTREEITEM item) {
    WCHAR text[MAX_PATH] = {};
    TVITEMW data = {};
    // The control fills in only the fields that the mask names, so a new member of ItemInfo needs
    // its flag here.
    data.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_CHILDREN | TVIF_STATE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    data.stateMask = TVIS_EXPANDED;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    // The state word can hold other bits too, so the expanded bit is picked out. The text is
    // copied into the result before the local buffer goes away.
    return {text, data.iImage, data.cChildren, (data.state & TVIS_EXPANDED) != 0};
}

// The child of `parent` with this text, or null.
HTREEITEM Child(HWND tree, HTREEITEM parent, const std::u16string& text) {
    // Names are compared exactly, letter case included, so callers give them as the device lists
    // them. Only direct children are searched, and a folder has none until it has been opened.
    for (HTREEITEM child = Relative(tree, parent, TVGN_CHILD); child != nullptr;
         child = Relative(tree, child, TVGN_NEXT)) {
        if (Info(tree, child).text == text) {
            return child;
        }
    }
    return nullptr;
}

std::vector<std::u16string> ChildTexts(HWND tree, HTREEITEM parent) {
    // The tree's own order is kept, so the tests can check the sorting as well.
    std::vector<std::u16string> texts;
    for (HTREEITEM child = Relative(tree, parent, TVGN_CHILD); child != nullptr;
         child = Relative(tree, child, TVGN_NEXT)) {
        texts.push_back(Info(tree, child).text);
    }
    return texts;
}

class BrowseTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        root_.WriteFile("Windows/zidide_tiletap.wav", "RIFF");
        // The extension counts in any of these letter cases, while readme.txt and the file named
        // just "wav" must stay out of the list.
        root_.WriteFile("Windows/LOUD.WAV", "RIFF");
        root_.WriteFile("Windows/readme.txt", "text");
        root_.WriteFile("Windows/wav", "not a sound");
        root_.WriteFile("Windows/Sub/inner.wav", "RIFF");
        std::filesystem::create_directories(root_.HostPath("Windows/Empty"));
        root_.WriteFile("Music/song.Wav", "RIFF");
    }

    // SoundPath is both input and output of Browse: it must be filled before the dialog opens, and
    // it holds the answer after OK.
    static void OpenBrowser(const std::u16string& path, const std::function<void(HWND)>& steps) {
        CopyText(SoundPath, 260, path);
        RunDialog(102, Browse, steps);
    }
};

TEST_F(BrowseTest, OpensAlongThePathInAnyLetterCase) {
    OpenBrowser(u"\\WINDOWS\\Zidide_TileTap.wav", [&](HWND dialog) {
        HWND tree = Tree(dialog);
        HTREEITEM root = Relative(tree, nullptr, TVGN_ROOT);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Info(tree, root).text, u"\\");
        EXPECT_TRUE(Info(tree, root).expanded);
        EXPECT_EQ(Relative(tree, root, TVGN_NEXT), nullptr) << "one root";
        EXPECT_EQ(ChildTexts(tree, root), (std::vector<std::u16string>{u"Music", u"Windows"}));

        HTREEITEM windows = Child(tree, root, u"Windows");
        EXPECT_TRUE(Info(tree, windows).expanded);
        EXPECT_EQ(Info(tree, windows).image, 0) << "an open folder";
        // Folders and files are sorted together by name, not folders first.
        EXPECT_EQ(
            ChildTexts(tree, windows),
            (std::vector<std::u16string>{u"Empty", u"LOUD.WAV", u"Sub", u"zidide_tiletap.wav"}));
        HTREEITEM file = Child(tree, windows, u"zidide_tiletap.wav");
        EXPECT_EQ(Info(tree, file).image, 2);
        // The tree must have scrolled until the file stands in its top row.
        EXPECT_EQ(Relative(tree, nullptr, TVGN_FIRSTVISIBLE), file);

        HTREEITEM music = Child(tree, root, u"Music");
        EXPECT_FALSE(Info(tree, music).expanded);
        EXPECT_EQ(Info(tree, music).image, 1);
        EXPECT_EQ(Info(tree, music).children, 1) << "unopened folders keep their button";
        EXPECT_EQ(Relative(tree, music, TVGN_CHILD), nullptr) << "not listed until opened";
    });
}

TEST_F(BrowseTest, OpensOnlyAsFarAsThePathExists) {
    struct Case {
        std::u16string path;
        bool windowsExpanded;
        bool subExpanded;
    };
    // Opening stops at the first part that does not exist and keeps what is open by then: the
    // first path leaves Windows open although Nowhere is missing. Doubled backslashes count as
    // one.
    const Case cases[] = {
        {u"\\Windows\\Nowhere\\x.wav", true, false},
        {u"\\\\Windows\\\\Sub\\\\", true, true},
        {u"", false, false},
        {u"\\nothing", false, false},
    };
    for (const Case& c : cases) {
        OpenBrowser(c.path, [&](HWND dialog) {
            HWND tree = Tree(dialog);
            HTREEITEM root = Relative(tree, nullptr, TVGN_ROOT);
            EXPECT_TRUE(Info(tree, root).expanded);
            HTREEITEM windows = Child(tree, root, u"Windows");
            EXPECT_EQ(Info(tree, windows).expanded, c.windowsExpanded);
            // Sub is in the tree only once Windows has been opened; before that, Child would find
            // nothing to ask about.
            if (c.windowsExpanded) {
                EXPECT_EQ(Info(tree, Child(tree, windows, u"Sub")).expanded, c.subExpanded);
            }
        });
    }
}

TEST_F(BrowseTest, FoldersAreListedWhenOpenedAndForgottenWhenClosed) {
    OpenBrowser(u"\\", [&](HWND dialog) {
        HWND tree = Tree(dialog);
        HTREEITEM root = Relative(tree, nullptr, TVGN_ROOT);
        HTREEITEM windows = Child(tree, root, u"Windows");
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(windows));
        HTREEITEM empty = Child(tree, windows, u"Empty");
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(empty));
        EXPECT_EQ(Info(tree, empty).children, 0) << "an empty folder loses its button";

        // Closing a folder deletes its child items, so the handle in "empty" must not be used
        // after this line.
        SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(windows));
        EXPECT_EQ(Relative(tree, windows, TVGN_CHILD), nullptr);
        EXPECT_EQ(Info(tree, windows).image, 1);
        // Written while the folder is closed, so the file can appear only if opening reads the
        // folder again.
        root_.WriteFile("Windows/added.wav", "RIFF");
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(windows));
        EXPECT_NE(Child(tree, windows, u"added.wav"), nullptr);
    });
}

// A folder that went away after it was listed can't be searched: the player is told once, and
// the folder shows no entries and no button.
TEST_F(BrowseTest, FolderThatCannotBeSearchedIsReported) {
    OpenBrowser(u"\\", [&](HWND dialog) {
        HWND tree = Tree(dialog);
        HTREEITEM music = Child(tree, Relative(tree, nullptr, TVGN_ROOT), u"Music");
        ASSERT_NE(music, nullptr);
        // Removed only after the root has been listed, so the tree still has an item for a folder
        // that is gone.
        std::filesystem::remove_all(root_.HostPath("Music"));
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(music));
        EXPECT_EQ(Relative(tree, music, TVGN_CHILD), nullptr);
        EXPECT_EQ(Info(tree, music).children, 0);
    });
    // The message is compared as a whole, with its spelling and its Line value, so a change to
    // either in the library fails here.
    EXPECT_EQ(trace_.MessageBoxes(),
              std::vector<std::string>{
                  "msgbox \"An 3 error occured.\" \"Generic, Line=1468, File=quenzolar\" 0x30"});
    EXPECT_EQ(trace_.Events("debug \"FindFirstFile").size(), 1u);
}

TEST_F(BrowseTest, OkReturnsTheSelectedItemsPath) {
    struct Case {
        std::vector<std::u16string> steps;  // from the root down; empty selects the root
        std::u16string path;
    };
    // A folder comes back without a closing backslash, and the root alone as a single one. File
    // names keep the device's spelling, as in song.Wav.
    const Case cases[] = {
        {{u"Windows", u"zidide_tiletap.wav"}, u"\\Windows\\zidide_tiletap.wav"},
        {{u"Windows", u"Sub"}, u"\\Windows\\Sub"},
        {{u"Music", u"song.Wav"}, u"\\Music\\song.Wav"},
        {{}, u"\\"},
    };
    for (const Case& c : cases) {
        OpenBrowser(u"\\Windows\\Sub\\inner.wav", [&](HWND dialog) {
            HWND tree = Tree(dialog);
            HTREEITEM item = Relative(tree, nullptr, TVGN_ROOT);
            for (const std::u16string& name : c.steps) {
                // A folder must be open before its children can be found. The start path has
                // already opened some of them, and expanding those again keeps their items.
                SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
                item = Child(tree, item, name);
                // A failure leaves only this lambda; the comparison of SoundPath below still runs.
                ASSERT_NE(item, nullptr);
            }
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(std::u16string(SoundPath), c.path);
    }
}

}  // namespace
}  // namespace records_test
