// Starting programs by device path or bare name, their exit codes, and the
// starts that are refused.
#include "osl/files/program_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"

namespace {

using namespace osl;

// Starts small shell scripts from a temporary device root and checks what the process calls report
// about them. A test writes a script, starts it, waits on the process handle for at most this many
// milliseconds, then reads the exit code or the file the script left. The last two tests cover
// refused calls and the errors they set.
constexpr DWORD kBound = 10000;

// Writes each argument on a line of args.txt beside the script.
const char kEchoArgs[] = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";
const char kExitWithFirst[] = "#!/bin/sh\nexit \"$1\"\n";
// Waits (at most about ten seconds) until a file named go appears beside it.
const char kWaitForGo[] =
    "#!/bin/sh\nd=$(dirname \"$0\"); n=0\n"
    "while [ ! -f \"$d/go\" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\nexit 3\n";

// Closes both handles when the test leaves its scope, including the early return of a failed
// ASSERT.
struct Started {
    PROCESS_INFORMATION info;
    ~Started() {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
};

TEST(Process, StartsAProgramWithItsArgumentsAndNoShell) {
    TempDeviceRoot root;
    root.write("bin/echo.sh", kEchoArgs, true);
    Started p;
    ASSERT_TRUE(CreateProcessW(nullptr, u"\\BIN\\echo.sh \"two words\" ;rm $HOME `x` *", nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, nullptr, &p.info))
        << GetLastError();
    EXPECT_NE(p.info.dwProcessId, 0u);
    ASSERT_EQ(WaitForSingleObject(p.info.hProcess, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(root.read("bin/args.txt"), "two words\n;rm\n$HOME\n`x`\n*\n");
}

TEST(Process, ReportsTheExitCodeOnceEnded) {
    TempDeviceRoot root;
    root.write("exit.sh", kExitWithFirst, true);
    for (int wanted : {0, 1, 42}) {
        Started p;
        const std::string digits = std::to_string(wanted);
        // Digits are ASCII, so widening them char by char gives valid UTF-16.
        const std::vector<std::u16string> arguments = {u"\\exit.sh", std::u16string(digits.begin(), digits.end())};
        ASSERT_TRUE(CreateProcessFromArgs(arguments, &p.info));
        ASSERT_EQ(WaitForSingleObject(p.info.hProcess, kBound), WAIT_OBJECT_0);
        // 1234 is none of the wanted codes, so a call that leaves it untouched fails the check.
        DWORD code = 1234;
        EXPECT_TRUE(GetExitCodeProcess(p.info.hProcess, &code));
        EXPECT_EQ(code, static_cast<DWORD>(wanted));
        // The second handle names the same process.
        EXPECT_EQ(WaitForSingleObject(p.info.hThread, 0), WAIT_OBJECT_0);
    }
}

TEST(Process, IsStillActiveWhileRunning) {
    TempDeviceRoot root;
    root.write("wait.sh", kWaitForGo, true);
    Started p;
    // A bare name is found in the device root.
    ASSERT_TRUE(CreateProcessW(nullptr, u"WAIT.SH", nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &p.info));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(p.info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // Until this file appears the script loops, for up to 200 sleeps of 0.05 s, which keeps it
    // running for the STILL_ACTIVE check above.
    root.write("go", "");
    ASSERT_EQ(WaitForSingleObject(p.info.hProcess, kBound), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(p.info.hProcess, &code));
    EXPECT_EQ(code, 3u);
}

TEST(Process, FailsAtOnceWhenTheProgramCannotRun) {
    TempDeviceRoot root;
    root.write("plain.txt", "not a program");
    root.write("sub/notexec.sh", kExitWithFirst, false);
    const struct {
        const char16_t* line;
        DWORD error;
    } cases[] = {
        {u"zz-no-such-program-zz.exe", ERROR_FILE_NOT_FOUND},
        {u"\\missing\\prog", ERROR_FILE_NOT_FOUND},
        {u"\\sub\\notexec.sh", ERROR_ACCESS_DENIED},
        {u"\\..\\..\\bin\\sh -c true", ERROR_ACCESS_DENIED},
        {u"", ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        PROCESS_INFORMATION info;
        // Cleared so that the error compared below can only come from this start.
        SetLastError(0);
        EXPECT_FALSE(CreateProcessW(nullptr, c.line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
        EXPECT_EQ(GetLastError(), c.error) << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
        // A refused start must hand back a null process handle, so the caller has nothing to
        // close.
        EXPECT_EQ(info.hProcess, nullptr);
    }
}

TEST(Process, RefusesWhatItDoesNotSupport) {
    TempDeviceRoot root;
    root.write("exit.sh", kExitWithFirst, true);
    PROCESS_INFORMATION info;
    // The explicit zero and the literal's own terminator make the two zeros that end an
    // environment block.
    char16_t environment[] = u"A=1\0";
    SetLastError(0);
    EXPECT_FALSE(
        CreateProcessW(nullptr, u"exit.sh 0", nullptr, nullptr, FALSE, 0, environment, nullptr, nullptr, &info));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    // Here the environment is null and only the current directory, the eighth argument, is given.
    EXPECT_FALSE(CreateProcessW(nullptr, u"exit.sh 0", nullptr, nullptr, FALSE, 0, nullptr, u"\\", nullptr, &info));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    DWORD code;
    EXPECT_FALSE(GetExitCodeProcess(INVALID_HANDLE_VALUE, &code));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
