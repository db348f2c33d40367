// main() of the program: brings the device up and calls the program's WinMain.
#include "ce/windows.h"

int main() { return WinMain(nullptr, nullptr, nullptr, 5); }
