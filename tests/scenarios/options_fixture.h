// SPDX-License-Identifier: MIT
// Shared pieces of the option dialog and sound scenarios: dump entries read into fields, the
// tree's items, the stored settings record, and the trace lines of sounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenarios/game_fixture.h"

namespace ce::test {

// One line of a dump, with its text unescaped.
struct DumpLine {
    std::string className;
    int id = 0;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    int image = -1;
    std::vector<std::string> flags;
    int indent = 0;  // in levels

    bool Has(const std::string& flag) const;
    std::string CentreTap() const;  // "tap X Y" at the centre of the rectangle
};

std::vector<DumpLine> ParseDump(const std::vector<std::string>& dump);
// The first entry of the class with that id, in dump order (the active dialog comes first).
std::optional<DumpLine> FindLine(const std::vector<DumpLine>& lines, const std::string& className,
                                 int id);
// The title the navigation bar shows.
std::string NavBarTitle(const std::vector<DumpLine>& lines);
// The items of the first tree in the dump, in tree order.
std::vector<DumpLine> TreeItems(const std::vector<DumpLine>& lines);
// The tree item of that name; a failure and an empty line when there is none.
DumpLine TreeItem(const std::vector<DumpLine>& lines, const std::string& name);
// The names of the tree items of that depth, in tree order.
std::vector<std::string> TreeNames(const std::vector<DumpLine>& lines, int depth);

// The settings file as the run left it; an all-zero record (and a failure) when it is missing
// or not 2128 bytes long.
sHSTable StoredRecord(const Scenario& scenario);
void StoreRecord(Scenario& scenario, const sHSTable& record);
// Equal byte for byte; otherwise names the first few offsets that differ.
::testing::AssertionResult SameRecord(const sHSTable& actual, const sHSTable& expected);
// The record with every path's units behind its terminator zeroed: a stored path keeps what
// stood behind a longer earlier one, and nothing reads it.
sHSTable WithCleanPaths(sHSTable record);
// A path field as 8-bit text (the paths used here are plain ASCII).
std::string PathText(const WCHAR* path);
void SetPath(sHSTable& record, int event, const std::string& path);

// Equal line for line; otherwise shows where the two first part.
::testing::AssertionResult SameLines(const std::vector<std::string>& actual,
                                     const std::vector<std::string>& expected);
// The trace line of a PlaySoundW call: `sound "PATH" played` with PATH escaped.
std::string SoundLine(const std::string& path, const std::string& outcome = "played");
// A bitmap of the library's resources as it shows on screen; empty when there is none.
Image LibraryBitmap(int id);

// A WAV file the device can play: a tenth of a second of silence, 8-bit mono.
std::vector<uint8_t> TinyWav();
// The default path of an event, as 8-bit text.
std::string DefaultPath(int event);

}  // namespace ce::test
