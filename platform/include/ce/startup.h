// SPDX-License-Identifier: MIT
// The host's start-up, the device's one entry beside the platform API: the program's main()
// hands it the command line and the program's WinMain.
#pragma once

#include "ce/types.h"

typedef int(WINAPI* CeProgramEntry)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine,
                                    int showCommand);

// Reads the host options in argv, brings the device up (root, time, trace, random source, its
// own files, the backend), calls programEntry with an empty command line, ends the run and
// returns the process's exit code.
CE_API int CeRunHost(int argc, char** argv, CeProgramEntry programEntry);
