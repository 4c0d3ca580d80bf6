// The option text of Dialog and Open: the flags each text gives, with
// malformed items skipped, and winlevel read for Open only.
#include <gtest/gtest.h>

#include "ze_popupoptions.h"

namespace {

// Feeds option texts to the reader and compares all five resulting flags; each row holds a text,
// whether winlevel is read, and the expected values in the order of the fields.
struct OptionCase {
    const char16_t* text;
    bool readWinLevel;
    int title, status, closeFlag, winLevel, border;
};

TEST(PopupOptions, TextsGiveTheirFlags) {
    // The empty text shows the defaults 1, 1, 1, 0, 1. A bare first value sets closeFlag, but a
    // later named item overrides it: "0" gives 0, "0,closeflag=1" gives 1.
    const OptionCase cases[] = {
        {u"", true, 1, 1, 1, 0, 1},
        {u"title=false,border=0", true, 0, 1, 1, 0, 0},
        {u"FALSE", true, 1, 1, 0, 0, 1},
        {u"0", false, 1, 1, 0, 0, 1},
        {u"0,closeflag=1", true, 1, 1, 1, 0, 1},
        {u"closeflag=FALSE,Status=0", true, 1, 0, 0, 0, 1},
        {u"winlevel=2", true, 1, 1, 1, 2, 1},
        {u"winlevel=2", false, 1, 1, 1, 0, 1},
        {u"TITLE = 0 ,border=\"0\"", true, 1, 1, 1, 0, 0},
        {u",,=,=0,title,title=0=1,bogus=0,\"title=0\"", true, 0, 1, 1, 0, 1},
        {u"border=yes,title=\\,0", true, 1, 1, 1, 0, 1},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const Ze_PopupOptions options = Ze_ReadPopupOptions(c.text, c.readWinLevel);
        EXPECT_EQ(options.title, c.title);
        EXPECT_EQ(options.status, c.status);
        EXPECT_EQ(options.closeFlag, c.closeFlag);
        EXPECT_EQ(options.winLevel, c.winLevel);
        EXPECT_EQ(options.border, c.border);
    }
}

}  // namespace
