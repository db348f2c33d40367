// Program entry.
#include "ce/windows.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }
