// Variable lists: sorted lookup, setters, sharing, name=value text, and the
// binary and XML forms.
#include <gtest/gtest.h>

#include <string>

#include "ze_codepage.h"
#include "ze_variable.h"
#include "ze_xmldom.h"

namespace {

// Empty text takes its own branch and becomes an empty std::u16string, so s is converted only when
// it holds characters.
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

// Writes two lowercase digits per byte, high half first, so the byte 0x1f becomes "1f".
std::string Hex(const Ze_Buffer& b) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (long i = 0; i < b.GetLength(); ++i) {
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

// Inverse of Hex: each pair of digits becomes one byte, so "ff10" gives 0xff, 0x10. The i + 1
// bound drops an odd last digit, and std::stoi throws if a pair does not start with a hex digit.
Ze_Buffer Bytes(const std::string& hex) {
    Ze_Buffer out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const auto b = static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        out.Append(&b, 1);
    }
    return out;
}

TEST(VariableList, SortedListsKeepOneVariablePerId) {
    Ze_VariableList sorted;
    EXPECT_EQ(sorted.AddVariable(u"Name", Ze_Variant(1)), 0);
    // Ids match without regard to case, so this overwrites the value at index 0; the spelling
    // stored first, "Name", stays.
    EXPECT_EQ(sorted.AddVariable(u"NAME", Ze_Variant(2)), 0);
    // alpha sorts ahead of Name and pushes it from index 0 to 1, which is why the later Add of
    // "name" returns 1.
    sorted.AddVariable(u"alpha", Ze_Variant(3));
    ASSERT_EQ(sorted.Count(), 2);
    EXPECT_EQ(Wide(sorted.Id(0)), u"alpha");
    EXPECT_EQ(Wide(sorted.Id(1)), u"Name");
    EXPECT_EQ(sorted.Var(u"name").ToInteger(), 2);
    EXPECT_EQ(sorted.Add(Ze_Variable(u"name", Ze_Variant(5))), 1);
    EXPECT_EQ(sorted.Count(), 2);

    // With 0 the list is unsorted: Add appends even when the id is already there, and a lookup
    // finds the first match.
    Ze_VariableList unsorted(0);
    unsorted.Add(Ze_Variable(u"x", Ze_Variant(1)));
    unsorted.Add(Ze_Variable(u"X", Ze_Variant(2)));
    EXPECT_EQ(unsorted.Count(), 2);
    EXPECT_EQ(unsorted.FindId(u"x"), 0);
    EXPECT_EQ(unsorted.GetItem(u"x")->Var().ToInteger(), 1);
    EXPECT_EQ(unsorted.AddVariable(u"x", Ze_Variant(9)), 0);  // AddVariable updates the first
    EXPECT_EQ(unsorted.Count(), 2);
}

TEST(VariableList, RefusalsAndSetters) {
    Ze_VariableList list;
    EXPECT_EQ(list.Add(Ze_Variable()), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.AddLink(nullptr), -1);
    // The cast picks the overload that takes a raw character pointer; a bare nullptr would not say
    // which is meant.
    EXPECT_EQ(list.AddVariable(static_cast<const char16_t*>(nullptr), Ze_Variant(1)), -1);
    EXPECT_EQ(list.AddStr(Ze_WString(), u"v"), -1);
    // The third argument limits the characters taken: 3 of "value" leaves "val". A length of -1,
    // as in SetStr below, takes the whole text.
    EXPECT_EQ(list.AddStr(Ze_WString(u"a"), u"value", 3), 0);
    EXPECT_EQ(Wide(*list.Var(u"a").GetConstStr()), u"val");
    // A null variant pointer is no refusal, unlike a null or empty id: the entry is added at index
    // 1 with an empty value.
    EXPECT_EQ(list.AddVariable(Ze_WString(u"b"), static_cast<const Ze_Variant*>(nullptr)), 1);
    EXPECT_EQ(list.Var(u"b").vt, ZE_VT_EMPTY);
    // The list holds two entries, so index 2 is the first one out of range. Setters never extend
    // the list.
    EXPECT_EQ(list.SetVariant(2, Ze_Variant(1)), -1);
    EXPECT_EQ(list.SetVariant(-1, Ze_Variant(1)), -1);
    EXPECT_EQ(list.SetStr(1, u"text", -1), 1);
    EXPECT_EQ(Wide(*list.Var(1).GetConstStr()), u"text");
    EXPECT_EQ(list.Count(), 2);
    // Reads of an unknown id or index give an empty result instead of failing.
    EXPECT_EQ(list.Var(u"missing").vt, ZE_VT_EMPTY);
    EXPECT_TRUE(list.Id(7).IsEmpty());
}

TEST(VariableList, CopiesShareUntilWritten) {
    Ze_VariableList a;
    a.AddVariable(u"k", Ze_Variant(1));
    Ze_VariableList b(a);
    // b shares its entries with a until this write, which has to give b its own copy first or a
    // would read 2 as well.
    b.AddVariable(u"k", Ze_Variant(2));
    EXPECT_EQ(a.Var(u"k").ToInteger(), 1);
    EXPECT_EQ(b.Var(u"k").ToInteger(), 2);
    Ze_VariableList unsorted(0);
    unsorted = a;  // takes the other's mode
    // The list is sorted now, so K overwrites k and the count stays 1.
    unsorted.Add(Ze_Variable(u"K", Ze_Variant(3)));
    EXPECT_EQ(unsorted.Count(), 1);
    Ze_VariableList appended(0);
    // Unlike assignment, += leaves the target's mode alone. The list stays unsorted, so k from a
    // and k from b are both kept.
    appended += a;
    appended += &b;
    EXPECT_EQ(appended.Count(), 2);
}

// One input for SetStr with the single entry to check in the result: id is looked up, then vt and
// value are compared.
struct TextCase {
    const char16_t* text;
    const char16_t* id;
    unsigned short vt;
    const char16_t* value;  // ToString of the value
    // Entries left after parsing, which is also SetStr's return value; "x=abc x=def" gives 1
    // because the second x overwrites the first.
    int count;
};

TEST(VariableList, SetStrParsesNameValuePairs) {
    // Unquoted numbers are typed by their form: "1" is an integer, "1." a decimal. Quotes keep "1"
    // a string. Blanks around the equals sign are allowed, and a value without a name, as in "=1 y
    // =2", is dropped.
    const TextCase cases[] = {
        {u"a=1 b=2.5 c='x y'", u"a", ZE_VT_INTEGER, u"1", 3},
        {u"a=1 b=2.5 c='x y'", u"b", ZE_VT_DECIMAL, u"2.5", 3},
        {u"a=1 b=2.5 c='x y'", u"c", ZE_VT_STRING, u"x y", 3},
        {u"a = 10", u"a", ZE_VT_INTEGER, u"10", 1},
        {u"lone", u"lone", ZE_VT_STRING, u"", 1},
        {u"v=-5", u"v", ZE_VT_INTEGER, u"-5", 1},
        {u"a b=1", u"a", ZE_VT_STRING, u"", 1},
        {u"x=1.", u"x", ZE_VT_DECIMAL, u"1", 1},
        {u"x=\"1\"", u"x", ZE_VT_STRING, u"1", 1},
        {u"x=\"a\\\"b\"", u"x", ZE_VT_STRING, u"a\"b", 1},
        {u"x=abc x=def", u"x", ZE_VT_STRING, u"def", 1},
        {u"=1 y =2", u"y", ZE_VT_INTEGER, u"2", 1},
        {u"n=", u"n", ZE_VT_STRING, u"", 1},
    };
    for (const TextCase& c : cases) {
        Ze_VariableList list;
        // This entry must vanish: the expected counts hold only if SetStr replaces the old
        // contents.
        list.AddVariable(u"old", Ze_Variant(1));
        EXPECT_EQ(list.SetStr(c.text), c.count) << std::string(Ze_AString(c.text, -1, 65001));
        const Ze_Variable* v = list.GetItem(c.id);
        ASSERT_NE(v, nullptr) << std::string(Ze_AString(c.text, -1, 65001));
        EXPECT_EQ(v->Var().vt, c.vt) << std::string(Ze_AString(c.text, -1, 65001));
        EXPECT_EQ(Wide(v->Var().ToString()), c.value) << std::string(Ze_AString(c.text, -1, 65001));
    }
    Ze_VariableList list;
    list.AddVariable(u"old", Ze_Variant(1));
    // Null text is reported as -1, yet the list is still emptied.
    EXPECT_EQ(list.SetStr(nullptr), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(VariableList, BinaryForm) {
    Ze_VariableList list;
    list.AddVariable(u"a", Ze_Variant(1));
    Ze_Buffer out;
    out.Append(reinterpret_cast<const unsigned char*>("pre"), 3);
    // Save appends behind the bytes already present and returns the end position, 3 + 15 = 18.
    EXPECT_EQ(list.Save(out, 1252), 3 + 15);
    // After the prefix, numbers are big-endian: magic ff10, version 07d0, count 0001, id length
    // 0001, 61 for "a", type 0003, then the four-byte value. That is 2+2+2+2+1+2+4 = 15 bytes.
    EXPECT_EQ(Hex(out),
              "707265"
              "ff1007d00001000161000300000001");

    Ze_VariableList back(0);
    // Load starts at offset 3 and returns the offset just past the last byte read, not the number
    // of bytes used.
    EXPECT_EQ(back.Load(out, 3, 1252), 18);
    EXPECT_EQ(back.Var(u"a").ToInteger(), 1);
}

TEST(VariableList, BinaryRoundTripKeepsOrderAndTypes) {
    // Unsorted on both sides, because a sorted list would reorder the entries and merge the two z
    // ids.
    Ze_VariableList list(0);
    list.Add(Ze_Variable(u"z", Ze_Variant(u"\uAC00 text")));
    list.Add(Ze_Variable(u"\uAC01", Ze_Variant(2.5)));
    list.Add(Ze_Variable(u"e", Ze_Variant()));
    list.Add(Ze_Variable(u"z", Ze_Variant(-7)));
    Ze_Buffer out;
    // Code page 949 can encode the Hangul in the id and the text; 1252 could not.
    ASSERT_GT(list.Save(out, 949), 0);
    Ze_VariableList back(0);
    EXPECT_EQ(back.Load(out, 0, 949), out.GetLength());
    ASSERT_EQ(back.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Wide(back.Id(i)), Wide(list.Id(i)));
        EXPECT_EQ(back.Var(i).vt, list.Var(i).vt);
        EXPECT_EQ(Wide(back.Var(i).ToString()), Wide(list.Var(i).ToString()));
    }
    Ze_VariableList sorted;
    sorted.Load(out, 0, 949);
    EXPECT_EQ(sorted.Count(), 3);  // the repeated id overwrites
    EXPECT_EQ(sorted.Var(u"z").ToInteger(), -7);
}

TEST(VariableList, BinaryReaderRejectsDamagedForms) {
    const char* const damaged[] = {
        "ff00",                              // magic
        "ff1007d0",                          // no count
        "ff10ffff000100",                    // count, then half an id length
        "ff1007d000010005616263",            // id longer than the bytes left
        "ff1007d00002000161000300000001",    // second entry missing
        "ff1007d000010001610003000000",      // value cut short
        "ff1007d0000100016100080009616263",  // string count beyond the end
    };
    for (const char* hex : damaged) {
        Ze_VariableList list;
        // A failed load must leave the list empty, neither keeping this entry nor any read before
        // the damage.
        list.AddVariable(u"held", Ze_Variant(1));
        EXPECT_LT(list.Load(Bytes(hex), 0, 1252), 0) << hex;
        EXPECT_EQ(list.Count(), 0) << hex;
    }
    Ze_VariableList list;
    // An empty buffer at offset 0 counts as an empty list, whereas offset 15 of a 15-byte buffer
    // is an error below.
    EXPECT_EQ(list.Load(Ze_Buffer(), 0, 1252), 0);
    const Ze_Buffer good = Bytes("ff1012340001000161000300000001");  // any version
    EXPECT_EQ(list.Load(good, 0, 1252), 15);
    EXPECT_LT(list.Load(good, 15, 1252), 0);
    EXPECT_LT(list.Load(good, -1, 1252), 0);
    // An entry without id (an empty slot) is stepped over.
    EXPECT_EQ(list.Load(Bytes("ff1007d00002"
                              "00000000"
                              "000161000300000002"),
                        0, 1252),
              19);
    // The 19 bytes are 6 of header, 4 for the empty slot (zero id length and type) and 9 for a.
    // Only the entry with an id is stored.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Var(u"a").ToInteger(), 2);
}

TEST(VariableList, BinaryWriterRefusesCountsBeyondSixteenBits) {
    // Must be unsorted, or the repeated id would collapse to one entry. The <= in the loop adds
    // one entry more than the limit.
    Ze_VariableList list(0);
    for (int i = 0; i <= Ze_VariableList::kMaxBinaryEntries; ++i)
        list.Add(Ze_Variable(u"v", Ze_Variant(i)));
    Ze_Buffer out;
    // A byte already in the buffer shows that a refused Save leaves no partial output behind.
    out.Append(reinterpret_cast<const unsigned char*>("x"), 1);
    EXPECT_EQ(list.Save(out, 1252), -1);
    EXPECT_EQ(out.GetLength(), 1);

    Ze_VariableList longId;
    // 0x10000 characters is one more than a 16-bit length can hold.
    longId.AddVariable(Ze_WString(u'i', 0x10000), Ze_Variant(1));
    EXPECT_EQ(longId.Save(out, 1252), -1);
    EXPECT_EQ(out.GetLength(), 1);
}

TEST(VariableList, XmlElementForm) {
    Ze_VariableList list(0);
    list.Add(Ze_Variable(u"n", Ze_Variant(3)));
    list.Add(Ze_Variable(u"s", Ze_Variant(u"a < b")));
    list.Add(Ze_Variable(u"e", Ze_Variant()));
    Ze_DOMElement parent;
    parent.tag = u"old";
    // Returns the number of entries and clears the old tag, making parent a nameless holder: child
    // 0 is the declaration, child 1 the params element.
    EXPECT_EQ(list.SaveXml(parent, ZE_XML_WITH_DECLARATION), 3);
    EXPECT_TRUE(parent.tag.IsEmpty());
    Ze_WString markup;
    parent.children.Save(markup, ZE_XML_RAW, ZE_XML_COMPACT, 0);
    // The charset name depends on the machine's locale code page, so it is looked up at run time.
    // Raw mode leaves the "<" in "a < b" unescaped.
    EXPECT_EQ(Wide(markup),
              u"<?xml version=\"1.0\" encoding=\"" + Wide(Ze_WString(ze_findcharset(ZeGetLocaleCP()))) +
                  u"\"?><params><param id=\"n\" type=\"INTEGER\">3</param>"
                  u"<param id=\"s\" type=\"STRING\">a < b</param><param id=\"e\" type=\"null\"/></params>");

    Ze_DOMElement none;
    Ze_VariableList().SaveXml(none, ZE_XML_NO_DECLARATION);
    ASSERT_EQ(none.children.Count(), 1);
    EXPECT_EQ(none.children[0].type, ZE_DOM_EMPTY_ELEMENT);

    Ze_VariableList back;
    back.AddVariable(u"kept", Ze_Variant(1));
    // With 0 the three loaded entries join "kept", giving 4; with 1, below, the list is cleared
    // first, giving 3.
    EXPECT_EQ(back.LoadXml(parent.children[1], 0), 4);
    EXPECT_EQ(back.Var(u"n").vt, ZE_VT_INTEGER);
    EXPECT_EQ(Wide(*back.Var(u"s").GetConstStr()), u"a < b");
    EXPECT_EQ(back.LoadXml(parent.children[1], 1), 3);
}

TEST(VariableList, LoadXmlReadsTypesFromParsedText) {
    Ze_XmlDOM dom;
    ASSERT_EQ(dom.Load(u"<params><param id='d' type='DECIMAL'>2.5</param><param id='c' type='CURRENCY'>1.5</param>"
                       u"<PARAM id='x' type='INTEGER'><![CDATA[42]]></PARAM><param type='INTEGER'>1</param>"
                       u"<other id='o'/><param id='t'><b/></param></params>",
                       -1),
              1);
    Ze_VariableList list;
    // Of six children, the param without an id and the other element are skipped. Tag case is
    // ignored, so PARAM counts.
    EXPECT_EQ(list.LoadXml(dom[0], 1), 4);
    EXPECT_EQ(list.Var(u"d").vt, ZE_VT_DECIMAL);
    // A type name not handled here falls back to string. The t entry, whose only child is an
    // element, becomes an empty string.
    EXPECT_EQ(list.Var(u"c").vt, ZE_VT_STRING);
    EXPECT_EQ(list.Var(u"x").ToInteger(), 42);
    EXPECT_EQ(list.Var(u"t").vt, ZE_VT_STRING);
    EXPECT_TRUE(list.Var(u"t").GetConstStr()->IsEmpty());
}

TEST(VariableList, XmlTextFormIsEncodedAndReadsBack) {
    Ze_VariableList list(0);
    list.Add(Ze_Variable(u"s", Ze_Variant(u"<a & \"b\">")));
    list.Add(Ze_Variable(u"n", Ze_Variant(12)));
    Ze_Buffer out;
    const int length = list.SaveXml(out, 0, 65001);
    EXPECT_EQ(length, out.GetLength());
    const std::string text(static_cast<const char*>(out), static_cast<std::size_t>(out.GetLength()));
    // This form escapes blanks as &#32; along with the markup characters, and parsing has to
    // restore them all.
    EXPECT_EQ(text,
              "<params>\n<param id=\"s\" type=\"STRING\">&lt;a&#32;&amp;&#32;&quot;b&quot;&gt;</param>\n"
              "<param id=\"n\" type=\"INTEGER\">12</param>\n</params>\n");
    Ze_XmlDOM dom;
    ASSERT_EQ(dom.Load(static_cast<const char*>(out), static_cast<int>(out.GetLength()), 65001), 1);
    Ze_VariableList back(0);
    back.LoadXml(dom[0], 1);
    EXPECT_EQ(Wide(*back.Var(u"s").GetConstStr()), u"<a & \"b\">");
    EXPECT_EQ(back.Var(u"n").ToInteger(), 12);
}

TEST(VariableListChain, SearchesListsInOrder) {
    Ze_VariableList first;
    Ze_VariableList second;
    first.AddVariable(u"x", Ze_Variant(1));
    second.AddVariable(u"x", Ze_Variant(2));
    second.AddVariable(u"y", Ze_Variant(3));
    Ze_VariableListChain chain(&first);
    EXPECT_EQ(chain.Add(&second), 1);
    // A list already in the chain is not added twice; its existing index comes back.
    EXPECT_EQ(chain.Add(&first), 0);
    EXPECT_EQ(chain.Add(nullptr), -1);
    EXPECT_EQ(chain.GetVar(u"X")->ToInteger(), 1);
    EXPECT_EQ(chain.GetVar(u"y")->ToInteger(), 3);
    EXPECT_EQ(chain.GetVar(u"z"), nullptr);

    // Shares its entries with second, so GetSafeVar must separate the two before handing out a
    // writable pointer. Otherwise the write of 30 would show up here too.
    const Ze_VariableList shared(second);
    Ze_Variant* y = chain.GetSafeVar(u"y");
    ASSERT_NE(y, nullptr);
    *y = 30;
    EXPECT_EQ(second.Var(u"y").ToInteger(), 30);
    EXPECT_EQ(shared.Var(u"y").ToInteger(), 3);
    Ze_VariableListChain copy;
    copy = chain;
    // Copying a chain copies the list pointers, not the lists, so the lists must outlive every
    // chain that refers to them.
    EXPECT_EQ(copy.GetList(1), &second);
}

}  // namespace
