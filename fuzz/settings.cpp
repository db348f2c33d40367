// Fuzzes the settings file: any bytes become the settings file of a temporary device root, and
// the program starts in-process as it does on the device (ReadConfig, the menu bar and status
// boxes, the first deal), plays a few moves, ends a game won and one lost, and opens the High
// Scores, Game Options, Advanced Sound Options and browser dialogs filled from the record.
// A small host taps through the dialogs. The checks: nothing crashes, no text field is read
// past its width, no best-times table is looked up or changed with an out-of-range skill, the
// board keeps its invariants, and the settings file is left as it was or exactly 2128 bytes.
//
// The record's Reserved field, which the system never interprets, chooses what the harness
// does: how many moves, which dialogs, which tabs and buttons, the name typed, Yes or No.
#include <stdlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_end.h"
#include "app/main_dialog.h"
#include "app/mainwnd.h"
#include "app/menubar.h"
#include "app/play.h"
#include "app/resource_ids.h"
#include "ce/windows.h"
#include "game/board.h"
#include "game/match.h"
#include "host/backend.h"
#include "kernel/device.h"
#include "kernel/modules.h"
#include "libres/resource_ids.h"
#include "records/quenzolar.h"
#include "sound/default_sounds.h"
#include "user/host_input.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kRecordSize = sizeof(sHSTable);
constexpr int kNameUnits = 15;
constexpr int kTimeUnits = 5;
constexpr int kPathUnits = 128;

[[noreturn]] void Fail(const char* format, ...) {
    std::fprintf(stderr, "fuzz_settings: ");
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
    std::abort();
}

// ---- What the harness does, chosen by the Reserved field ---------------------------------
struct Choices {
    explicit Choices(const sHSTable& record) { std::memcpy(bytes, record.Reserved, sizeof(bytes)); }
    int Moves() const { return bytes[0] % 6; }
    bool Undo() const { return bytes[1] & 1; }
    bool Hint() const { return bytes[1] & 2; }
    int FinishingTime() const { return (bytes[2] | bytes[3] << 8) % 10000; }
    bool Win() const { return bytes[4] & 1; }
    bool Lose() const { return bytes[4] & 2; }
    bool HighScores() const { return bytes[4] & 4; }
    bool Options() const { return bytes[4] & 8; }
    bool Advanced() const { return bytes[4] & 16; }
    bool Browse() const { return bytes[4] & 32; }
    bool Agree() const { return bytes[4] & 64; }
    int Tab(int step) const { return (bytes[5] >> (2 * step)) % 4; }  // 3: stay
    int ResetChecks() const { return bytes[6]; }
    int OptionsButton() const { return bytes[7] % 8; }
    int BrowsedSound() const { return bytes[8] % SOUND_EVENT_COUNT; }
    // The name typed into the best time dialog: Reserved units 10 to 24 up to the first zero,
    // printable characters only (an edit box drops the others).
    std::u16string Name() const {
        std::u16string name;
        for (int unit = 10; unit < 25; ++unit) {
            const auto character =
                static_cast<char16_t>(bytes[2 * unit] | bytes[2 * unit + 1] << 8);
            if (character == 0) {
                break;
            }
            const bool printable =
                (character >= 0x20 && character < 0x7F) ||
                (character >= 0xA0 && (character < 0xD800 || character > 0xDFFF));
            if (printable) {
                name += character;
            }
        }
        return name;
    }
    uint8_t bytes[60];
};

