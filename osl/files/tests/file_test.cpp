// Files: creation dispositions, reading, writing and seeking, access and
// sharing per handle, times, moves and deletion.
#include "osl/files/file.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"

namespace {

using namespace osl;

// Exercises the file calls from both sides: handles are opened, read, written and moved through
// device paths, and the result is checked on the host through TempDeviceRoot. The open helper
// shares reading and writing unless told otherwise, so handles collide only where a test asks for
// it. readAll and writeText work at the handle's current position and advance it, so tests seek
// between them. An error code is read before the next file call, which may overwrite it.
constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
// Covers reading and writing only; FILE_SHARE_DELETE is not part of it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Two handles opened with the default share do not refuse each other, which
// AccessIsCheckedPerHandle relies on when it holds a reader and a writer of one file.
HANDLE open(const char16_t* path, DWORD access, DWORD creation, DWORD share = kShareAll) {
    return CreateFileW(path, access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Makes a single read of at most 64 bytes from the current position, so longer content would be
// cut off. The text is trimmed to the count read, which gives an empty string at the end of the
// file.
std::string readAll(HANDLE file) {
    std::string text(64, '\0');
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr));
    text.resize(got);
    return text;
}

// Writes at the current position, over what is there; the count check catches a write that stopped
// part-way.
void writeText(HANDLE file, const std::string& text) {
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &put, nullptr));
    EXPECT_EQ(put, text.size());
}

TEST(File, CreationDispositionsOnPresentAndMissingFiles) {
    // ERROR_ALREADY_EXISTS is not a failure here: CREATE_ALWAYS and OPEN_ALWAYS return a valid
    // handle with it to say that the file was there before. CREATE_NEW on a present file does
    // fail, with the different code ERROR_FILE_EXISTS.
    const struct {
        DWORD creation;
        bool present;
        DWORD error;        // left by CreateFileW
        const char* after;  // file content afterwards, null when no file
    } cases[] = {
        {CREATE_NEW, false, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
    };
    for (const auto& c : cases) {
        // A new root for each row keeps a file created by one row from being present in the next.
        TempDeviceRoot root;
        if (c.present)
            root.write("f.txt", "old");
        // A value no row expects, so the ERROR_SUCCESS rows prove that a successful open resets
        // the code and does not merely leave it alone.
        SetLastError(12345);
        HANDLE file = open(u"\\f.txt", kReadWrite, c.creation);
        const bool opens = c.error == ERROR_SUCCESS || c.error == ERROR_ALREADY_EXISTS;
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, opens) << c.creation << " " << c.present;
        // Has to be read before CloseHandle, which could change it.
        EXPECT_EQ(GetLastError(), c.error) << c.creation << " " << c.present;
        if (opens) {
            EXPECT_TRUE(CloseHandle(file));
        }
        // A null content means that the failed open must not have created the file.
        EXPECT_EQ(root.exists("f.txt"), c.after != nullptr);
        if (c.after != nullptr) {
            EXPECT_EQ(root.read("f.txt"), c.after);
        }
    }
}

TEST(File, ReadsWritesSeeksAndSizes) {
    TempDeviceRoot root;
    HANDLE file = open(u"\\data.bin", kReadWrite, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    writeText(file, "hello world");
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 11u);

    // The write left the position at 11, so reading without this seek would return nothing.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_EQ(readAll(file), "hello world");
    EXPECT_EQ(readAll(file), "");  // at the end: nothing, and no failure

    // Five back from the end of 11 bytes is 6, where "world" begins.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(readAll(file), "world");
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
    // Relative to the position 2 set just before, giving 3. Writing "LO" there replaces bytes 3
    // and 4, so "hello" becomes "helLO" and the size stays 11.
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), 3u);
    writeText(file, "LO");
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    EXPECT_EQ(readAll(file), "helLO world");

    SetLastError(0);
    // Without a high half the distance is a signed 32-bit number, so this asks for the byte before
    // the start.
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    LONG high = 1;  // 4 GiB + 1 past the start
    // The two halves form one distance, 1 * 2^32 + 1 = 4294967297. The low half of the new
    // position is returned and the high half comes back through the pointer, so both are 1.
    EXPECT_EQ(SetFilePointer(file, 1, &high, FILE_BEGIN), 1u);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(CloseHandle(file));
    // Seeking far past the end without writing must not lengthen the file.
    EXPECT_EQ(root.read("data.bin"), "helLO world");
}

