// Quotes, XML and URL escapes, Base64 and the text classifiers.
#include <gtest/gtest.h>

#include <string>

#include "ze_codepage.h"
#include "ze_string.h"

namespace {

std::u16string Text(const Ze_WString& s) {
    return s.GetLength() == 0 ? u"" : std::u16string(s, s.GetLength());
}
std::string Text(const Ze_AString& s) {
    return s.GetLength() == 0 ? "" : std::string(s, s.GetLength());
}

bool SameBlock(const Ze_WString& a, const Ze_WString& b) {
    return static_cast<const char16_t*>(a) == static_cast<const char16_t*>(b);
}
bool SameBlock(const Ze_AString& a, const Ze_AString& b) {
    return static_cast<const char*>(a) == static_cast<const char*>(b);
}

class Escapes : public ::testing::Test {
protected:
    void SetUp() override { ZeSetLocaleCP(1252); }
};

TEST_F(Escapes, QuoteStr) {
    EXPECT_EQ(Text(Ze_AString("a\"b\\c").QuoteStr('"')), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(Text(Ze_AString("it'x").QuoteStr('\'')), "'it\\'x'");
    EXPECT_EQ(Text(Ze_AString("it'x").QuoteStr('x')), "\"it'x\"");  // any other q means the double quote
    EXPECT_EQ(Text(Ze_WString(u"a\"b\\c").QuoteStr(u'"')), u"\"a\\\"b\\\\c\"");
    EXPECT_EQ(Ze_AString().QuoteStr('"').GetLength(), 0);
}

TEST_F(Escapes, UnQuoteStr) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\"", ""},           {"\"ab\"", "ab"},     {"'ab'c", "ab'c"}, {"\"a\\\"b\"", "a\"b"},
        {"\"a\\\\\"", "a\\"}, {"\"ab\\\"", "ab\""},  // an escaped quote in the last place stays
        {"\"ab\\", "ab"},                            // a backslash at the very end has nothing to escape
        {"\"a\"b\"", "a\"b"},                        // a quote inside is an ordinary character
        {"'a", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(Ze_AString(c.text).UnQuoteStr()), c.expected) << c.text;
        const std::u16string wide(c.text, c.text + std::string(c.text).size());
        EXPECT_EQ(Text(Ze_WString(wide.c_str()).UnQuoteStr()),
                  std::u16string(c.expected, c.expected + std::string(c.expected).size()));
    }
    const Ze_AString plain("abc");
    EXPECT_TRUE(SameBlock(plain.UnQuoteStr(), plain));
}

TEST_F(Escapes, EncodeAndDecodeXml) {
    const Ze_AString source("a<b & c");
    const Ze_AString encoded = source.EncodeXml();
    EXPECT_EQ(Text(encoded), "a&lt;b&#32;&amp;&#32;c");
    EXPECT_EQ(Text(encoded.DecodeXml()), "a<b & c");
    EXPECT_EQ(Text(Ze_WString(u"\"'\t\n\r>").EncodeXml()), u"&quot;&apos;&#9;&#10;&#13;&gt;");

    const Ze_WString plain(u"nothing_to_do");
    EXPECT_TRUE(SameBlock(plain.EncodeXml(), plain));
    EXPECT_TRUE(SameBlock(plain.DecodeXml(), plain));
}