// ---- A host that runs the harness's steps at the device's idle points ---------------------
// Message boxes are answered as they come (Yes or No as chosen, but never refused twice in a
// row, so that a dialog that asks again ends); the steps run in between; with no step left
// the open dialog is confirmed with its "ok".
class FuzzHost final : public ce::host::Backend {
public:
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Taps the centre of what `press TEXT` would find; false when nothing shows it.
    bool Press(const std::u16string& text) {
        std::optional<POINT> at = ce::user::FindPressTarget(text);
        if (!at) {
            return false;
        }
        Tap(*at);
        return true;
    }
    void PressLater(const std::u16string& text) {
        Then([this, text] {
            if (!Press(text)) {
                Fail("nothing on the screen shows \"%s\"", Narrow(text).c_str());
            }
        });
    }
    // Taps the n-th entry of a class in the window tree.
    void TapEntryLater(const std::string& className, int n) {
        Then([this, className, n] {
            int seen = 0;
            for (const ce::user::DumpEntry& entry : ce::user::DescribeScreen()) {
                if (entry.className == className && seen++ == n) {
                    Tap({(entry.rect.left + entry.rect.right) / 2,
                         (entry.rect.top + entry.rect.bottom) / 2});
                    return;
                }
            }
            Fail("no %s %d on the screen", className.c_str(), n);
        });
    }
    void Type(const std::u16string& text) {
        for (char16_t character : text) {
            Then([character] { ce::user::DeliverChar(character); });
        }
    }
    void Reset(bool agree) {
        steps_.clear();
        agree_ = agree;
        declined_ = false;
    }
    void Clear() { steps_.clear(); }

    void Present(std::span<const uint32_t>, std::span<const RECT>) override {}
    void WaitWhileIdle(std::optional<uint64_t>) override {
        if (penUp_) {
            ce::user::DeliverPen(ce::user::PenAction::Up, penUp_->x, penUp_->y);
            penUp_.reset();
            return;
        }
        if (MessageBoxOpen()) {
            const bool agree = agree_ || declined_;
            declined_ = !agree;
            for (const char16_t* button : agree ? kAgree : kDecline) {
                if (Press(button)) {
                    return;
                }
            }
            Fail("a message box without a button");
        }
        if (!steps_.empty()) {
            std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return;
        }
        if (!Press(u"ok")) {
            Fail("the device went idle with nothing to confirm");
        }
    }
    void PlaySound(const ce::host::Sound&) override {}
    void StopSound() override {}
    void Raise() override {}

    static std::string Narrow(const std::u16string& text) {
        std::string narrow;
        for (char16_t c : text) {
            narrow += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return narrow;
    }

private:
    static constexpr const char16_t* kAgree[4] = {u"Yes", u"OK", u"No", u"Cancel"};
    static constexpr const char16_t* kDecline[4] = {u"No", u"Cancel", u"Yes", u"OK"};

    static bool MessageBoxOpen() {
        for (const ce::user::DumpEntry& entry : ce::user::DescribeScreen()) {
            if (entry.depth == 0 && entry.className == "MessageBox") {
                return true;
            }
        }
        return false;
    }
    void Tap(POINT at) {
        ce::user::DeliverPen(ce::user::PenAction::Down, at.x, at.y);
        penUp_ = at;
    }

    std::deque<std::function<void()>> steps_;
    std::optional<POINT> penUp_;
    bool agree_ = false;
    bool declined_ = false;
};

FuzzHost Host;
fs::path DeviceRoot;
fs::path SettingsFile;

// ---- Text fields ---------------------------------------------------------------------------
// The text of a field of `width` units, which must hold its terminator.
std::u16string FieldText(const WCHAR* field, int width, const char* what) {
    for (int i = 0; i < width; ++i) {
        if (field[i] == 0) {
            return std::u16string(field, field + i);
        }
    }
    Fail("%s has no terminator inside its %d units", what, width);
}

void CheckRecordTerminated() {
    for (const sHSTuple& table : FileRecord.TableRecords) {
        for (int place = 0; place < 3; ++place) {
            FieldText(table.Name[place], kNameUnits, "a name");
            FieldText(table.Time[place], kTimeUnits, "a time");
        }
    }
    for (const sSoundEntry& sound : FileRecord.Sounds) {
        FieldText(sound.Path, kPathUnits, "a sound path");
    }
}

// Byte ranges of the record's text fields, for comparing a record with the file it came from.
struct Field {
    size_t offset;
    int width;
};

std::vector<Field> TextFields() {
    std::vector<Field> fields;
    for (size_t table = 0; table < 6; ++table) {
        const size_t base = offsetof(sHSTable, TableRecords) + table * sizeof(sHSTuple);
        for (size_t place = 0; place < 3; ++place) {
            fields.push_back(
                {base + offsetof(sHSTuple, Name) + place * 2 * kNameUnits, kNameUnits});
            fields.push_back(
                {base + offsetof(sHSTuple, Time) + place * 2 * kTimeUnits, kTimeUnits});
        }
    }
    for (size_t event = 0; event < SOUND_EVENT_COUNT; ++event) {
        fields.push_back(
            {offsetof(sHSTable, Sounds) + event * sizeof(sSoundEntry) + offsetof(sSoundEntry, Path),
             kPathUnits});
    }
    return fields;
}

// ReadConfig put the file's first 2128 bytes into the all-zero record; a text field without a
// terminator may have been cut or emptied, every other byte is as read.
void CheckRecordAsRead(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> expected(kRecordSize, 0);
    std::copy_n(file.begin(), std::min(file.size(), kRecordSize), expected.begin());
    const auto* actual = reinterpret_cast<const uint8_t*>(&FileRecord);
    std::vector<bool> inField(kRecordSize, false);
    for (const Field& field : TextFields()) {
        const auto* read = reinterpret_cast<const WCHAR*>(&FileRecord) + field.offset / 2;
        const std::u16string text = FieldText(read, field.width, "a field after ReadConfig");
        const std::u16string stored(reinterpret_cast<const char16_t*>(&expected[field.offset]),
                                    field.width);
        const size_t terminator = stored.find(u'\0');
        if (terminator != std::u16string::npos) {
            if (std::memcmp(actual + field.offset, &expected[field.offset], 2 * field.width) != 0) {
                Fail("a terminated text field at offset %zu changed on reading", field.offset);
            }
        } else if (stored.compare(0, text.size(), text) != 0) {
            Fail("an unterminated text field at offset %zu became other text", field.offset);
        }
        for (int unit = 0; unit < 2 * field.width; ++unit) {
            inField[field.offset + unit] = true;
        }
    }
    for (size_t i = 0; i < kRecordSize; ++i) {
        if (!inField[i] && actual[i] != expected[i]) {
            Fail("record byte %zu is %u after reading, the file says %u", i, actual[i],
                 expected[i]);
        }
    }
}

bool SkillInRange() {
    return FileRecord.Skill >= 0 && FileRecord.Skill <= 2;
}

bool LayoutInRange() {
    return FileRecord.Layout == 0 || FileRecord.Layout == 1;
}

}  // namespace

