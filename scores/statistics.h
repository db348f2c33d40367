// SPDX-License-Identifier: MIT
// The statistics of the High Scores dialog's Hard page: the share of won games of every shown
// table, laid out under the column headings of their skill levels.
#pragma once

#include "ce/windows.h"

// Fills and shows the Small and Large statistics rows of the dialog.
void FillStatistics(HWND dialog);
