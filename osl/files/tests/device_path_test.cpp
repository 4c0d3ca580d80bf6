// Device paths: mapping below the root whatever the separators, letter
// case, refusals of escapes, and the root setting.
#include "osl/files/device_path.h"

#include <gtest/gtest.h>

#include "osl/kernel/event_errors.h"
#include "temp_device_root.h"

namespace {

using namespace osl;

// Compares what ResolveDevicePath writes with root.host() of the expected name, so the checks hold
// wherever the temporary root lies. Refusals are read from the returned code, not from
// GetLastError. The last test changes the ZE_DEVICE_ROOT setting itself and looks at GetDeviceRoot
// directly.
TEST(DevicePath, MapsBelowTheRootWhateverTheSeparators) {
    TempDeviceRoot root;
    root.write("Temp/Sub/x.txt", "");
    // Only Temp/Sub/x.txt exists, so resolving needs no existing target: the missing Gone is
    // cancelled by the ".." after it, and in \temp\New\File.TXT only temp is respelled, to Temp.
    const struct {
        const char16_t* path;
        const char* host;
    } cases[] = {
        {u"\\Temp\\Sub\\x.txt", "Temp/Sub/x.txt"},
        {u"/Temp/Sub/x.txt", "Temp/Sub/x.txt"},
        {u"Temp/Sub\\x.txt", "Temp/Sub/x.txt"},
        {u"\\Temp\\\\.\\Sub\\", "Temp/Sub"},
        {u"\\Temp\\Gone\\..\\Sub\\x.txt", "Temp/Sub/x.txt"},
        // Letter case is found component by component ...
        {u"\\TEMP\\sub\\X.TXT", "Temp/Sub/x.txt"},
        // ... and what does not exist is kept as given.
        {u"\\temp\\New\\File.TXT", "Temp/New/File.TXT"},
        {u"\\Kor\\\uD55C\uAE00.txt", "Kor/\xED\x95\x9C\xEA\xB8\x80.txt"},
    };
    for (const auto& c : cases) {
        std::string host;
        ASSERT_EQ(ResolveDevicePath(c.path, host), ERROR_SUCCESS);
        EXPECT_EQ(host, root.host(c.host));
    }
    std::string host;
    EXPECT_EQ(ResolveDevicePath(u"\\", host), ERROR_SUCCESS);
    EXPECT_EQ(host, root.path());
}

TEST(DevicePath, ExactNameWinsOverOtherCases) {
    TempDeviceRoot root;
    root.write("a.txt", "small");
    root.write("A.txt", "capital");
    std::string host;
    ASSERT_EQ(ResolveDevicePath(u"\\A.txt", host), ERROR_SUCCESS);
    EXPECT_EQ(host, root.host("A.txt"));
    // a.TXT equals neither name exactly, so the match that ignores case decides: 'A' (0x41) sorts
    // before 'a' (0x61).
    ASSERT_EQ(ResolveDevicePath(u"\\a.TXT", host), ERROR_SUCCESS);
    EXPECT_EQ(host, root.host("A.txt"));  // first in name order
}

TEST(DevicePath, NeverLeavesTheRoot) {
    TempDeviceRoot root;
    // In \a\..\..\x the depth goes 1, 0, then above the root, which is refused although a name
    // follows. A lone surrogate such as 0xD800 has no UTF-8 form.
    const struct {
        const char16_t* path;
        DWORD error;
    } cases[] = {
        {u"\\..\\etc\\passwd", ERROR_ACCESS_DENIED},
        {u"..", ERROR_ACCESS_DENIED},
        {u"\\a\\..\\..\\x", ERROR_ACCESS_DENIED},
        {u"c:\\windows", ERROR_INVALID_NAME},
        {u"\\\\server\\share\\x", ERROR_INVALID_NAME},
        {u"//server/share", ERROR_INVALID_NAME},
        {u"\\bad\xD800name", ERROR_INVALID_NAME},
        {u"", ERROR_PATH_NOT_FOUND},
        {nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        std::string host = "untouched";
        EXPECT_EQ(ResolveDevicePath(c.path, host), c.error);
    }
    // An absolute host path is just a path below the root.
    std::string host;
    ASSERT_EQ(ResolveDevicePath(u"/etc/passwd", host), ERROR_SUCCESS);
    EXPECT_EQ(host, root.host("etc/passwd"));
}

TEST(DevicePath, RootComesFromTheSettingAndIsCreated) {
    TempDeviceRoot root;
    const std::string nested = root.host("deeper/root");
    ::setenv("ZE_DEVICE_ROOT", (nested + "/").c_str(), 1);
    // The call must come before the exists() check, because it creates the folder; the trailing
    // slash of the setting is dropped.
    EXPECT_EQ(GetDeviceRoot(), nested);
    EXPECT_TRUE(root.exists("deeper/root"));
    ::unsetenv("ZE_DEVICE_ROOT");
    // Without the setting the root is a relative path, so it depends on the working directory.
    EXPECT_EQ(GetDeviceRoot(), "device");
    ::rmdir("device");
}

}  // namespace
