// SPDX-License-Identifier: MIT
// The whole device API, for code that uses several areas.
#pragma once

#include "ce/controls.h"
#include "ce/gdi.h"
#include "ce/kernel.h"
#include "ce/resources.h"
#include "ce/shell.h"
#include "ce/sound.h"
#include "ce/types.h"
#include "ce/user.h"

// The program's entry point, called by the device's start-up with an empty command line.
extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine,
                              int showCommand);
