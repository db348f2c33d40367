// SPDX-License-Identifier: MIT
// main() of the program: everything of the start-up is the device's host start-up.
#include "ce/startup.h"
#include "ce/windows.h"

int main(int argc, char** argv) {
    return CeRunHost(argc, argv, WinMain);
}
