// The registry calls over a fresh device root: values kept in the file and
// read back, names that ignore case, the platform's buffer rules, damaged
// files, writes that fail without losing anything, batches written in one
// rewrite, handles that share one registry, and threads writing at once.
#include "osl/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "osl/registry/registry_batch.h"
#include "registry_store_internal.h"
#include "temp_device_root.h"

namespace {

using namespace osl;
using namespace std::string_literals;

constexpr const char16_t* kSettings = u"Software\\OrvaWare\\Aldervane3\\settings";

// A fresh device root, and the registry calls the tests repeat.
class Registry : public ::testing::Test {
protected:
    // A failure is recorded but does not stop the test, which then goes on with a null key.
    HKEY Create(HKEY parent, const char16_t* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
                  ERROR_SUCCESS);
        return key;
    }
    // The status is handed back unchecked because some tests expect a refusal. Several tests also
    // write through a handle opened here with KEY_READ and expect that to succeed.
    static LONG Open(const char16_t* path, HKEY& key) {
        return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    }
    static LONG SetText(HKEY key, const char16_t* name, const std::u16string& text) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    }
    static LONG SetNumber(HKEY key, const char16_t* name, DWORD number) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    static std::u16string Text(HKEY key, const char16_t* name) {
        char16_t buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            return u"<none>";
        return buffer;
    }
    // A failed read is recorded as a test failure, and the kind is checked too, so a text value
    // cannot pass for a number.
    static DWORD Number(HKEY key, const char16_t* name) {
        DWORD number = 0;
        DWORD size = sizeof number;
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        return number;
    }

    // The test framework builds a new fixture object for each test, so no test sees keys left by
    // another.
    TempDeviceRoot root_;
};

TEST_F(Registry, ValuesSurviveInTheFileAndReadBack) {
    DWORD disposition = 0;
    HKEY key = Create(HKEY_CURRENT_USER, kSettings, &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(SetText(key, u"CacheDir", u"\\Program Files\\Aldervane3\\cache"), ERROR_SUCCESS);
    EXPECT_EQ(SetNumber(key, u"Timeout", 30), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const std::string file = root_.read("registry.txt");
    // The value line must directly follow its key's line, and the backslashes of the path stand in
    // the file unescaped.
    EXPECT_NE(file.find("[Software\\OrvaWare\\Aldervane3\\settings]\n\"CacheDir\"=sz:\"\\Program Files"),
              std::string::npos)
        << file;

    // A change made to the file from outside shows at the next open.
    root_.write("registry.txt", file + "\"Retry\"=dword:00000002\n");
    // The added line names no key. It belongs to the settings key because that key's line is the
    // last one in the file.
    ASSERT_EQ(Open(kSettings, key), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, u"CacheDir"), u"\\Program Files\\Aldervane3\\cache");
    EXPECT_EQ(Number(key, u"Timeout"), 30u);
    EXPECT_EQ(Number(key, u"Retry"), 2u);
    RegCloseKey(key);

    // Creating a key that exists opens it, and only the disposition tells the two apart.
    key = Create(HKEY_CURRENT_USER, kSettings, &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

TEST_F(Registry, KeysAndValuesIgnoreCaseAndKeepTheirFirstCase) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Demo");
    EXPECT_EQ(SetText(key, u"StartXML", u"first"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, u"STARTxml", u"second"), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(Open(u"SOFTWARE\\demo", key), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, u"startxml"), u"second");
    char16_t name[32];
    DWORD length = 32;
    // length goes in as the room in characters and comes back as the name's length without its
    // terminator, here 8.
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, length), u"StartXML");
    // No second entry means that the second write replaced the first instead of adding a value
    // that differs only in case.
    EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);

    ASSERT_EQ(Open(u"Software", key), ERROR_SUCCESS);
    // The earlier call left 8 in length, so the full room has to be given again.
    length = 32;
    ASSERT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The key was created as "Demo" and later opened as "demo"; opening must not change the stored
    // case.
    EXPECT_EQ(std::u16string(name, length), u"Demo");
    RegCloseKey(key);
}

