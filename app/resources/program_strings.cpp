// SPDX-License-Identifier: MIT
// The program's strings and accelerator table: the window title and class name, and the
// keys of the commands: Ctrl+Q, and Ctrl+N, Ctrl+Z and Ctrl+H as the Game menu's New Game,
// Undo and Hint.
#include "app/resource_ids.h"
#include "ce/windows.h"

namespace {

const ACCEL CommandKeys[] = {
    {FVIRTKEY | FCONTROL | FNOINVERT, 'Q', CMD_QUIT},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'N', CMD_NEW_GAME},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'Z', CMD_UNDO},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'H', CMD_HINT},
};
const CeAcceleratorData Accelerators = {CommandKeys, sizeof(CommandKeys) / sizeof(CommandKeys[0])};

const CeResource Resources[] = {
    {RT_STRING, IDS_TITLE, u"Pellisan Zidide"},
    {RT_STRING, IDS_CLASS_NAME, u"PELLISAN"},
    {RT_ACCELERATOR, IDA_ACCELERATORS, &Accelerators},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
const HINSTANCE Registered = CeRegisterModule(u"pellisan.exe", &Table, TRUE);

}  // namespace
