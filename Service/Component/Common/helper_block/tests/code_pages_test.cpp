// Language ids of code pages, and font charsets of the process code page
// against the system's ANSI code page.
#include <gtest/gtest.h>

#include "osl/nls/nls.h"
#include "ze_codepage.h"
#include "ze_helper_block.h"

namespace {

TEST(LangIDFromCP, KnowsTheFourCjkPages) {
    const struct {
        unsigned int codePage;
        unsigned int langId;
    } cases[] = {{932, 0x411}, {936, 0x804}, {949, 0x412}, {950, 0x404}, {1252, 0x400}, {0, 0x400}, {65001, 0x400}};
    for (const auto& c : cases)
        EXPECT_EQ(ZeGetLangIDFromCP(c.codePage), c.langId) << c.codePage;
}

// Sets the process code page for one test and puts the old one back.
class FontCharset : public ::testing::Test {
protected:
    void SetUp() override { saved_ = ZeGetLocaleCP(); }
    void TearDown() override { ZeSetLocaleCP(saved_); }

private:
    unsigned int saved_ = 0;
};

TEST_F(FontCharset, IsDefaultForTheAnsiCodePage) {
    ZeSetLocaleCP(osl::GetACP());
    EXPECT_EQ(ZeGetFontCharset(), 1);
}

TEST_F(FontCharset, MapsOtherCodePages) {
    const struct {
        unsigned int codePage;
        int charset;
    } cases[] = {{932, 128},  {936, 134},  {949, 129},  {950, 136},  {1251, 204}, {1252, 0}, {1253, 161},
                 {1254, 162}, {1255, 177}, {1256, 178}, {1257, 186}, {1250, 1},   {65001, 1}};
    for (const auto& c : cases) {
        if (c.codePage == osl::GetACP())
            continue;
        ZeSetLocaleCP(c.codePage);
        EXPECT_EQ(ZeGetFontCharset(), c.charset) << c.codePage;
    }
}

}  // namespace
