// The error box's text: which string a code takes, the server's message
// put in place of the first "%s" only, the report's own text kept where
// the program has no text of its own, and trace mode keeping both.
#include <gtest/gtest.h>

#include "container_support.h"
#include "error_box_text.h"

namespace {

// A null argument leaves the message with its code alone, while an empty string still counts as an
// argument.
Ze_Message MessageOf(int code, const char16_t* argument) {
    Ze_Message message;
    if (argument != nullptr)
        message.Set(code, argument);
    else
        message.Set(code);
    return message;
}

TEST(ErrorBoxText, CodesTakeTheirStringsAndOthersTheCommonOne) {
    // The codes are unsigned because values such as 0x83b03028 do not fit a positive int; the cast
    // below gives the negative int the function takes. The last two rows, 0x83b01201 and 0, share
    // 146, the common string.
    const std::pair<unsigned, unsigned> cases[] = {
        {0x83b03028, 131}, {0x83b04013, 143}, {0x83b04014, 142}, {0x83b06000, 151},
        {0x83b00001, 150}, {0x83b01201, 146}, {0, 146},
    };
    for (const auto& [code, id] : cases)
        EXPECT_EQ(ze_win32::ErrorStringId(static_cast<int>(code)), id) << std::hex << code;
}

TEST(ErrorBoxText, OnlyTheFirstPlaceholderIsFilledAndNothingElseIsAFormat) {
    struct Case {
        const char16_t* text;
        const char16_t* argument;
        const char* filled;
    };
    // Row one shows that filled-in text is not scanned again: its own "%s" and "%d" stay. In row
    // two only the first "%s" becomes "down", and "%%" is not shortened to "%".
    const Case cases[] = {
        {u"%s", u"disk 100% full %d %s", "disk 100% full %d %s"},
        {u"Server: %s (%s) %d%%", u"down", "Server: down (%s) %d%%"},
        {u"no placeholder %d", u"x", "no placeholder %d"},
        {u"%", u"x", "%"},
        {u"end %s", u"", "end "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(ze_win32::FillFirstPlaceholder(c.text, c.argument)), c.filled) << Utf8(c.text);
}

TEST(ErrorBoxText, ChoosesBetweenTheReportAndTheFilledText) {
    const Ze_WString report(u"report");
    const ze_win32::StringLoader none;
    // Knows string 131 only and answers other ids with an empty text, which is how the last row
    // comes back to the report.
    const ze_win32::StringLoader module = [](unsigned id) {
        return id == 131 ? Ze_WString(u"No network: %s") : Ze_WString();
    };
    struct Case {
        int code;
        const char16_t* argument;
        bool trace;
        const ze_win32::StringLoader* loader;
        const char* shown;
    };
    // Without a loaded string, 0x83b06000 behaves as if its text were "%s": the argument is shown
    // alone, and with no argument the placeholder itself stays. 0x83b03028 maps to 131, so the
    // module's text gives "No network: host".
    const Case cases[] = {
        {static_cast<int>(0x83b06000), u"Account locked", false, &none, "Account locked"},
        {static_cast<int>(0x83b06000), u"Account locked", true, &none, "report\r\nAccount locked"},
        {static_cast<int>(0x83b06000), nullptr, false, &none, "%s"},
        {static_cast<int>(0x83b03028), u"host", false, &none, "report"},
        {static_cast<int>(0x83b03028), u"host", false, &module, "No network: host"},
        {static_cast<int>(0x83b04001), u"x", false, &module, "report"},
    };
    for (const Case& c : cases) {
        const Ze_Message first = MessageOf(c.code, c.argument);
        EXPECT_EQ(Utf8(ze_win32::ErrorBoxText(report, &first, c.trace, *c.loader)), c.shown) << std::hex << c.code;
    }
    // With no message there is nothing to add, so even trace mode shows the report alone.
    EXPECT_EQ(Utf8(ze_win32::ErrorBoxText(report, nullptr, true, none)), "report");
}

}  // namespace