TEST_F(Registry, QueriesFollowThePlatformsBufferRules) {
    HKEY key = Create(HKEY_CURRENT_USER, u"k");
    ASSERT_EQ(SetText(key, u"s", u"abc"), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // A null buffer asks only for the kind and the size.
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 8u);  // three characters and the terminator

    // Four bytes of room against the eight needed. The call must report the needed size and leave
    // the buffer as it was, which the two marks make visible.
    char16_t small[2] = {u'x', u'x'};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(small[0], u'x');

    EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, since nothing says how much it can take.
    EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, reinterpret_cast<BYTE*>(small), nullptr),
              ERROR_INVALID_PARAMETER);

    // A text written without its terminator reads back with one.
    ASSERT_EQ(RegSetValueExW(key, u"bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"hi"), 4), ERROR_SUCCESS);
    // The 4 bytes written were just "h" and "i".
    EXPECT_EQ(Text(key, u"bare"), u"hi");

    const BYTE three[3] = {1, 2, 3};
    // A number must be exactly four bytes, a text must be whole two-byte characters, and a kind
    // other than text or number is not accepted.
    EXPECT_EQ(RegSetValueExW(key, u"n", 0, REG_DWORD, three, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"t", 0, REG_SZ, three, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"b", 0, 3, three, 3), ERROR_INVALID_PARAMETER);
    // Only "s" and "bare" are held, at 0 and 1, so none of the three refused writes left a value
    // behind. The index is past the end, and that is reported even though the buffers are null.
    EXPECT_EQ(RegEnumValueW(key, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    char16_t name[2];
    DWORD length = 2;  // "bare" needs five with its terminator
    EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(key);
}

TEST_F(Registry, MissingKeysDeletedKeysAndClosedHandlesAreRefused) {
    HKEY key = nullptr;
    EXPECT_EQ(Open(u"nowhere", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // An empty name between two backslashes makes the path itself invalid, which is a different
    // answer from a key that is not there.
    EXPECT_EQ(Open(u"a\\\\b", key), ERROR_INVALID_PARAMETER);

    HKEY parent = Create(HKEY_CURRENT_USER, u"parent");
    // One call creates both levels, and the handle is for the grandchild.
    HKEY child = Create(parent, u"child\\grandchild");
    // Deleting takes the whole subtree, and the name is matched ignoring case.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"PARENT"), ERROR_SUCCESS);
    // The handle to a key below the deleted one is still open, so the answer is ERROR_KEY_DELETED
    // and not ERROR_INVALID_HANDLE, and closing it further down still succeeds.
    EXPECT_EQ(SetNumber(child, u"n", 1), ERROR_KEY_DELETED);
    EXPECT_EQ(Open(u"parent", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"parent"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    // Once closed, a handle is refused for a second close and for writing alike.
    EXPECT_EQ(RegCloseKey(parent), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetNumber(parent, u"n", 1), ERROR_INVALID_HANDLE);

    key = Create(HKEY_CURRENT_USER, u"values");
    ASSERT_EQ(SetNumber(key, u"gone", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"GONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"gone"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // The deletion has to reach the file, not just the tree in memory.
    EXPECT_EQ(root_.read("registry.txt").find("gone"), std::string::npos);
}

TEST_F(Registry, ADamagedFileGivesWhatIsReadable) {
    // The string suffix keeps the null bytes in the text; a plain literal would be cut at the
    // first of them. The lone bracket is the damaged key line that the "also" value follows.
    root_.write("registry.txt",
                "[k]\n\"good\"=dword:7\n\x01\xff\xfe garbage\n\"bad\"=sz:\"%Z\"\n[\n\0\0\n\"also\"=sz:\"x\"\n"s);
    HKEY key = nullptr;
    ASSERT_EQ(Open(u"k", key), ERROR_SUCCESS);
    // The number has one digit here and is still read; the rewritten file below has it padded to
    // eight.
    EXPECT_EQ(Number(key, u"good"), 7u);
    EXPECT_EQ(Text(key, u"bad"), u"<none>");
    EXPECT_EQ(Text(key, u"also"), u"<none>");  // after a damaged key line
    // The next write keeps what was readable and drops the rest.
    EXPECT_EQ(SetNumber(key, u"more", 8), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(root_.read("registry.txt"),
              "; the current user's registry\n[]\n[k]\n\"good\"=dword:00000007\n\"more\"=dword:00000008\n");
}

TEST_F(Registry, AFileNotReadWholeIsKeptAsideBeforeTheFirstWrite) {
    // The lone 0xFF byte can never occur in UTF-8, so the "bad" line cannot be read while the
    // "good" one can.
    const std::string damaged = "[k]\n\"good\"=dword:7\n\"bad\"=sz:\"\xff\"\n";
    root_.write("registry.txt", damaged);
    HKEY key = nullptr;
    ASSERT_EQ(Open(u"k", key), ERROR_SUCCESS);
    EXPECT_FALSE(root_.exists("registry.txt.damaged"));  // reading alone moves nothing
    EXPECT_EQ(SetNumber(key, u"more", 8), ERROR_SUCCESS);
    // The copy holds the original bytes, including the line that could not be read.
    EXPECT_EQ(root_.read("registry.txt.damaged"), damaged);
    // The rewritten file reads whole, so later writes keep the copy as it is.
    EXPECT_EQ(SetNumber(key, u"more", 9), ERROR_SUCCESS);
    // A second copy made now would replace the damaged original with the rewritten file and lose
    // the unreadable line for good.
    EXPECT_EQ(root_.read("registry.txt.damaged"), damaged);
    EXPECT_EQ(Number(key, u"good"), 7u);
    RegCloseKey(key);
}

TEST_F(Registry, ACleanFileIsNeverKeptAside) {
    HKEY key = Create(HKEY_CURRENT_USER, u"k");
    EXPECT_EQ(SetNumber(key, u"a", 1), ERROR_SUCCESS);
    EXPECT_EQ(SetNumber(key, u"b", 2), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_FALSE(root_.exists("registry.txt.damaged"));
}

TEST_F(Registry, AFailedWriteLeavesTheFileAndTheValuesAsTheyWere) {
    HKEY key = Create(HKEY_CURRENT_USER, u"k");
    ASSERT_EQ(SetText(key, u"v", u"old"), ERROR_SUCCESS);
    const std::string before = root_.read("registry.txt");
    {
        // The file may grow by only 16 bytes, far less than either write below needs. The block
        // ends the limit before the later write that must succeed.
        const FileSizeLimit limit(before.size() + 16);
        // Any error will do; the test does not tie itself to one code.
        EXPECT_NE(SetText(key, u"v", std::u16string(4096, u'n')), ERROR_SUCCESS);
        HKEY sub = nullptr;
        EXPECT_NE(RegCreateKeyExW(key, std::u16string(200, u's').c_str(), 0, nullptr, 0, 0, nullptr, &sub, nullptr),
                  ERROR_SUCCESS);
        // A failed create must not hand out a key that was never stored.
        EXPECT_EQ(sub, nullptr);
    }
    EXPECT_EQ(root_.read("registry.txt"), before);
    // The value held in memory has to go back as well, or readers would see a text that the file
    // does not have.
    EXPECT_EQ(Text(key, u"v"), u"old");
    // A failed write must not keep later ones from working.
    EXPECT_EQ(SetText(key, u"v", u"new"), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, u"v"), u"new");
    RegCloseKey(key);
}

// A batch lands whole or not at all; keeping existing values writes only
// the missing ones, and nothing when none is missing.
TEST_F(Registry, ABatchIsWrittenWholeInOneRewriteOrNotAtAll) {
    // The two builders fill the field that fits the kind and leave the other empty or zero.
    const auto text = [](const char16_t* path, const char16_t* name, const char16_t* value) {
        return RegistryValueWrite{path, RegistryValue{name, REG_SZ, value, 0}};
    };
    const auto number = [](const char16_t* path, const char16_t* name, DWORD value) {
        return RegistryValueWrite{path, RegistryValue{name, REG_DWORD, u"", value}};
    };
    HKEY key = Create(HKEY_CURRENT_USER, kSettings);
    ASSERT_EQ(SetText(key, u"CacheDir", u"\\mine"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, u"Timeout", u"not a number"), ERROR_SUCCESS);
    // The four entries cover different cases: a value present under another case, one present with
    // another kind, one missing from an existing key, and one whose key does not exist yet.
    const std::vector<RegistryValueWrite> table = {text(kSettings, u"cachedir", u"\\default"),
                                                   number(kSettings, u"Timeout", 30), number(kSettings, u"Retry", 2),
                                                   text(u"Software\\OrvaWare\\Aldervane3\\Demo", u"StartXML", u"")};

    // Only "Retry" and "StartXML" are missing, so only these two are added.
    EXPECT_EQ(RegSetValues(table, ExistingRegistryValue::keep), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, u"CacheDir"), u"\\mine");
    EXPECT_EQ(Text(key, u"Timeout"), u"not a number");  // there, though of another kind
    EXPECT_EQ(Number(key, u"Retry"), 2u);
    HKEY demo = nullptr;
    // The batch created this key itself; it is opened here in another case than the table gives.
    ASSERT_EQ(Open(u"Software\\OrvaWare\\Aldervane3\\demo", demo), ERROR_SUCCESS);
    EXPECT_EQ(Text(demo, u"StartXML"), u"");
    RegCloseKey(demo);

    // Every rewrite renames a new file into place: the same file is still
    // there when none was made.
    const auto fileId = [this] {
        // The inode number tells one file from another even when their contents are equal. A
        // failed stat gives 0.
        struct stat st {};
        return ::stat(root_.host("registry.txt").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::string kept = root_.read("registry.txt");
    const ino_t before = fileId();
    // The first call added what was missing, so this one has nothing to write and must not rewrite
    // the file.
    EXPECT_EQ(RegSetValues(table, ExistingRegistryValue::keep), ERROR_SUCCESS);
    EXPECT_EQ(fileId(), before);
    EXPECT_EQ(root_.read("registry.txt"), kept);

    {
        // A batch the file cannot take whole leaves every value as it was.
        std::vector<RegistryValueWrite> larger = table;
        const std::u16string big(4096, u'n');
        // The oversized value comes last, after entries that would fit by themselves. That
        // "CacheDir" still reads as "\mine" below shows that those are undone too.
        larger.push_back(text(kSettings, u"Big", big.c_str()));
        const FileSizeLimit limit(kept.size() + 16);
        EXPECT_NE(RegSetValues(larger, ExistingRegistryValue::replace), ERROR_SUCCESS);
    }
    EXPECT_EQ(root_.read("registry.txt"), kept);
    EXPECT_EQ(Text(key, u"CacheDir"), u"\\mine");
    EXPECT_EQ(RegSetValues(table, ExistingRegistryValue::replace), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, u"CacheDir"), u"\\default");
    // Replacing changes the kind as well: this value was a text until now.
    EXPECT_EQ(Number(key, u"Timeout"), 30u);

    // A bad path and an unknown kind are refused with the same error as in the single calls.
    EXPECT_EQ(RegSetValues({text(u"a\\\\b", u"v", u"x")}, ExistingRegistryValue::keep), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValues({RegistryValueWrite{u"a", RegistryValue{u"v", 7, u"", 0}}}, ExistingRegistryValue::keep),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, TwoHandlesSeeEachOthersWrites) {
    HKEY writer = Create(HKEY_CURRENT_USER, kSettings);
    HKEY reader = nullptr;
    ASSERT_EQ(Open(u"software\\orvaware\\ALDERVANE3\\Settings", reader), ERROR_SUCCESS);
    // Opening the key again gives a handle of its own, so the reads below really go through a
    // second one.
    ASSERT_NE(reader, writer);
    // Nothing is closed or reopened in between: a write through one handle shows at once through
    // the other, in both directions.
    EXPECT_EQ(SetText(writer, u"RasEntryName", u"Office"), ERROR_SUCCESS);
    EXPECT_EQ(Text(reader, u"RasEntryName"), u"Office");
    EXPECT_EQ(SetNumber(reader, u"UseAutoDial", 0), ERROR_SUCCESS);
    EXPECT_EQ(Number(writer, u"UseAutoDial"), 0u);
    RegCloseKey(writer);
    RegCloseKey(reader);
}

TEST_F(Registry, ThreadsWritingAtOnceLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kValues = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run. The statuses
        // are not checked here; a lost write shows in the reads after the join.
        threads.emplace_back([t] {
            HKEY key = nullptr;
            // Each thread has its own key, "t0" to "t3", so the threads share only the registry
            // and its file. A rewrite made from a stale tree would lose another thread's values.
            const std::u16string path{u't', static_cast<char16_t>(u'0' + t)};
            RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr);
            for (int i = 0; i < kValues; ++i) {
                // The names run from "vA" to "vY", 25 in all, with the numbers 0 to 24.
                const std::u16string name{u'v', static_cast<char16_t>(u'A' + i)};
                SetNumber(key, name.c_str(), static_cast<DWORD>(i));
            }
            RegCloseKey(key);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    HKEY key = nullptr;
    for (int t = 0; t < kThreads; ++t) {
        const std::u16string path{u't', static_cast<char16_t>(u'0' + t)};
        ASSERT_EQ(Open(path.c_str(), key), ERROR_SUCCESS);
        // Index 25 must be past the end, and index 24 below must exist, so the key holds exactly
        // 25 values.
        EXPECT_EQ(RegEnumValueW(key, kValues, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  ERROR_NO_MORE_ITEMS);
        char16_t name[8];
        DWORD length = 8;
        EXPECT_EQ(RegEnumValueW(key, kValues - 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        // Values keep the order they were set in, so the last entry is "vY" and holds 24.
        EXPECT_EQ(Number(key, name), static_cast<DWORD>(kValues - 1));
        RegCloseKey(key);
    }
}

}  // namespace
