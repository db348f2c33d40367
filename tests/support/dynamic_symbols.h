// SPDX-License-Identifier: MIT
// The names a binary defines, as nm lists them: those a shared library exports, and those in a
// binary's full symbol table.
#pragma once

#include <set>
#include <string>

namespace ce::test {

// Every defined dynamic symbol of the shared library at `path`; empty when nm cannot read it.
std::set<std::string> DefinedDynamicSymbols(const std::string& path);
// Every defined symbol of the binary's full symbol table (exported or not); empty when nm cannot
// read it or the binary is stripped.
std::set<std::string> DefinedSymbols(const std::string& path);

}  // namespace ce::test