TEST(File, AccessIsCheckedPerHandle) {
    TempDeviceRoot root;
    root.write("f.txt", "abc");
    HANDLE reader = open(u"\\f.txt", GENERIC_READ, OPEN_EXISTING);
    HANDLE writer = open(u"\\f.txt", GENERIC_WRITE, OPEN_EXISTING);
    char byte = 'x';
    // Starts at a value other than 0, so the check below shows that the refused write set the
    // count itself.
    DWORD count = 9;
    SetLastError(0);
    EXPECT_FALSE(WriteFile(reader, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // This handle may read, so the missing buffer is the only reason to refuse.
    EXPECT_FALSE(ReadFile(reader, nullptr, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(reader);
    CloseHandle(writer);

    // Handles of other kinds, closed handles.
    EXPECT_FALSE(ReadFile(reader, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A live handle of the wrong kind must give the same code as a closed one.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(GetFileSize(event, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(event);
}

TEST(File, SharingBetweenHandlesOfThisProcess) {
    TempDeviceRoot root;
    root.write("f.txt", "keep me");
    // A writer that shares reading only.
    HANDLE writer = open(u"\\f.txt", kReadWrite, OPEN_EXISTING, FILE_SHARE_READ);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    SetLastError(0);
    // The other letter case must still lead to the same file, or no conflict would be seen. The
    // open wants to write while the first handle shares reading only. The sharing check has to
    // come before CREATE_ALWAYS empties the file.
    EXPECT_EQ(open(u"\\F.TXT", kReadWrite, CREATE_ALWAYS, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(root.read("f.txt"), "keep me");  // the refused open truncated nothing

    // Reading while sharing read and write is allowed.
    HANDLE reader = open(u"\\f.txt", GENERIC_READ, OPEN_EXISTING, kShareAll);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(reader), "keep me");
    // A reader that does not share writing conflicts with the writer.
    EXPECT_EQ(open(u"\\f.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);

    CloseHandle(writer);
    // The same request that was refused now passes, because closing the writer ended its claim.
    // The reader still open shares both reading and writing, and this handle shares the reading
    // that the reader needs.
    HANDLE second = open(u"\\f.txt", kReadWrite, OPEN_EXISTING, FILE_SHARE_READ);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    CloseHandle(second);
    CloseHandle(reader);
}

TEST(File, OpeningRefusesDirectoriesMissingPathsAndEscapes) {
    TempDeviceRoot root;
    root.write("dir/x.txt", "");
    // \dir\x.txt\y fails as a missing path because x.txt is a file and cannot hold y.
    // CREATE_ALWAYS creates the file but not the folder nodir. The values 0 and 6 lie just outside
    // the dispositions, which run from CREATE_NEW (1) to TRUNCATE_EXISTING (5).
    const struct {
        const char16_t* path;
        DWORD creation;
        DWORD error;
    } cases[] = {
        {u"\\dir", OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {u"\\dir", OPEN_ALWAYS, ERROR_ACCESS_DENIED},
        {u"\\dir\\missing.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"\\nodir\\x.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {u"\\nodir\\x.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"\\dir\\x.txt\\y", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {u"\\..\\outside.txt", CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {u"\\dir\\x.txt", 0, ERROR_INVALID_PARAMETER},
        {u"\\dir\\x.txt", 6, ERROR_INVALID_PARAMETER},
        {u"", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(open(c.path, kReadWrite, c.creation), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(0);
    // The file exists, so the refusal comes from the access: truncating needs GENERIC_WRITE.
    EXPECT_EQ(open(u"\\dir\\x.txt", GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(File, TimesAreTheHostTimes) {
    TempDeviceRoot root;
    const std::time_t before = std::time(nullptr);
    HANDLE file = open(u"\\t.txt", kReadWrite, CREATE_ALWAYS);
    writeText(file, "x");
    FILETIME created, accessed, written;
    ASSERT_TRUE(GetFileTime(file, &created, &accessed, &written));
    // Times that are not wanted may be passed as null.
    EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);

    // A FILETIME counts 100 ns ticks since 1601, split into two 32-bit halves. Dividing by
    // 10000000 gives seconds, and 11644473600 is the number of seconds from 1601 to 1970. For
    // example, 12625646706 seconds since 1601 is Unix time 981173106.
    const auto unixSeconds = [](const FILETIME& t) {
        const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        return static_cast<std::time_t>(ticks / 10000000 - 11644473600ULL);
    };
    for (const FILETIME& t : {created, accessed, written}) {
        // The second of slack on either side allows for file times taken from a coarser clock than
        // std::time.
        EXPECT_GE(unixSeconds(t), before - 1);
        EXPECT_LE(unixSeconds(t), std::time(nullptr) + 1);
    }
}

TEST(FileTime, ConvertsToCalendarAndLocalTime) {
    // 2001-02-03 04:05:06.789 UTC.
    const FILETIME t = FileTimeFromUnix(981173106, 789000000);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&t, &st));
    EXPECT_EQ(st.wYear, 2001);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 3);
    // Days count from Sunday as 0, so 6 is Saturday.
    EXPECT_EQ(st.wDayOfWeek, 6);
    EXPECT_EQ(st.wHour, 4);
    EXPECT_EQ(st.wMinute, 5);
    EXPECT_EQ(st.wSecond, 6);
    // 789000000 ns are 7890000 ticks of 100 ns, which is 789 ms.
    EXPECT_EQ(st.wMilliseconds, 789);

    ::setenv("TZ", "UTC-9", 1);  // nine hours east
    ::tzset();
    FILETIME local;
    ASSERT_TRUE(FileTimeToLocalFileTime(&t, &local));
    ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
    // 4 hours UTC plus 9 is 13, still on the same day.
    EXPECT_EQ(st.wHour, 13);
    ::unsetenv("TZ");
    ::tzset();

    // The low half comes first, so this is 2^63 ticks, one more than a signed 64-bit count can
    // hold.
    const FILETIME beyond{0, 0x80000000};
    EXPECT_FALSE(FileTimeToSystemTime(&beyond, &st));
}

TEST(File, ReplacingMovePutsANewVersionInPlace) {
    TempDeviceRoot root;
    root.write("cache/page.xml", "old");
    root.write("cache/page.tmp", "new");
    root.write("cache/sub/x", "");
    EXPECT_FALSE(MoveFileExW(u"\\cache\\page.tmp", u"\\cache\\page.xml", 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The target is given in another letter case but must replace the existing page.xml, as the
    // read of that name confirms, and not appear as a second file beside it.
    EXPECT_TRUE(MoveFileExW(u"\\cache\\page.tmp", u"\\CACHE\\PAGE.XML", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(root.read("cache/page.xml"), "new");
    EXPECT_FALSE(root.exists("cache/page.tmp"));
    // Without anything to replace it is a plain move.
    EXPECT_TRUE(MoveFileExW(u"\\cache\\page.xml", u"\\cache\\moved.xml", MOVEFILE_REPLACE_EXISTING));

    // Each row has one cause: a folder is not replaced by a file, the source is missing, the
    // target leaves the root, or the flags value is not accepted. The target x.xml is free, so it
    // cannot be what fails the last row.
    const struct {
        const char16_t* from;
        const char16_t* to;
        DWORD flags;
        DWORD error;
    } failures[] = {
        {u"\\cache\\moved.xml", u"\\cache\\sub", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {u"\\cache\\gone.xml", u"\\cache\\x.xml", MOVEFILE_REPLACE_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"\\cache\\moved.xml", u"\\..\\x.xml", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {u"\\cache\\moved.xml", u"\\cache\\x.xml", 0x2, ERROR_INVALID_PARAMETER},
    };
    for (const auto& f : failures) {
        SetLastError(0);
        EXPECT_FALSE(MoveFileExW(f.from, f.to, f.flags));
        EXPECT_EQ(GetLastError(), f.error);
    }
    // moved.xml was the source in three of the refused moves, so it must have stayed in place with
    // its content.
    EXPECT_EQ(root.read("cache/moved.xml"), "new");
}

TEST(File, DeleteMoveAndAttributes) {
    TempDeviceRoot root;
    root.write("a.txt", "A");
    root.write("b.txt", "B");
    // Creates dir and keeps a file in it, so the folder is still not empty after moved.txt is
    // deleted.
    root.write("dir/keep", "");
    ::chmod(root.host("b.txt").c_str(), 0444);

    EXPECT_EQ(GetFileAttributesW(u"\\A.TXT"), FILE_ATTRIBUTE_NORMAL);
    // Mode 0444 has no write permission, which is reported as read-only alone, without
    // FILE_ATTRIBUTE_NORMAL.
    EXPECT_EQ(GetFileAttributesW(u"\\b.txt"), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetFileAttributesW(u"\\dir"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // Moving never replaces.
    EXPECT_FALSE(MoveFileW(u"\\a.txt", u"\\B.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileW(u"\\a.txt", u"\\dir\\moved.txt"));
    EXPECT_EQ(root.read("dir/moved.txt"), "A");
    // The move before already took a.txt away, so the source is missing.
    EXPECT_FALSE(MoveFileW(u"\\a.txt", u"\\c.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(MoveFileW(u"\\dir", u"\\dir2"));  // directories move too
    EXPECT_TRUE(root.exists("dir2/moved.txt"));
    EXPECT_FALSE(MoveFileW(u"\\dir2\\moved.txt", u"\\..\\escaped.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The root itself cannot be moved, even to a free name below it.
    EXPECT_FALSE(MoveFileW(u"\\", u"\\x"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    EXPECT_TRUE(DeleteFileW(u"\\DIR2\\MOVED.TXT"));
    EXPECT_FALSE(root.exists("dir2/moved.txt"));
    // The folder is still there and only the file is gone, hence ERROR_FILE_NOT_FOUND; below the
    // missing folder gone it is ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(DeleteFileW(u"\\dir2\\moved.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFileW(u"\\gone\\x"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // Folders are refused here and need RemoveDirectoryW.
    EXPECT_FALSE(DeleteFileW(u"\\dir2"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