TEST_F(Escapes, DecodeXmlReferences) {
    const Ze_WString wide = Ze_WString(u"&#65;&#x42;&#x9f;&nbsp;&#x20AC;").DecodeXml();
    EXPECT_EQ(Text(wide), u"AB\u009F&nbsp;\u20AC");
    const Ze_AString narrow = Ze_AString("&#65;&#x42;&#xe9;&nbsp;&#x20AC;").DecodeXml();
    EXPECT_EQ(Text(narrow), "AB\xE9&nbsp;\x80");

    struct Case {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"a&#0;b", u"a"},         // a reference of value 0 ends the text
        {u"&LT;&lt", u"&LT;&lt"},  // upper case or no semicolon: not an entity
        {u"&#65", u"&#65"},        // no semicolon: copied
        {u"&#", u"&#"},
        {u"&", u"&"},
        {u"x&#x;y", u"x"},               // no hex digits: value 0
        {u"&# 66;&#-65471;", u"BA"},     // read as atoi reads it, modulo 65536
        {u"&#99999999999;", u"\uFFFF"},  // saturates like the C library
        {u"&#x1F600;", u"\uF600"},       // one unit, modulo 65536
        {u"&#65x;&amp;amp;", u"A&amp;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Ze_WString(c.text).DecodeXml()), c.expected);
}

TEST_F(Escapes, DecodersStayInsideTheGivenLength) {
    // The semicolon behind the length is not part of the text.
    const char16_t text[] = u"&#65;";
    Ze_WString w;
    w.DecodeXml(text, 4);
    EXPECT_EQ(Text(w), u"&#65");
    Ze_AString a;
    a.DecodeUrl("a%4", 2);
    EXPECT_EQ(Text(a), "a%");
    a.DecodeUrl("a%4", -1);
    EXPECT_EQ(Text(a), "a%4");
    a.DecodeUrl("%41%", -1);
    EXPECT_EQ(Text(a), "A%");
}

TEST_F(Escapes, DecodeSetters) {
    Ze_WString w(u"old");
    w.DecodeXml(nullptr, 5);
    EXPECT_EQ(w.GetLength(), 0);
    w = u"old";
    w.DecodeXml(u"x", 0);
    EXPECT_EQ(w.GetLength(), 0);

    const Ze_WString plain(u"no references");
    w.DecodeXml(plain);
    EXPECT_TRUE(SameBlock(w, plain));
    w.DecodeXml(u"a&amp;b", -1);
    EXPECT_EQ(Text(w), u"a&b");

    // The source may be the string itself, as a string or as its text.
    Ze_WString self(u"1&lt;2&#33;");
    self.DecodeXml(self);
    EXPECT_EQ(Text(self), u"1<2!");
    // A string held alone decodes in its own block; a shared one leaves the
    // other holder's text as it was.
    Ze_WString alone(u"&amp;&amp;x&#x41;&bogus;");
    const void* block = static_cast<const char16_t*>(alone);
    alone.DecodeXml(alone);
    EXPECT_EQ(Text(alone), u"&&xA&bogus;");
    EXPECT_EQ(static_cast<const char16_t*>(alone), block);
    Ze_WString shared(u"a&gt;b");
    const Ze_WString other = shared;
    shared.DecodeXml(shared);
    EXPECT_EQ(Text(shared), u"a>b");
    EXPECT_EQ(Text(other), u"a&gt;b");
    Ze_AString selfUrl("a%20b%21");
    selfUrl.DecodeUrl(selfUrl, selfUrl.GetLength());
    EXPECT_EQ(Text(selfUrl), "a b!");
    Ze_AString selfPlain("plain");
    selfPlain.DecodeXml(selfPlain, 3);
    EXPECT_EQ(Text(selfPlain), "pla");
}

TEST_F(Escapes, EncodeUrl) {
    EXPECT_EQ(Text(Ze_AString("a-b c/d").EncodeUrl()), "a%2Db%20c%2Fd");
    EXPECT_EQ(Text(Ze_AString("~?&=+%#\xE9").EncodeUrl()), "%7E%3F%26%3D%2B%25%23%E9");
    const Ze_AString plain("key:1;x$_.!*'()");
    EXPECT_TRUE(SameBlock(plain.EncodeUrl(), plain));

    const Ze_WString widePlain(u"key:1;x");
    EXPECT_TRUE(SameBlock(widePlain.EncodeUrl(), widePlain));
    EXPECT_EQ(Text(Ze_WString(u"caf\u00E9 \u20AC").EncodeUrl()), u"caf%E9%20%80");
}

TEST_F(Escapes, DecodeUrl) {
    EXPECT_EQ(Text(Ze_AString("a+b%20c%41").DecodeUrl()), "a+b cA");
    EXPECT_EQ(Text(Ze_AString("%4a%4A%zz").DecodeUrl()), "JJS");  // not validated: z is worth 35
    EXPECT_EQ(Text(Ze_AString("ab%00cd").DecodeUrl()), "ab");
    const Ze_AString plain("no escapes");
    EXPECT_TRUE(SameBlock(plain.DecodeUrl(), plain));

    EXPECT_EQ(Text(Ze_WString(u"caf%E9%20%80").DecodeUrl()), u"caf\u00E9 \u20AC");
    const Ze_WString widePlain(u"x+y");
    EXPECT_TRUE(SameBlock(widePlain.DecodeUrl(), widePlain));
    Ze_WString w;
    w.DecodeUrl(u"%41%42", 5);
    EXPECT_EQ(Text(w), u"A%4");
}

TEST_F(Escapes, Classifiers) {
    struct Case {
        const char* text;
        int number;
        int string;
        int name;
    } cases[] = {
        {"12.5", 1, 0, 0},   {"-3", 1, 0, 0},      {"1.2.3", 1, 0, 0},   {"+", 1, 0, 0},     {".", 1, 0, 0},
        {"1e5", 0, 0, 0},    {" 12", 0, 0, 0},     {"1\\2", 0, 0, 0},    {"", 0, 0, 0},      {"\"abc\"", 0, 1, 0},
        {"\"a\"b", 0, 0, 0}, {"\"a", 0, 1, 0},     {"'a\\'b'", 0, 1, 0}, {"_abc1", 0, 0, 1}, {"1abc", 0, 0, 0},
        {"a-b", 0, 0, 0},    {"caf\xE9", 0, 0, 1},
    };
    for (const auto& c : cases) {
        const Ze_AString a(c.text);
        EXPECT_EQ(a.IsNumber(), c.number) << c.text;
        EXPECT_EQ(a.IsString(), c.string) << c.text;
        EXPECT_EQ(a.IsName(), c.name) << c.text;
        const Ze_WString w(c.text, -1, 1252);
        EXPECT_EQ(w.IsNumber(), c.number) << c.text;
        EXPECT_EQ(w.IsString(), c.string) << c.text;
        EXPECT_EQ(w.IsName(), c.name) << c.text;
    }
    // Only the text before a 0 character is looked at.
    Ze_AString withZero("12x");
    withZero.SetAt(2, '\0');
    EXPECT_EQ(withZero.IsNumber(), 1);
    // The low byte decides for a wide character.
    EXPECT_EQ(Ze_WString(u"a\u4E00").IsName(), 0);
    EXPECT_EQ(Ze_WString(u"a\uAC80").IsName(), 1);
}

}  // namespace
