// SPDX-License-Identifier: MIT
// Reads dialogs off a dump: an entry's text and flags, the open dialog, the input panel and
// the selected tab.
#pragma once

#include <string>
#include <vector>

namespace ce::test {

// The text of the entry with that class and id, unescaped; "?" if it is absent.
std::string EntryText(const std::vector<std::string>& dump, const std::string& className, int id);
// True when the entry's line carries the flag ("hidden", "checked", ...) after its rectangle.
bool HasFlag(const std::vector<std::string>& dump, const std::string& className, int id,
             const std::string& flag);
// The lines of the top-level entries of a class ("Dialog", "MessageBox", "InputPanel").
std::vector<std::string> TopLevel(const std::vector<std::string>& dump,
                                  const std::string& className);
// The line of the one top-level dialog that isn't hidden, "" when none is open.
std::string DialogLine(const std::vector<std::string>& dump);
// The label of the selected tab ("    Normal    "), "" when none is.
std::string SelectedTab(const std::vector<std::string>& dump);

struct EntryRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The rectangle of a dump line, all zero when it has none.
EntryRect RectOf(const std::string& line);

}  // namespace ce::test
