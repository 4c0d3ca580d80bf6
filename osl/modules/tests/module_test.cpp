// Modules: loading, looking up and unloading the fixture library, names in
// any case, load counts and failure reasons.
#include "osl/modules/module.h"

#include <gtest/gtest.h>

#include <string>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"

namespace {

using namespace osl;
using AnswerFunction = int (*)(int);

// Loads a small fixture library by path, calls its exported function and frees it again, then
// provokes the failures and checks both the error code and the host's text. Paths are built as
// byte strings and widened one byte to one UTF-16 unit, which is right only for ASCII. Each
// successful load is paired with a FreeLibrary, since loads are counted per handle.
std::u16string widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

const std::string kDir = OSL_FIXTURE_DIR;

TEST(Module, LoadsLooksUpAndUnloads) {
    const std::u16string path = widen(kDir + "/OslFixtureMod.so");
    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr) << GetModuleErrorText();
    auto answer = reinterpret_cast<AnswerFunction>(GetProcAddressW(module, u"OslFixtureAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(41), 42);
    // Both look-ups must give the same address, as the wide one converts the name and calls the
    // narrow one.
    EXPECT_EQ(GetProcAddress(module, "OslFixtureAnswer"), reinterpret_cast<FARPROC>(answer));
    EXPECT_TRUE(FreeLibrary(module));

    // The handle is dead now.
    SetLastError(0);
    // The last load was dropped, so the handle is no longer in the table and is refused before it
    // reaches dlclose or dlsym.
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddressW(module, u"OslFixtureAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Module, FindsTheFileWithoutRegardToCaseAndWithBackslashes) {
    // On a case-sensitive file system the first two names do not exist as written and are found by
    // searching the directory; the last is taken directly. The backslash becomes a slash before
    // the search.
    for (const char* name : {"/oslfixturemod.so", "\\OSLFIXTUREMOD.SO", "/OslFixtureMod.so"}) {
        const std::u16string path = widen(kDir + name);
        HMODULE module = LoadLibraryW(path.c_str());
        ASSERT_NE(module, nullptr) << name << ": " << GetModuleErrorText();
        EXPECT_NE(GetProcAddress(module, "OslFixtureAnswer"), nullptr);
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST(Module, EachLoadNeedsItsOwnFree) {
    const std::u16string path = widen(kDir + "/OslFixtureMod.so");
    HMODULE first = LoadLibraryW(path.c_str());
    HMODULE second = LoadLibraryW(path.c_str());
    ASSERT_NE(first, nullptr);
    // The host's loader gives the same handle for a library that is already loaded, so the table
    // counts two loads under one key.
    EXPECT_EQ(first, second);
    // The count goes from 2 to 1, and the library stays usable through the equal handle.
    EXPECT_TRUE(FreeLibrary(first));
    auto answer = reinterpret_cast<AnswerFunction>(GetProcAddress(second, "OslFixtureAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(1), 2);
    EXPECT_TRUE(FreeLibrary(second));
    // A third free has no load to match, so it is refused.
    EXPECT_FALSE(FreeLibrary(second));
}

TEST(Module, FailuresCarryACodeAndTheHostsReason) {
    TempDeviceRoot scratch;
    scratch.write("fake.so", "not a library");
    // The first two files do not exist, which gives ERROR_MOD_NOT_FOUND. FAKE.so is matched to the
    // existing fake.so, whose text the loader rejects, which gives ERROR_BAD_EXE_FORMAT.
    const struct {
        std::string path;
        DWORD error;
    } cases[] = {
        {kDir + "/NoSuchModule.so", ERROR_MOD_NOT_FOUND},
        {"/nonexistent-dir-oslsys/x.so", ERROR_MOD_NOT_FOUND},
        {scratch.host("FAKE.so"), ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        const std::u16string path = widen(c.path);
        EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), c.error) << c.path;
        EXPECT_FALSE(GetModuleErrorText().empty());
    }
    SetLastError(0);
    // Null and empty paths are refused before any file is looked for.
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    const std::u16string path = widen(kDir + "/OslFixtureMod.so");
    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "NotExported"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // The host's message names the missing symbol, which shows that the text belongs to this
    // look-up and not to an earlier failure.
    EXPECT_NE(GetModuleErrorText().find("NotExported"), std::string::npos);
    // The handle is checked before the name, so it takes a loaded library to reach the null-name
    // error.
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    FreeLibrary(module);
}

}  // namespace
