// Directories: creating and removing them, and searches by pattern with
// their attributes, sizes and failures.
#include "osl/files/directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osl/files/file.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"

namespace {

using namespace osl;

// Runs searches against files laid out in a fresh TempDeviceRoot. A search goes from
// FindFirstFileW, which already delivers one entry, through FindNextFileW to FindClose; this
// helper walks that path and returns the names, or an empty list when nothing could be opened.
// Tests on attributes and failures call the functions directly, because the helper drops
// everything but the names.
std::vector<std::u16string> find(const char16_t* pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // The body runs before FindNextFileW, since data already holds the first entry.
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    // Read before FindClose, which could replace the code that tells a normal end from a failure.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
}

TEST(Directory, CreateAndRemove) {
    TempDeviceRoot root;
    EXPECT_TRUE(CreateDirectoryW(u"\\a", nullptr));
    EXPECT_TRUE(CreateDirectoryW(u"\\A\\b", nullptr));  // parent found in any case
    EXPECT_TRUE(root.exists("a/b"));

    // The rows run while \a still holds b, which is what makes removing \a fail as not empty. The
    // lambdas cut CreateDirectoryW down to one argument so that both functions fit the same
    // pointer type.
    const struct {
        BOOL (*call)(LPCWSTR);
        const char16_t* path;
        DWORD error;
    } failures[] = {
        {[](LPCWSTR p) { return CreateDirectoryW(p, nullptr); }, u"\\a", ERROR_ALREADY_EXISTS},
        {[](LPCWSTR p) { return CreateDirectoryW(p, nullptr); }, u"\\x\\y", ERROR_PATH_NOT_FOUND},
        {[](LPCWSTR p) { return CreateDirectoryW(p, nullptr); }, u"\\..\\up", ERROR_ACCESS_DENIED},
        {RemoveDirectoryW, u"\\a", ERROR_DIR_NOT_EMPTY},
        {RemoveDirectoryW, u"\\none", ERROR_FILE_NOT_FOUND},
        {RemoveDirectoryW, u"\\", ERROR_ACCESS_DENIED},
        {RemoveDirectoryW, u"\\a\\..\\..", ERROR_ACCESS_DENIED},
    };
    for (const auto& f : failures) {
        // Clears the code of the previous row, so a call that fails without setting one is
        // noticed.
        SetLastError(0);
        EXPECT_FALSE(f.call(f.path));
        EXPECT_EQ(GetLastError(), f.error);
    }
    root.write("file", "");
    EXPECT_FALSE(RemoveDirectoryW(u"\\file"));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);

    // The child has to go first, as \a can only be removed once it is empty.
    EXPECT_TRUE(RemoveDirectoryW(u"\\a\\B"));
    EXPECT_TRUE(RemoveDirectoryW(u"\\a"));
    EXPECT_FALSE(root.exists("a"));
}

TEST(Directory, FindsEntriesByPatternInNameOrder) {
    TempDeviceRoot root;
    // b.xml is written before a.XML, so the expected order cannot come from the order of creation.
    // The last name also creates the folder sub.
    for (const char* name : {"b.xml", "a.XML", "c.txt", "noext", "d.xmlx", "sub/inner.xml"})
        root.write(name, "");
    using Names = std::vector<std::u16string>;
    // A pattern must cover the whole name, so *.xml leaves out d.xmlx. Two forms are special: *.*
    // also matches names without a dot, such as noext, and *. matches only those. The folder dummy
    // does not exist, yet the ".." after it cancels it.
    const struct {
        const char16_t* pattern;
        Names names;
    } cases[] = {
        {u"\\*.xml", {u"a.XML", u"b.xml"}},
        {u"\\dummy\\..\\*.xml", {u"a.XML", u"b.xml"}},
        {u"/*.XmL", {u"a.XML", u"b.xml"}},
        {u"\\?.xml", {u"a.XML", u"b.xml"}},
        {u"\\*", {u"a.XML", u"b.xml", u"c.txt", u"d.xmlx", u"noext", u"sub"}},
        {u"\\*.*", {u"a.XML", u"b.xml", u"c.txt", u"d.xmlx", u"noext", u"sub"}},
        {u"\\*.", {u"noext", u"sub"}},
        {u"\\SUB/*.xml", {u"inner.xml"}},
        {u"\\C.TXT", {u"c.txt"}},  // no wildcard: the one entry, with its real name
        {u"\\sub", {u"sub"}},
        {u"\\*.none", {}},
    };
    for (const auto& c : cases) {
        // The message narrows the pattern unit by unit, which keeps it readable only because the
        // patterns are ASCII.
        EXPECT_EQ(find(c.pattern), c.names)
            << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
    }
}

TEST(Directory, FindReportsAttributesAndSizes) {
    TempDeviceRoot root;
    root.write("d/f.bin", std::string(300, 'x'));
    WIN32_FIND_DATAW data;
    // f.bin is expected as the very first entry, so no "." or ".." entry may come before it.
    HANDLE search = FindFirstFileW(u"\\d\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 300u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // A zero high half would mean a time within about 429 seconds of the start of 1601 (2^32 ticks
    // of 100 ns).
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    // A search handle is closed by FindClose only.
    EXPECT_FALSE(CloseHandle(search));
    // Succeeds only if the refused CloseHandle left the search open.
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // Without a wildcard the folder itself is the entry found, not its contents.
    search = FindFirstFileW(u"\\d", &data);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
}

TEST(Directory, FindFailures) {
    TempDeviceRoot root;
    root.write("d/f", "");
    const struct {
        const char16_t* pattern;
        DWORD error;
    } cases[] = {
        {u"\\d\\*.xml", ERROR_FILE_NOT_FOUND}, {u"\\d\\missing", ERROR_FILE_NOT_FOUND},
        {u"\\nodir\\*", ERROR_PATH_NOT_FOUND}, {u"\\nodir\\x", ERROR_PATH_NOT_FOUND},
        {u"\\d\\", ERROR_FILE_NOT_FOUND},      {u"\\..\\*", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        WIN32_FIND_DATAW data;
        SetLastError(0);
        EXPECT_EQ(FindFirstFileW(c.pattern, &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(nullptr, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
