// SPDX-License-Identifier: MIT
// Shared pieces of the option dialog and sound scenarios.
#include "scenarios/options_fixture.h"

#include <cstring>
#include <sstream>

#include "kernel/modules.h"

namespace ce::test {

// Turns the text of a dump into records that tests can query, and converts settings, sounds and
// bitmaps into forms they can compare. ParseDump passes each line that is not blank to ParseLine,
// and FindLine, NavBarTitle and the tree functions then work on the resulting list in dump order.
// Settings travel as a whole record: StoreRecord writes one before a run, StoredRecord reads back
// what the run left, and SameRecord compares the two byte by byte. The comparison helpers return
// assertion results, so a failing test says where the difference lies.
bool DumpLine::Has(const std::string& flag) const {
    for (const std::string& own : flags) {
        if (own == flag) {
            return true;
        }
    }
    return false;
}

std::string DumpLine::CentreTap() const {
    // The halves are whole-number divisions: x 10 and width 25 give 22. The line end makes it a
    // complete script line.
    return "tap " + std::to_string(x + width / 2) + " " + std::to_string(y + height / 2) + "\n";
}

// Reads a quoted string at `at` (on its opening quote) and moves past its closing quote.
static std::string ReadQuoted(const std::string& line, size_t& at) {
    std::string text;
    // The index starts on the opening quote and steps over it first. A backslash takes the next
    // character as it stands, except that n stands for a line break, so an escaped quote does not
    // end the text.
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            text += line[at] == 'n' ? '\n' : line[at];
        } else {
            text += line[at];
        }
    }
    // If the closing quote is missing, this leaves the index one past the end of the line, which
    // the caller has to allow for.
    ++at;
    return text;
}

// Reads the fields in the order they are written: indent, class, optional id, optional quoted
// text, rectangle, then flags. For example, two spaces and then Button id=1039 "Tile Tap"
// 10,20,60,15 checked gives indent 1, id 1039, that text, the four numbers and one flag.
static DumpLine ParseLine(const std::string& line) {
    DumpLine entry;
    // The line must hold something other than spaces, which ParseDump makes sure of.
    size_t at = line.find_first_not_of(' ');
    entry.indent = static_cast<int>(at / 2);
    size_t space = line.find(' ', at);
    entry.className = line.substr(at, space - at);
    at = space + 1;
    // An entry without an id keeps 0, and that is the id to pass to FindLine for such entries.
    if (line.compare(at, 3, "id=") == 0) {
        size_t end = line.find(' ', at);
        entry.id = std::stoi(line.substr(at + 3, end - at - 3));
        at = end + 1;
    }
    if (at < line.size() && line[at] == '"') {
        entry.text = ReadQuoted(line, at);
    }
    // The start is held to the line's length because substr throws when it lies beyond the end, as
    // it can after an unclosed quote.
    std::istringstream rest(line.substr(std::min(at, line.size())));
    char comma = 0;
    // The rectangle has to come straight after the text. If a number cannot be read, the stream
    // stays failed and the loop below reads no flags.
    rest >> entry.x >> comma >> entry.y >> comma >> entry.width >> comma >> entry.height;
    for (std::string word; rest >> word;) {
        if (word.rfind("image=", 0) == 0) {
            entry.image = std::stoi(word.substr(6));
        } else if (word.rfind("tip=", 0) == 0) {
            // A tip may hold spaces: skip to its closing quote.
            while (word.size() < 6 || word.back() != '"') {
                // A tip that begins with a space is split right after its opening quote, leaving
                // the five characters tip=". The size test keeps that quote from being taken for
                // the closing one.
                std::string more;
                if (!(rest >> more)) {
                    break;
                }
                word += " " + more;
            }
        } else {
            entry.flags.push_back(word);
        }
    }
    return entry;
}

std::vector<DumpLine> ParseDump(const std::vector<std::string>& dump) {
    std::vector<DumpLine> lines;
    for (const std::string& line : dump) {
        // ParseLine works from the first character that is not a space, so blank lines are left
        // out here.
        if (line.find_first_not_of(' ') != std::string::npos) {
            lines.push_back(ParseLine(line));
        }
    }
    return lines;
}

