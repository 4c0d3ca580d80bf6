// The user's date pictures: chosen by the process code page, copied with
// their terminator, sized on request, and refused for other locales, items
// and short buffers.
#include "osl/nls/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Checks the date pictures that GetLocaleInfoW gives as ZE_ACP changes, and the requests it must
// answer with 0. Picture asks for the size, fetches the text into a buffer of just that size and
// drops the terminator, so the tests can compare plain text.
std::u16string Picture(osl::LCTYPE item) {
    const int needed = osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, item, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(needed), u'\0');
    EXPECT_EQ(osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, item, text.data(), needed), needed);
    if (!text.empty())
        text.pop_back();
    return text;
}

TEST(LocaleInfo, DatePicturesFollowTheProcessCodePage) {
    struct Case {
        const char* codePage;
        std::u16string shortDate;
        std::u16string longDate;
    };
    const Case cases[] = {
        {"1252", u"M/d/yyyy", u"dddd, MMMM dd, yyyy"},
        {"949", u"yyyy-MM-dd", u"yyyy'\xB144' M'\xC6D4' d'\xC77C'"},
        {"932", u"yyyy/MM/dd", u"yyyy'\x5E74'M'\x6708'd'\x65E5'"},
    };
    for (const Case& c : cases) {
        // The setting changes within one process, so the lookup has to follow it from call to call
        // and cannot keep its first answer.
        setenv("ZE_ACP", c.codePage, 1);
        EXPECT_EQ(Picture(osl::LOCALE_SSHORTDATE), c.shortDate) << c.codePage;
        EXPECT_EQ(Picture(osl::LOCALE_SLONGDATE), c.longDate) << c.codePage;
    }
    unsetenv("ZE_ACP");
}

TEST(LocaleInfo, RefusesOtherLocalesItemsAndShortBuffers) {
    unsetenv("ZE_ACP");
    char16_t small[4] = {u'x', u'x', u'x', u'x'};
    // With no setting the picture is M/d/yyyy, which needs nine units with its terminator, so four
    // are too few.
    EXPECT_EQ(osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, osl::LOCALE_SSHORTDATE, small, 4), 0);
    EXPECT_EQ(small[0], u'x') << "nothing written into a short buffer";
    EXPECT_EQ(osl::GetLocaleInfoW(0x0409, osl::LOCALE_SSHORTDATE, nullptr, 0), 0);
    EXPECT_EQ(osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, 0x21, nullptr, 0), 0);
    EXPECT_EQ(osl::GetLocaleInfoW(osl::LOCALE_USER_DEFAULT, osl::LOCALE_SSHORTDATE, nullptr, -1), 0);
}

}  // namespace
