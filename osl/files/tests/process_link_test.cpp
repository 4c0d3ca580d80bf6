// Programs named through symbolic links in the device root run only when
// the link stays inside the root.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "osl/files/program_start.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "osl/kernel/process.h"
#include "temp_device_root.h"

namespace {

using namespace osl;
namespace fs = std::filesystem;

// Checks that a symbolic link in a device root starts a program only when its target lies inside
// that root. The test puts the same script outside and inside, links to both, then expects the
// outward link to be refused and the inward one to run and return its argument as the exit code.
constexpr char kExitWithFirst[] = "#!/bin/sh\nexit \"$1\"\n";

TEST(ProcessLinks, ALinkOutOfTheRootDoesNotRun) {
    TempDeviceRoot root;
    char pattern[] = "/tmp/oslproc-out-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path outside = pattern;
    { std::ofstream(outside / "exit.sh") << kExitWithFirst; }
    chmod((outside / "exit.sh").c_str(), 0755);
    root.write("bin/exit.sh", kExitWithFirst, true);
    fs::create_symlink(outside / "exit.sh", root.host("out.sh"));
    fs::create_symlink("bin/exit.sh", root.host("in.sh"));

    const struct {
        const char16_t* line;
        // The link is refused under both spellings, but the bare name reports not found where the
        // leading backslash reports access denied.
        DWORD error;
    } refused[] = {{u"out.sh 0", ERROR_FILE_NOT_FOUND}, {u"\\out.sh 0", ERROR_ACCESS_DENIED}};
    for (const auto& c : refused) {
        PROCESS_INFORMATION info;
        SetLastError(0);
        EXPECT_FALSE(CreateProcessW(nullptr, c.line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
        EXPECT_EQ(GetLastError(), c.error);
    }

    PROCESS_INFORMATION info;
    // IN.SH matches in.sh despite the case, and the argument 4 comes back as exit code 4.
    ASSERT_TRUE(CreateProcessW(nullptr, u"IN.SH 4", nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
    ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 4u);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    fs::remove_all(outside);
}

}  // namespace
