// SPDX-License-Identifier: MIT
// The library's shared state: the exported objects of the interface header, and the state that
// the library's own dialogs hand to one another without exporting it.
#pragma once

#include "records/quenzolar.h"

// The sound file browser's caption, the name of the sound event being browsed for: filled by
// the Advanced Sound Options dialog just before it opens the browser, read by the browser.
extern WCHAR BrowseTitle[128];
