// The program's strings and accelerator table: the window title and class name, and Ctrl+Q.
#include "ce/windows.h"

namespace {

const ACCEL QuitAccelerator[] = {{FVIRTKEY | FCONTROL | FNOINVERT, 'Q', 1}};
const CeAcceleratorData Accelerators = {QuitAccelerator, 1};

const CeResource Resources[] = {
    {RT_STRING, 1, u"Pellisan Zidide"},
    {RT_STRING, 3, u"PELLISAN"},
    {RT_ACCELERATOR, 3, &Accelerators},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
const HINSTANCE Registered = CeRegisterModule(u"pellisan.exe", &Table, TRUE);

}  // namespace