std::optional<DumpLine> FindLine(const std::vector<DumpLine>& lines, const std::string& className,
                                 int id) {
    for (const DumpLine& line : lines) {
        if (line.className == className && line.id == id) {
            return line;
        }
    }
    return std::nullopt;
}

std::string NavBarTitle(const std::vector<DumpLine>& lines) {
    std::optional<DumpLine> bar = FindLine(lines, "NavBar", 0);
    // The question mark tells a missing bar apart from one with an empty title.
    return bar ? bar->text : "?";
}

std::vector<DumpLine> TreeItems(const std::vector<DumpLine>& lines) {
    std::vector<DumpLine> items;
    // Items count only while they directly follow the first tree. In the order tree, item, item,
    // button, item, the result is the first two, because the button ends the list.
    bool inside = false;
    for (const DumpLine& line : lines) {
        if (line.className == "SysTreeView32") {
            if (inside) {
                break;
            }
            inside = true;
        } else if (inside && line.className == "TreeItem") {
            items.push_back(line);
        } else if (inside) {
            break;
        }
    }
    return items;
}

DumpLine TreeItem(const std::vector<DumpLine>& lines, const std::string& name) {
    for (const DumpLine& item : TreeItems(lines)) {
        if (item.text == name) {
            return item;
        }
    }
    // This marks the test as failed but lets it go on, so callers get a line without flags or
    // text.
    ADD_FAILURE() << "no tree item " << name;
    return {};
}

std::vector<std::string> TreeNames(const std::vector<DumpLine>& lines, int depth) {
    std::vector<std::string> names;
    for (const DumpLine& item : TreeItems(lines)) {
        // For a tree item the id field of the dump holds its depth.
        if (item.id == depth) {
            names.push_back(item.text);
        }
    }
    return names;
}

sHSTable StoredRecord(const Scenario& scenario) {
    sHSTable record;
    // Zeroed first, so a file that is too short leaves zeros in the rest of the record.
    std::memset(&record, 0, sizeof(record));
    std::optional<std::vector<uint8_t>> bytes = scenario.DeviceFile("Windows/pellisan.cfg");
    EXPECT_TRUE(bytes) << "no settings file";
    if (bytes) {
        EXPECT_EQ(bytes->size(), sizeof(record));
        // The smaller of the two sizes is copied, so neither a short nor a long file leads outside
        // its buffer.
        std::memcpy(&record, bytes->data(), std::min(bytes->size(), sizeof(record)));
    }
    return record;
}

void StoreRecord(Scenario& scenario, const sHSTable& record) {
    scenario.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(record));
}

