// The typed value calls: a key that closes itself, text and number reads
// that refuse the other kind, the size limit of a text read, and writes
// that read back.
#include "osl/registry/registry_values.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_device_root.h"

namespace {

using namespace osl;

// Exercises the typed registry calls through a scoped key on one shared path. Three tests create
// the key, write values through its handle and check both the status and the output argument of
// the reads; the last opens the path without creating it first. Expected results therefore depend
// on what the same test has stored.
constexpr char16_t kPath[] = u"Software\\Test\\values";

class RegistryValues : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this member is constructed anew each time;
    // the missing-key test relies on finding no key left by the others.
    TempDeviceRoot root_;
};

TEST_F(RegistryValues, WrittenValuesReadBackOnlyAsTheirOwnKind) {
    {
        // The inner scope destroys this key before the path is reopened below, with different
        // letter case.
        const ScopedRegKey key(kPath, ScopedRegKey::Mode::create);
        ASSERT_NE(key.Get(), nullptr);
        EXPECT_EQ(SetTextValue(key.Get(), u"text", u"\\Program Files"), ERROR_SUCCESS);
        EXPECT_EQ(SetNumberValue(key.Get(), u"number", 30), ERROR_SUCCESS);
    }
    const ScopedRegKey key(u"software\\TEST\\Values", ScopedRegKey::Mode::open);
    ASSERT_NE(key.Get(), nullptr);
    std::u16string text = u"untouched";
    DWORD number = 77;
    EXPECT_EQ(QueryTextValue(key.Get(), u"TEXT", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"\\Program Files");
    EXPECT_EQ(QueryNumberValue(key.Get(), u"number", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 30u);

    // Reset to sentinels, so the four failing reads must leave their outputs unchanged.
    text = u"untouched";
    number = 77;
    EXPECT_EQ(QueryTextValue(key.Get(), u"number", text), static_cast<LONG>(ERROR_BAD_FORMAT));
    EXPECT_EQ(QueryNumberValue(key.Get(), u"text", number), static_cast<LONG>(ERROR_BAD_FORMAT));
    EXPECT_EQ(QueryTextValue(key.Get(), u"missing", text), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(QueryNumberValue(key.Get(), u"missing", number), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(text, u"untouched");
    EXPECT_EQ(number, 77u);
}

TEST_F(RegistryValues, TextReadsHonourTheByteLimitWithTheTerminator) {
    const ScopedRegKey key(kPath, ScopedRegKey::Mode::create);
    ASSERT_NE(key.Get(), nullptr);
    // 63 units and the terminator are 128 bytes; 62 and it are 126.
    ASSERT_EQ(SetTextValue(key.Get(), u"long", std::u16string(63, u'x')), ERROR_SUCCESS);
    ASSERT_EQ(SetTextValue(key.Get(), u"fits", std::u16string(62, u'x')), ERROR_SUCCESS);
    std::u16string text;
    // The terminator decides this case: without it, 63 units would be 126 bytes and pass the 127
    // limit.
    EXPECT_EQ(QueryTextValue(key.Get(), u"long", text, 127), static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(QueryTextValue(key.Get(), u"fits", text, 127), ERROR_SUCCESS);
    EXPECT_EQ(text.size(), 62u);
}

TEST_F(RegistryValues, TextStopsAtItsFirstNul) {
    const ScopedRegKey key(kPath, ScopedRegKey::Mode::create);
    // The explicit length 5 keeps the embedded NUL and "cd"; a plain literal would end at "ab"
    // before reaching the registry.
    ASSERT_EQ(SetTextValue(key.Get(), u"v", std::u16string(u"ab\0cd", 5)), ERROR_SUCCESS);
    std::u16string text;
    EXPECT_EQ(QueryTextValue(key.Get(), u"v", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"ab");
}

TEST_F(RegistryValues, OpeningAMissingKeyFailsAndCreatesNothing) {
    const ScopedRegKey key(kPath, ScopedRegKey::Mode::open);
    EXPECT_EQ(key.Get(), nullptr);
    EXPECT_EQ(key.Status(), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(root_.exists("registry.txt"));
}

}  // namespace
