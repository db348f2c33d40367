// The program's strings and accelerator table: the window title and class name, and Ctrl+Q.
#include "app/resource_ids.h"
#include "ce/windows.h"

namespace {

const ACCEL QuitAccelerator[] = {{FVIRTKEY | FCONTROL | FNOINVERT, 'Q', CMD_QUIT}};
const CeAcceleratorData Accelerators = {QuitAccelerator, 1};

const CeResource Resources[] = {
    {RT_STRING, IDS_TITLE, u"Pellisan Zidide"},
    {RT_STRING, IDS_CLASS_NAME, u"PELLISAN"},
    {RT_ACCELERATOR, IDA_ACCELERATORS, &Accelerators},
};
const CeModuleResources Table = {Resources, sizeof(Resources) / sizeof(Resources[0])};
const HINSTANCE Registered = CeRegisterModule(u"pellisan.exe", &Table, TRUE);

}  // namespace