::testing::AssertionResult SameRecord(const sHSTable& actual, const sHSTable& expected) {
    std::vector<uint8_t> a = SettingsBytes(actual);
    std::vector<uint8_t> b = SettingsBytes(expected);
    std::ostringstream differences;
    int count = 0;
    for (size_t offset = 0; offset < a.size(); ++offset) {
        // The counter goes up only for bytes that differ, and goes on after the eighth. With 20
        // differences the message says 20 but lists the first 8 offsets.
        if (a[offset] != b[offset] && count++ < 8) {
            differences << " offset " << offset << ": " << int{a[offset]} << " instead of "
                        << int{b[offset]} << ";";
        }
    }
    if (count == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << count << " bytes differ:" << differences.str();
}

sHSTable WithCleanPaths(sHSTable record) {
    for (sSoundEntry& entry : record.Sounds) {
        // Starts afresh for each path and stays set from the first zero on, so that zero and
        // everything behind it is cleared. The record is a copy, and the caller's is not touched.
        bool ended = false;
        for (WCHAR& unit : entry.Path) {
            ended = ended || unit == 0;
            if (ended) {
                unit = 0;
            }
        }
    }
    return record;
}

std::string PathText(const WCHAR* path) {
    std::string text;
    // The limit of 128 units ends the loop even when the field has no terminator.
    for (int i = 0; i < 128 && path[i] != 0; ++i) {
        text += static_cast<char>(path[i]);
    }
    return text;
}

void SetPath(sHSTable& record, int event, const std::string& path) {
    WCHAR* field = record.Sounds[event].Path;
    // Clearing the whole field removes what a longer path left behind. As at most 127 characters
    // are copied, it also supplies the terminator.
    std::memset(field, 0, sizeof(record.Sounds[event].Path));
    for (size_t i = 0; i < path.size() && i < 127; ++i) {
        field[i] = static_cast<WCHAR>(path[i]);
    }
}

::testing::AssertionResult SameLines(const std::vector<std::string>& actual,
                                     const std::vector<std::string>& expected) {
    // Ends as the index of the first difference, or as the shorter length when one list merely
    // stops early. With 3 lines against 5 that begin alike it is 3, and the message shows
    // "(nothing)" for the shorter list.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    if (at == actual.size() && at == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    auto lineAt = [](const std::vector<std::string>& lines, size_t n) {
        return n < lines.size() ? lines[n] : std::string("(nothing)");
    };
    return ::testing::AssertionFailure()
           << actual.size() << " lines instead of " << expected.size() << "; line " << at
           << " is\n  " << lineAt(actual, at) << "\ninstead of\n  " << lineAt(expected, at);
}

std::string SoundLine(const std::string& path, const std::string& outcome) {
    std::string escaped;
    for (char c : path) {
        // Backslashes and quotes are doubled up with a backslash as in the trace, so
        // \Windows\a.wav is written \\Windows\\a.wav.
        if (c == '\\' || c == '"') {
            escaped += '\\';
        }
        escaped += c;
    }
    return "sound \"" + escaped + "\" " + outcome;
}

Image LibraryBitmap(int id) {
    Image image;
    HINSTANCE library = LoadLibraryW(u"quenzolar.dll");
    const auto* data =
        static_cast<const CeBitmapData*>(ce::kernel::FindResourceData(library, RT_BITMAP, id));
    if (data == nullptr) {
        return image;
    }
    image.width = data->width;
    image.height = data->height;
    for (int i = 0; i < data->width * data->height; ++i) {
        uint32_t pixel = 0;
        for (int p = 0; p < data->paletteSize; ++p) {
            const CePaletteEntry& entry = data->palette[p];
            // A pixel holds a key that is looked up in the palette, not an index into it. A key
            // with no entry stays 0, which is black.
            if (entry.key == data->pixels[i]) {
                // Packed as red, green, blue from the high byte down: 0x12, 0x34 and 0x56 give
                // 0x123456.
                pixel = (uint32_t{entry.red} << 16) | (uint32_t{entry.green} << 8) | entry.blue;
            }
        }
        image.pixels.push_back(pixel);
    }
    return image;
}

std::vector<uint8_t> TinyWav() {
    constexpr uint32_t rate = 8000;
    // A tenth of 8000 is 800 samples of one byte each, so the whole file is 44 + 800 = 844 bytes.
    constexpr uint32_t samples = rate / 10;
    std::vector<uint8_t> wav;
    auto text = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
    auto number = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // WAV numbers are stored low byte first: 836 in four bytes is 44 03 00 00 in
            // hexadecimal.
            wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    // This size leaves out the eight bytes of the tag and the size itself: 844 - 8 = 836.
    number(36 + samples, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(1, 2);  // mono
    number(rate, 4);
    number(rate, 4);  // bytes a second
    number(1, 2);     // block
    number(8, 2);     // bits a sample
    text("data");
    number(samples, 4);
    // Samples of 8 bits are unsigned, so silence is the middle value 0x80 and not 0.
    wav.insert(wav.end(), samples, 0x80);
    return wav;
}

std::string DefaultPath(int event) {
    // Taken from the program's own table, so expectations follow a change of the defaults.
    return PathText(DefaultSoundArray[event]);
}

}  // namespace ce::test
