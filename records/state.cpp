// The library's shared state.
#include "records/state.h"
