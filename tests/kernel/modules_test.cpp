// SPDX-License-Identifier: MIT
// Modules and their resources: registration from several resource files, loading by file
// name, and the lookup of dialogs, raw data and strings by type and id.
#include "kernel/modules.h"

#include <gtest/gtest.h>

#include <string>

#include "ce/kernel.h"
#include "ce/resources.h"

namespace {

const CeDialogItem kItems[] = {{1, u"BUTTON", u"OK", 0, 0, 0, 10, 10, 40, 14}};
const CeDialogTemplate kDialog = {0, 0, 0, 0, 100, 80, u"Probe", u"System", 9, kItems, 1};
const unsigned char kBarBytes[] = {1, 2, 3, 4, 5};
const CeRawData kBar = {kBarBytes, sizeof kBarBytes};

const CeResource kDialogs[] = {{RT_DIALOG, 101, &kDialog}, {RT_RCDATA, 102, &kBar}};
// A string's record is its text itself. String 2 is empty on purpose, to set a string that exists
// but has no characters apart from a missing one.
const CeResource kStrings[] = {{RT_STRING, 1, u"Probe Title"}, {RT_STRING, 2, u""}};
// The count is written by hand and must follow the number of entries in the array.
const CeModuleResources kDialogTable = {kDialogs, 2};
const CeModuleResources kStringTable = {kStrings, 2};

// Two resource files of one library, each registering its own table under a different case.
const HINSTANCE kFirst = CeRegisterModule(u"probe.dll", &kDialogTable, FALSE);
// Initialisers at namespace scope run in the order they are written within a file, so kFirst
// registers before kSecond. The module file name expected below, in lower case, depends on this
// order.
const HINSTANCE kSecond = CeRegisterModule(u"PROBE.DLL", &kStringTable, FALSE);

TEST(ModulesTest, RegistrationsUnderOneNameMergeIntoOneModule) {
    // Stops here on null, since two failed registrations would also compare equal.
    ASSERT_NE(kFirst, nullptr);
    EXPECT_EQ(kFirst, kSecond);
    EXPECT_EQ(LoadLibraryW(u"Probe.dll"), kFirst);
    EXPECT_EQ(LoadLibraryW(u"probe.dll"), kFirst);
    EXPECT_EQ(GetModuleHandleW(u"PROBE.dll"), kFirst);
    EXPECT_EQ(std::u16string(ce::kernel::ModuleFileName(kFirst)), u"probe.dll");
    // The dialog comes from the first table and string 1 below from the second, yet both are found
    // through the one handle.
    EXPECT_NE(FindResourceW(kFirst, MAKEINTRESOURCEW(101), RT_DIALOG), nullptr);
    EXPECT_EQ(LoadStringW(kFirst, 1, nullptr, 0), 0);
    WCHAR title[32];
    EXPECT_EQ(LoadStringW(kFirst, 1, title, 32), 11);
    // Freeing succeeds but does not unload: the next load still finds the module under the same
    // handle.
    EXPECT_TRUE(FreeLibrary(kFirst));
    EXPECT_EQ(LoadLibraryW(u"probe.dll"), kFirst);
}

TEST(ModulesTest, UnknownModulesAreNotFound) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"nowhere.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetModuleHandleW(u"nowhere.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // The address of a real object that no registration returned, so it must be refused as a
    // module handle.
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HINSTANCE>(const_cast<CeDialogTemplate*>(&kDialog))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ce::kernel::ModuleFileName(nullptr), nullptr);
}

TEST(ModulesTest, DialogsAndRawDataLoadAsTheirRecords) {
    HRSRC dialog = FindResourceW(kFirst, MAKEINTRESOURCEW(101), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    const auto* loaded =
        static_cast<const CeDialogTemplate*>(LockResource(LoadResource(kFirst, dialog)));
    EXPECT_EQ(loaded, &kDialog);

    // "#102" is the text form of the number 102 and finds the same entry as MAKEINTRESOURCEW(102)
    // would.
    HRSRC bar = FindResourceW(kFirst, u"#102", RT_RCDATA);
    ASSERT_NE(bar, nullptr);
    // For raw data LockResource gives the bytes, not the CeRawData record around them;
    // FindResourceData below gives the record. For a dialog, LockResource gives the record itself.
    EXPECT_EQ(LockResource(LoadResource(kFirst, bar)), kBarBytes);
    EXPECT_EQ(SizeofResource(kFirst, bar), sizeof kBarBytes);
    EXPECT_EQ(ce::kernel::FindResourceData(kFirst, RT_RCDATA, 102), &kBar);
}

TEST(ModulesTest, MissingResourcesAreReportedAsSuch) {
    const struct {
        LPCWSTR name;
        LPCWSTR type;
    } kMissing[] = {
        {MAKEINTRESOURCEW(101), RT_RCDATA},  // right id, other type
        {MAKEINTRESOURCEW(999), RT_DIALOG},
        {u"#10x", RT_RCDATA},
        {u"named", RT_RCDATA},
    };
    for (const auto& test : kMissing) {
        // Reset in every round, or the error left by the case before would satisfy the check.
        SetLastError(0);
        EXPECT_EQ(FindResourceW(kFirst, test.name, test.type), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
    // A resource handle of another module is not one of this module's.
    const CeResource foreign = {RT_RCDATA, 102, &kBar};
    // Its type, id and data equal those of the real entry 102. Only its address differs, so
    // comparing contents would not be enough to refuse it.
    EXPECT_EQ(LoadResource(kFirst, reinterpret_cast<HRSRC>(const_cast<CeResource*>(&foreign))),
              nullptr);
    EXPECT_EQ(ce::kernel::FindResourceData(kFirst, RT_BITMAP, 101), nullptr);
}

TEST(ModulesTest, LoadStringCopiesWithinTheBuffer) {
    WCHAR buffer[8];
    // Eight units hold seven characters and the terminator, so the eleven characters of "Probe
    // Title" are cut to "Probe T", and the result counts only what was copied.
    EXPECT_EQ(LoadStringW(kFirst, 1, buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Probe T");
    EXPECT_EQ(LoadStringW(kFirst, 2, buffer, 8), 0);
    EXPECT_EQ(buffer[0], u'\0');
    // An empty string and a missing one both return 0; the last error tells that string 3 does not
    // exist.
    EXPECT_EQ(LoadStringW(kFirst, 3, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // A size of 0 hands out the string itself.
    const WCHAR* direct = nullptr;
    // With size 0 the buffer argument is taken as the address of a pointer, which receives the
    // text. The result is the full length, 11.
    EXPECT_EQ(LoadStringW(kFirst, 1, reinterpret_cast<LPWSTR>(&direct), 0), 11);
    EXPECT_EQ(std::u16string(direct), u"Probe Title");
}

}  // namespace
