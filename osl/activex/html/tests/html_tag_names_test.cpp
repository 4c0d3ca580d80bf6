// The tag names the scan before the parser knows: a name is known whatever
// the case of its letters and only when all of it matches; names it does
// not know still compare by all of their letters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bounds/html_tag_names_internal.h"

namespace osl::html_detail::tag_names {
namespace {

TEST(HtmlTagNames, KnownOnlyWhenTheWholeNameMatches) {
    struct Case {
        // A std::string, not a literal pointer, because one row is built at run time: 14 letters
        // of "annotation-xml" plus 100 more, so 114 that match only at the start.
        std::string text;
        bool isTable;
        bool isAnnotation;
        bool known;
    } cases[] = {
        {"table", true, false, true},
        {"TaBLe", true, false, true},
        {"annotation-xml", false, true, true},
        {"ANNOTATION-XML", false, true, true},
        {"tabl", false, false, false},
        {"tables", false, false, false},
        {"annotation-xmlx", false, false, false},
        {"annotation-xml" + std::string(100, 'x'), false, false, false},
        {"", false, false, false},
        {"my-table", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Name name = Name::Of(c.text);
        EXPECT_EQ(name.Is("table"), c.isTable);
        EXPECT_EQ(name.Is("annotation-xml"), c.isAnnotation);
        // An id of 0 marks a name that is not known, which a prefix such as "tabl", a longer
        // "tables" and the empty name must all give.
        EXPECT_EQ(name.id != 0, c.known);
    }
}

TEST(HtmlTagNames, SetsFollowTheLists) {
    struct Case {
        const char* text;
        std::uint16_t in;
        // Sets that must not hold the name. A bit in neither mask goes unchecked, so a row lists
        // only the sets it cares about; 0xFFFF for "custom-element" rules out all sixteen.
        std::uint16_t notIn;
    } cases[] = {
        {"TD", kSpecialSet | kScopeSet | kSelectEndsSet, kTableScopeSet | kVoidSet},
        {"table", kSpecialSet | kScopeSet | kTableScopeSet | kClosesParagraphSet | kBreakoutSet, kFormattingSet},
        {"Br", kVoidSet | kSpecialSet | kBreakoutSet, kScopeSet},
        {"h3", kHeadingSet | kClosesParagraphSet | kSpecialSet, kScopedEndSet},
        {"b", kBreakoutSet | kFormattingSet, kSpecialSet},
        {"xmp", kRawTextSet | kSpecialSet | kClosesParagraphSet, kVoidSet},
        {"custom-element", 0, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Name name = Name::Of(c.text);
        // Walks the bits from 1 to 0x8000; the next shift gives 0x10000, which 16 bits cut to 0,
        // and that ends the loop. Asking for one bit at a time lets a failure name its set.
        for (std::uint16_t bit = 1; bit != 0; bit = static_cast<std::uint16_t>(bit << 1)) {
            if (c.in & bit) {
                EXPECT_TRUE(name.In(bit)) << "set " << bit;
            }
            if (c.notIn & bit) {
                EXPECT_FALSE(name.In(bit)) << "set " << bit;
            }
        }
    }
}

TEST(HtmlTagNames, UnknownNamesCompareByAllTheirLetters) {
    // Forty equal letters put the first difference at the 41st, so a comparison that stopped
    // earlier would take different names for the same. Against longName + "q" only the length
    // differs, 40 to 41.
    const std::string longName(40, 'q');
    struct Case {
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {"My-Elem", "my-elem", true},
        {"my-elem", "my-elen", false},
        {longName + "a", longName + "A", true},
        {longName + "a", longName + "b", false},
        {longName, longName + "q", false},
        {"div", "DIV", true},
        {"div", "my-div", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(Name::Of(c.a) == Name::Of(c.b), c.same);
    }
}

}  // namespace
}  // namespace osl::html_detail::tag_names
