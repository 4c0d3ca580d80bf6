// Whether the dial-up phone book has an entry, under the name plug-ins
// call: any letter case, every entry however many, none in an empty book.
#include <string>

#include "container_support.h"
#include "osl/dialup/dialup_script.h"

namespace {

void SetPhoneBook(const std::string& script) {
    std::vector<osl::ScriptedEntry> entries;
    (void)osl::ParseDialupScript(script.c_str(), entries);
    osl::SetDialupScript(entries);
}

TEST_F(Win32ContainerTest, IsRasEntryLooksThroughThePhoneBook) {
    std::string many;
    for (int i = 1; i <= 25; ++i)
        many += (i > 1 ? ";Line" : "Line") + std::to_string(i);
    struct Case {
        std::string phoneBook;
        const char16_t* name;
        int found;
    };
    for (const Case& c : {Case{"Office;Home=connect", u"home", 1}, Case{"Office;Home", u"Hotel", 0},
                          Case{"", u"Office", 0}, Case{many, u"LINE25", 1}, Case{"Office", u"", 0}}) {
        SetPhoneBook(c.phoneBook);
        EXPECT_EQ(container.IsRasEntry(c.name), c.found) << c.phoneBook << " / " << Utf8(c.name);
    }
    osl::SetDialupScript({});
}

}  // namespace
