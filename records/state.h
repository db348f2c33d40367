// The library's shared state, exported by name.
#pragma once
