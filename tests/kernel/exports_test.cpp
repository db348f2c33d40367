// SPDX-License-Identifier: MIT
// The device's exported interface: libceplatform.so exports exactly the functions and data that
// its API headers mark with CE_API, with C linkage, and the program and the library link it
// instead of carrying a device of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/dynamic_symbols.h"

namespace {

using ce::test::DefinedDynamicSymbols;
using ce::test::DefinedSymbols;

const std::string kDeviceLibrary = std::string(CE_BINARY_DIR) + "/platform/libceplatform.so";
const std::string kLibrary = std::string(CE_BINARY_DIR) + "/quenzolar/libquenzolar.so";

// The names declared with CE_API in the API headers: the word before the first parenthesis of
// a function or the bracket of an array. Preprocessor lines (CE_API's own definition) are left
// out.
std::set<std::string> DeclaredApiNames() {
    std::string declarations;
    std::filesystem::path folder = std::filesystem::path(CE_SOURCE_DIR) / "platform/include/ce";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream header(entry.path());
        std::string line;
        while (std::getline(header, line)) {
            if (line.find_first_not_of(" \t") != std::string::npos &&
                line[line.find_first_not_of(" \t")] != '#') {
                declarations += line + "\n";
            }
        }
    }
    static const std::regex declaration(R"(\bCE_API\b[^;(\[]*\b([A-Za-z_]\w*)\s*[(\[])");
    std::set<std::string> names;
    for (std::sregex_iterator match(declarations.begin(), declarations.end(), declaration), end;
         match != end; ++match) {
        names.insert((*match)[1]);
    }
    return names;
}

std::string Listed(const std::set<std::string>& names) {
    std::ostringstream text;
    for (const std::string& name : names) {
        text << "\n  " << name;
    }
    return text.str();
}

std::set<std::string> Without(const std::set<std::string>& names,
                              const std::set<std::string>& taken) {
    std::set<std::string> rest;
    std::set_difference(names.begin(), names.end(), taken.begin(), taken.end(),
                        std::inserter(rest, rest.end()));
    return rest;
}

// The address sanitizer gives every exported data object a companion symbol of its own
// ("__odr_asan.CePalette16"), which belongs to the sanitizer build, not to the API.
std::set<std::string> WithoutSanitizerCompanions(std::set<std::string> names) {
    std::erase_if(names, [](const std::string& name) { return name.starts_with("__odr_asan"); });
    return names;
}

TEST(Exports, DeviceExportsExactlyItsApi) {
    const std::set<std::string> api = DeclaredApiNames();
    // The parse found the API: window calls (one declared after a record and its typedefs), a
    // data object and the host's start-up.
    for (const char* name : {"CreateWindowExW", "SetScrollInfo", "GetScrollInfo", "CePalette16",
                             "CeRunHost", "SHCreateMenuBar"}) {
        ASSERT_TRUE(api.count(name)) << name;
    }
    const std::set<std::string> exported =
        WithoutSanitizerCompanions(DefinedDynamicSymbols(kDeviceLibrary));
    ASSERT_FALSE(exported.empty()) << "nm cannot read " << kDeviceLibrary;
    EXPECT_TRUE(Without(exported, api).empty())
        << "exported but not in the API:" << Listed(Without(exported, api));
    EXPECT_TRUE(Without(api, exported).empty())
        << "in the API but not exported:" << Listed(Without(api, exported));
}

// The device is in libceplatform.so alone: a copy of it in the program or the library would be
// a second window manager and a second clock.
TEST(Exports, ProgramAndLibraryCarryNoDeviceOfTheirOwn) {
    const std::set<std::string> api = DeclaredApiNames();
    for (const std::string& binary : {std::string(PELLISAN_BINARY), kLibrary}) {
        const std::set<std::string> defined = DefinedSymbols(binary);
        ASSERT_FALSE(defined.empty()) << "nm cannot read " << binary;
        std::set<std::string> copied;
        std::set_intersection(defined.begin(), defined.end(), api.begin(), api.end(),
                              std::inserter(copied, copied.end()));
        EXPECT_TRUE(copied.empty()) << binary << " defines device functions:" << Listed(copied);
    }
}

}  // namespace