// Every lookup of a best-times table passes here first (the link wraps the library's
// GetTableRecord): no caller may look one up with a skill outside the three levels.
extern "C" sHSTuple* __real_GetTableRecord(int skill, int layout);
extern "C" sHSTuple* __wrap_GetTableRecord(int skill, int layout) {
    if (skill < 0 || skill > 2) {
        Fail("a best-times table was looked up with skill %d", skill);
    }
    return __real_GetTableRecord(skill, layout);
}

namespace {

// ---- The board -----------------------------------------------------------------------------
// The values in force before the first deal of a fresh process: Large at Hard.
void ResetEngine() {
    GameBoard = sBoard{};
}

struct LayoutValues {
    int32_t cols, rows, originX, originY;
};

void CheckBoard(const char* when) {
    if (GameBoard.Cols < 3 || GameBoard.Cols > BOARD_STRIDE || GameBoard.Rows < 3 ||
        GameBoard.Rows > BOARD_STRIDE) {
        Fail("%s: a board of %d x %d cells", when, GameBoard.Cols, GameBoard.Rows);
    }
    int32_t occupied = 0;
    for (int32_t col = 0; col < GameBoard.Cols; ++col) {
        for (int32_t row = 0; row < GameBoard.Rows; ++row) {
            const sBoardCell& cell = GameBoard.At(col, row);
            uint32_t edges = 0;
            if (col > 0 && row > 0) {
                edges = (GameBoard.At(col, row - 1).Occupied ? EDGE_ABOVE : 0) |
                        (GameBoard.At(col - 1, row - 1).Occupied ? EDGE_ABOVE_LEFT : 0) |
                        (GameBoard.At(col - 1, row).Occupied ? EDGE_LEFT : 0);
            }
            if (cell.Edges != edges) {
                Fail("%s: cell (%d, %d) has edges %u, its neighbours say %u", when, col, row,
                     cell.Edges, edges);
            }
            const bool border =
                col == 0 || row == 0 || col == GameBoard.Cols - 1 || row == GameBoard.Rows - 1;
            if (border && cell.Occupied) {
                Fail("%s: border cell (%d, %d) holds a tile", when, col, row);
            }
            if (cell.Occupied ? cell.Face < 0 || cell.Face >= FACE_COUNT
                              : cell.Face != EMPTY_FACE) {
                Fail("%s: cell (%d, %d) has face %d", when, col, row, cell.Face);
            }
            occupied += cell.Occupied ? 1 : 0;
        }
    }
    for (int32_t col = 1; col < GameBoard.Cols - 1; ++col) {
        int32_t row = 1;
        while (row < GameBoard.Rows - 1 && !GameBoard.At(col, row).Occupied) {
            ++row;
        }
        for (; row < GameBoard.Rows - 1; ++row) {
            if (!GameBoard.At(col, row).Occupied) {
                Fail("%s: column %d has a gap at row %d", when, col, row);
            }
        }
    }
    if (occupied != GameBoard.TilesLeft) {
        Fail("%s: %d tiles on the board, GameBoard.TilesLeft says %d", when, occupied,
             GameBoard.TilesLeft);
    }
}

// After the first deal: the layout and skill tables, or the values before it where the record
// holds a value outside them.
void CheckDeal() {
    static const LayoutValues layouts[2] = {{11, 10, 50, 35}, {14, 14, 28, 1}};
    static const int32_t kinds[2][3] = {{12, 18, 36}, {18, 24, 36}};
    static const int32_t copies[2][3] = {{6, 4, 2}, {8, 6, 4}};
    const int layout = LayoutInRange() ? FileRecord.Layout : 1;
    const LayoutValues& want = layouts[layout];
    if (GameBoard.Cols != want.cols || GameBoard.Rows != want.rows ||
        GameBoard.OriginX != want.originX || GameBoard.OriginY != want.originY) {
        Fail("layout %d dealt a board of %d x %d at (%d, %d)", FileRecord.Layout, GameBoard.Cols,
             GameBoard.Rows, GameBoard.OriginX, GameBoard.OriginY);
    }
    const bool skillTaken = LayoutInRange() && SkillInRange();
    const int32_t wantKinds = skillTaken ? kinds[layout][FileRecord.Skill] : 36;
    const int32_t wantCopies = skillTaken ? copies[layout][FileRecord.Skill] : 4;
    if (GameBoard.FaceKinds != wantKinds || GameBoard.FaceCopies != wantCopies) {
        Fail("layout %d, skill %d dealt %d faces x %d", FileRecord.Layout, FileRecord.Skill,
             GameBoard.FaceKinds, GameBoard.FaceCopies);
    }
    if (GameBoard.TilesLeft != (GameBoard.Cols - 2) * (GameBoard.Rows - 2)) {
        Fail("a fresh deal has %d tiles", GameBoard.TilesLeft);
    }
    if (skillTaken) {
        int32_t count[FACE_COUNT] = {};
        for (int32_t col = 1; col < GameBoard.Cols - 1; ++col) {
            for (int32_t row = 1; row < GameBoard.Rows - 1; ++row) {
                if (GameBoard.At(col, row).Occupied) {
                    ++count[GameBoard.At(col, row).Face];
                }
            }
        }
        for (int32_t face = 0; face < FACE_COUNT; ++face) {
            if (count[face] != (face < GameBoard.FaceKinds ? GameBoard.FaceCopies : 0)) {
                Fail("face %d dealt %d times", face, count[face]);
            }
        }
    }
    CheckBoard("after the deal");
}

// The status boxes as the screen shows them.
void CheckStatusBoxes(int expectedTileImage) {
    char want[32];
    std::snprintf(want, sizeof(want), "%03d  ", GameBoard.TilesLeft);
    bool found = false;
    for (const ce::user::DumpEntry& entry : ce::user::DescribeScreen()) {
        if (entry.className != "ToolbarButton" || entry.id != 1099) {
            continue;
        }
        found = true;
        if (FuzzHost::Narrow(entry.text) != want) {
            Fail("the tiles box shows \"%s\" for %d tiles", FuzzHost::Narrow(entry.text).c_str(),
                 GameBoard.TilesLeft);
        }
        if (expectedTileImage >= 0 && entry.image != expectedTileImage) {
            Fail("the tiles box shows image %d for skill %d", entry.image.value_or(-1),
                 FileRecord.Skill);
        }
    }
    if (!found) {
        Fail("no tiles box on the menu bar");
    }
}

void TapCell(int32_t col, int32_t row) {
    const int x = GameBoard.OriginX + (col - 1) * 17 + 8;
    const int y = GameBoard.OriginY + (row - 1) * 22 + 11;
    SendMessageW(hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
}

void PlayMoves(const Choices& choices) {
    for (int move = 0; move < choices.Moves(); ++move) {
        int32_t tileCol = 0, tileRow = 0, partnerCol = 0, partnerRow = 0;
        if (!FindAnyMove(GameBoard, tileCol, tileRow, partnerCol, partnerRow)) {
            Fail("a board without a move reached the player");
        }
        const int32_t before = GameBoard.TilesLeft;
        TapCell(tileCol, tileRow);
        if (GameBoard.SelCol != tileCol || GameBoard.SelRow != tileRow) {
            Fail("a tap on (%d, %d) did not select it", tileCol, tileRow);
        }
        TapCell(partnerCol, partnerRow);
        CheckBoard("after a move");
        // A move that ends the game deals anew, in the tap.
        if (GameBoard.TilesLeft != before - 2 &&
            GameBoard.TilesLeft != (GameBoard.Cols - 2) * (GameBoard.Rows - 2)) {
            Fail("a move left %d of %d tiles", GameBoard.TilesLeft, before);
        }
        CheckStatusBoxes(SkillInRange() ? 2 + FileRecord.Skill : -1);
    }
    if (choices.Hint()) {
        SendMessageW(hWnd, WM_COMMAND, CMD_HINT, 0);
        CheckBoard("after a hint");
    }
    if (choices.Undo()) {
        SendMessageW(hWnd, WM_COMMAND, CMD_UNDO, 0);
        CheckBoard("after an undo");
    }
}

// ---- The end of a game ---------------------------------------------------------------------
// Only the current table may change, and only as a won or lost game changes it.
void CheckEndOfGame(const sHSTable& before, bool won, const std::u16string& typed) {
    CheckRecordTerminated();
    const size_t tablesStart = offsetof(sHSTable, TableRecords);
    const size_t tablesEnd = tablesStart + sizeof(FileRecord.TableRecords);
    const auto* old = reinterpret_cast<const uint8_t*>(&before);
    const auto* now = reinterpret_cast<const uint8_t*>(&FileRecord);
    if (std::memcmp(old, now, tablesStart) != 0 ||
        std::memcmp(old + tablesEnd, now + tablesEnd, kRecordSize - tablesEnd) != 0) {
        Fail("the end of a game changed the record outside the tables");
    }
    // Skill and Layout are taken as they were when the game ended.
    const int current = SkillInRange() ? 2 * before.Skill + (before.Layout == 0 ? 1 : 0) : -1;
    for (int index = 0; index < 6; ++index) {
        const sHSTuple& was = before.TableRecords[index];
        const sHSTuple& is = FileRecord.TableRecords[index];
        if (index != current) {
            if (std::memcmp(&was, &is, sizeof(was)) != 0) {
                Fail("the end of a game at skill %d, layout %d changed table %d", before.Skill,
                     before.Layout, index);
            }
            continue;
        }
        // A finished game counts one more, except in a counter already at its largest value.
        auto counted = [](int32_t count) { return count < INT32_MAX ? count + 1 : count; };
        if (is.GamesWon != (won ? counted(was.GamesWon) : was.GamesWon) ||
            is.GamesLost != (won ? was.GamesLost : counted(was.GamesLost))) {
            Fail("a %s game counted %d won, %d lost in a table of %d won, %d lost",
                 won ? "won" : "lost", is.GamesWon, is.GamesLost, was.GamesWon, was.GamesLost);
        }
        if (!won) {
            continue;
        }
        const int32_t place = BestTimePlace(was, TimerValue);
        for (int k = 0; k < 3; ++k) {
            const int from = k < place ? k : k == place ? -1 : k - 1;
            if (from < 0) {
                char digits[8];
                std::snprintf(digits, sizeof(digits), "%4d", TimerValue);
                std::u16string time(digits, digits + std::strlen(digits));
                if (FieldText(is.Time[k], kTimeUnits, "the new time") != time) {
                    Fail("the new best time was not stored as \"%s\"", digits);
                }
                const std::u16string name = FieldText(is.Name[k], kNameUnits, "the new name");
                if (name.size() > 13 || typed.compare(0, name.size(), name) != 0) {
                    Fail("the new best name is not a beginning of the typed one");
                }
            } else if (std::memcmp(is.Name[k], was.Name[from], sizeof(is.Name[k])) != 0 ||
                       std::memcmp(is.Time[k], was.Time[from], sizeof(is.Time[k])) != 0) {
                Fail("place %d of the best times is not the former place %d", k + 1, from + 1);
            }
        }
    }
}

void EndGames(const Choices& choices) {
    if (choices.Win()) {
        TimerValue = choices.FinishingTime();
        const int32_t finished = TimerValue;
        const sHSTable before = FileRecord;
        // Typed into the name dialog, which opens only for a best time.
        const std::u16string typed = choices.Name();
        Host.Type(typed);
        GameWon();
        Host.Clear();
        // The next deal resets the clock; the checks need the finishing time.
        TimerValue = finished;
        CheckEndOfGame(before, true, typed);
        CheckDeal();
    }
    if (choices.Lose()) {
        const sHSTable before = FileRecord;
        GameLost();
        CheckEndOfGame(before, false, u"");
        CheckDeal();
    }
}

// ---- The dialogs ---------------------------------------------------------------------------
std::u16string WindowText(HWND window) {
    WCHAR text[512];
    const int length = GetWindowTextW(window, text, 512);
    return std::u16string(text, text + std::max(length, 0));
}

std::u16string ControlId(int id) {
    const std::string digits = "#" + std::to_string(id);
    return std::u16string(digits.begin(), digits.end());
}

void CheckHighScorePage() {
    HWND dialog = GetActiveWindow();
    const int tab =
        static_cast<int>(SendMessageW(GetDlgItem(dialog, IDC_TABS), TCM_GETCURSEL, 0, 0));
    if (tab < 0 || tab > 2) {
        Fail("the High Scores dialog shows tab %d", tab);
    }
    for (int layout = 0; layout < 2; ++layout) {
        // The Hard page shows statistics instead of the Small table.
        if (tab == 2 && layout == 0) {
            continue;
        }
        const sHSTuple& table = FileRecord.TableRecords[2 * tab + (layout == 0 ? 1 : 0)];
        for (int place = 0; place < 3; ++place) {
            const int nameId = (layout == 0 ? IDC_SMALLNAME1 : IDC_LARGENAME1) + place;
            const int timeId = (layout == 0 ? IDC_SMALLTIME1 : IDC_LARGETIME1) + place;
            if (WindowText(GetDlgItem(dialog, nameId)) !=
                    FieldText(table.Name[place], kNameUnits, "a name") ||
                WindowText(GetDlgItem(dialog, timeId)) !=
                    FieldText(table.Time[place], kTimeUnits, "a time")) {
                Fail("tab %d shows other text than place %d of layout %d holds", tab, place + 1,
                     layout);
            }
        }
    }
}

void RunHighScores(const Choices& choices) {
    Host.Then(CheckHighScorePage);
    for (int step = 0; step < 3; ++step) {
        const int tab = choices.Tab(step);
        if (tab < 3) {
            Host.TapEntryLater("TabItem", tab);
            Host.Then(CheckHighScorePage);
        }
    }
    static const int checks[3] = {IDC_RESETLARGE, IDC_RESETLOWER, IDC_RESETALL};
    for (int bit = 0; bit < 3; ++bit) {
        if (choices.ResetChecks() & (1 << bit)) {
            Host.PressLater(ControlId(checks[bit]));
        }
    }
    const sHSTable before = FileRecord;
    RunMainDialog(dllInst, IDD_HIGHSCORES, HighScore);
    Host.Clear();
    // A reset only clears names, times and counters.
    const auto* old = reinterpret_cast<const uint8_t*>(&before);
    const auto* now = reinterpret_cast<const uint8_t*>(&FileRecord);
    const size_t tablesStart = offsetof(sHSTable, TableRecords);
    const size_t tablesEnd = tablesStart + sizeof(FileRecord.TableRecords);
    if (std::memcmp(old, now, tablesStart) != 0 ||
        std::memcmp(old + tablesEnd, now + tablesEnd, kRecordSize - tablesEnd) != 0) {
        Fail("the High Scores dialog changed the record outside the tables");
    }
    for (int index = 0; index < 6; ++index) {
        const sHSTuple& was = before.TableRecords[index];
        const sHSTuple& is = FileRecord.TableRecords[index];
        for (int place = 0; place < 3; ++place) {
            if ((is.Name[place][0] != 0 &&
                 std::memcmp(is.Name[place], was.Name[place], sizeof(is.Name[place])) != 0) ||
                (is.Time[place][0] != 0 &&
                 std::memcmp(is.Time[place], was.Time[place], sizeof(is.Time[place])) != 0)) {
                Fail("the High Scores dialog changed place %d of table %d", place + 1, index);
            }
        }
        if ((is.GamesWon != was.GamesWon || is.GamesLost != was.GamesLost) &&
            (is.GamesWon != 0 || is.GamesLost != 0)) {
            Fail("the High Scores dialog changed the counters of table %d", index);
        }
    }
}

bool IsChecked(HWND dialog, int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The radio buttons follow the record's values; one outside its range checks none of its row.
void CheckOptionsRadios(int skill, int layout, bool strict) {
    HWND dialog = GetActiveWindow();
    const int skillIds[3] = {IDC_EASY, IDC_NORMAL, IDC_HARD};
    const int layoutIds[2] = {IDC_SMALL, IDC_LARGE};
    int skillsChecked = 0;
    for (int s = 0; s < 3; ++s) {
        const bool checked = IsChecked(dialog, skillIds[s]);
        skillsChecked += checked ? 1 : 0;
        if (strict && checked != (s == skill)) {
            Fail("skill %d: the radio button of skill %d is %s", skill, s,
                 checked ? "checked" : "clear");
        }
    }
    int layoutsChecked = 0;
    for (int l = 0; l < 2; ++l) {
        const bool checked = IsChecked(dialog, layoutIds[l]);
        layoutsChecked += checked ? 1 : 0;
        if (strict && checked != (l == layout)) {
            Fail("layout %d: the radio button of layout %d is %s", layout, l,
                 checked ? "checked" : "clear");
        }
    }
    if (skillsChecked > 1 || layoutsChecked > 1) {
        Fail("%d skill and %d layout radio buttons checked", skillsChecked, layoutsChecked);
    }
}

void CheckAdvancedPaths() {
    HWND dialog = GetActiveWindow();
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        const std::u16string path =
            FieldText(FileRecord.Sounds[event].Path, kPathUnits, "a sound path");
        if (WindowText(GetDlgItem(dialog, IDC_SOUNDPATH + event)) != path) {
            Fail("the path box of sound %d does not show its path", event);
        }
    }
}

void RunOptions(const Choices& choices) {
    const int skill = FileRecord.Skill;
    const int layout = FileRecord.Layout;
    Host.Then([skill, layout] { CheckOptionsRadios(skill, layout, true); });
    static const int buttons[8] = {0,         IDC_EASY,  IDC_NORMAL, IDC_HARD,
                                   IDC_SMALL, IDC_LARGE, IDC_MUTE,   IDC_SOUNDCHECK};
    if (const int button = buttons[choices.OptionsButton()]) {
        Host.PressLater(ControlId(button));
        Host.Then([] { CheckOptionsRadios(-1, -1, false); });
    }
    if (choices.Advanced()) {
        Host.PressLater(ControlId(IDC_ADVANCED));
        Host.Then(CheckAdvancedPaths);
        if (choices.Browse()) {
            Host.PressLater(ControlId(IDC_SOUNDBROWSE + choices.BrowsedSound()));
        }
    }
    const sHSTable before = FileRecord;
    RunMainDialog(dllInst, IDD_OPTIONS, Configure);
    Host.Clear();
    CheckRecordTerminated();
    if (FileRecord.Skill != before.Skill && !SkillInRange()) {
        Fail("the options stored skill %d", FileRecord.Skill);
    }
    if (FileRecord.Layout != before.Layout && !LayoutInRange()) {
        Fail("the options stored layout %d", FileRecord.Layout);
    }
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        const std::u16string was = FieldText(before.Sounds[event].Path, kPathUnits, "a path");
        const std::u16string is = FieldText(FileRecord.Sounds[event].Path, kPathUnits, "a path");
        // The Advanced dialog keeps at most 126 characters, and its browser may pick another file.
        const bool browsed = choices.Advanced() && choices.Browse();
        if (!browsed && is != (choices.Advanced() ? was.substr(0, 126) : was)) {
            Fail("the path of sound %d changed in the dialogs", event);
        }
    }
}

// ---- One run -------------------------------------------------------------------------------
std::optional<std::vector<uint8_t>> ReadSettingsFile() {
    std::ifstream in(SettingsFile, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void CheckSettingsFile(const std::vector<uint8_t>& input) {
    std::optional<std::vector<uint8_t>> file = ReadSettingsFile();
    if (!file) {
        Fail("the settings file is gone");
    }
    if (*file == input) {
        return;
    }
    if (file->size() != kRecordSize) {
        Fail("the settings file holds %zu bytes", file->size());
    }
    sHSTable stored;
    std::memcpy(&stored, file->data(), kRecordSize);
    // The last store wrote a terminated record; every store writes the whole record.
    const sHSTable memory = FileRecord;
    FileRecord = stored;
    CheckRecordTerminated();
    FileRecord = memory;
}

std::vector<uint32_t> RandomValues() {
    std::vector<uint32_t> values;
    uint64_t state = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < 65536; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(static_cast<uint32_t>(state >> 33));
    }
    return values;
}

void RemoveRoot() {
    std::error_code ignored;
    fs::remove_all(DeviceRoot, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "fuzz-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a device root");
    }
    DeviceRoot = pattern;
    SettingsFile = DeviceRoot / "Windows" / "pellisan.cfg";
    std::atexit(RemoveRoot);
    ce::device::SetRoot(DeviceRoot);
    ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
    std::string whyNot;
    if (!ce::sound::InstallDefaultSounds(&whyNot)) {
        Fail("the default sounds: %s", whyNot.c_str());
    }
    // When reproducing a finding, FUZZ_TRACE names a file for the device's trace.
    if (const char* trace = std::getenv("FUZZ_TRACE")) {
        ce::device::OpenTrace(trace);
    }
    ce::host::SetBackend(&Host);
    lstrcpyW(ConfigFile, u"\\windows\\pellisan.cfg");
    dllInst = LoadLibraryW(u"quenzolar.dll");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    {
        std::ofstream out(SettingsFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::memset(&FileRecord, 0, sizeof(FileRecord));
    ResetEngine();
    ce::device::SetRandomReplay(RandomValues());
    Host.Reset(false);

    if (!StartInstance(ce::kernel::ProgramModule(), SW_SHOW)) {
        Fail("the main window was not created");
    }
    CheckRecordAsRead(input);
    const Choices choices(FileRecord);
    Host.Reset(choices.Agree());
    CheckDeal();
    UpdateStatusBoxes();
    CheckStatusBoxes(SkillInRange() ? 2 + FileRecord.Skill : -1);

    PlayMoves(choices);
    EndGames(choices);
    if (choices.HighScores()) {
        RunHighScores(choices);
    }
    if (choices.Options()) {
        RunOptions(choices);
    }
    CheckRecordTerminated();
    CheckBoard("at the end");

    DestroyWindow(hWnd);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    CheckSettingsFile(input);
    std::error_code ignored;
    fs::remove(SettingsFile, ignored);
    return 0;
}
