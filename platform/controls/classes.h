// SPDX-License-Identifier: MIT
// The registration of the controls' window classes.
#pragma once

namespace ce::controls {

// Registers the classes of every control (Static, Button, Edit, SysTabControl32,
// SysTreeView32) once; later calls do nothing. The controls register them when the library
// is loaded, and InitCommonControls calls it again.
void RegisterControlClasses();

// The class registrations of the single controls, called by RegisterControlClasses.
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterTabClass();
void RegisterTreeViewClass();

}  // namespace ce::controls
