// Log text read into records: layouts, lines and pairs, message texts, error
// codes and the record comparison.
#include <gtest/gtest.h>

#include <string>

#include "ze_logmsg.h"

namespace {

// Feeds small logs to Ze_LogMsgList and checks the records that come out, then its message, error
// code and comparison helpers. Text wraps a literal as the byte buffer that Load takes, and
// Columns flattens a record into one string, so a single comparison shows both where each item
// landed and which columns stayed empty.
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

Ze_Buffer Text(const std::string& s) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(s.data()), static_cast<long>(s.size()));
}

// The non-empty columns of a record as n=text, joined by "|".
std::u16string Columns(const Ze_LogMsg& record) {
    std::u16string out;
    // Columns count from 1, so the bound is inclusive.
    for (int c = 1; c <= Ze_LogMsg::kColumns; ++c) {
        if (record.Column(c).IsEmpty())
            continue;
        if (!out.empty())
            out += u'|';
        const std::string n = std::to_string(c);
        out += std::u16string(n.begin(), n.end()) + u"=" + Wide(record.Column(c));
    }
    return out;
}

TEST(LogMsgList, LayoutsDistributeItems) {
    struct Case {
        int layout;
        const char* line;
        const char16_t* columns;
    };
    // In the second case the fourth item is the code and goes to column 5, while the seventh, h,
    // goes to column 4. The closing "1,DS1" is a count and one argument, which fills the text in
    // column 13. A count of 2 with one argument shows "(?)" for the missing one, and a count of 0
    // leaves "%s" in place. Empty items are dropped before placing, and lines with too few items
    // go whole into column 13.
    const Case cases[] = {
        {0, "a,b,c,d,e,f,g,0x10", u"1=a|2=b|3=c|4=d|5=0x10|10=e|11=f|12=g"},
        {1, "a,b,c,0x81000111,f,g,h,i,j,1,DS1",
         u"1=a|2=b|3=c|4=h|5=0x81000111|6=f|7=g|8=i|9=j|13=Failed to Find the dataset\n[DS1]"},
        {2, "a,b,c,0x83B10001,f,h,i,j,2,S1",
         u"1=a|2=b|3=c|4=h|5=0x83B10001|6=f|8=i|9=j|13=Fail to Load BUSINESS SERVICE [S1/(?)]."},
        {2, "a,b,c,0x83B10001,f,h,i,j,0",
         u"1=a|2=b|3=c|4=h|5=0x83B10001|6=f|8=i|9=j|13=Fail to Load BUSINESS SERVICE [%s/%s]."},
        {4, "t,d,p,q,0x7,2,x,,y", u"4=d|5=0x7|8=p|9=q|12=t|13=x,y"},
        {4, "t", u"12=t|13=Failed."},  // no code text: the message of -1
        {1, "a,b,c,d,e,f", u"13=a,b,c,d,e,f"},
        {1, "a,,b,c,d,e,f,g", u"1=a|2=b|3=c|4=g|5=d|6=e|7=f"},
        {3, "short,line", u"13=short,line"},
        {1, "p\\q,\"x,y\",c,d,e,f,g", u"1=pq|2=x,y|3=c|4=g|5=d|6=e|7=f"},
    };
    for (const Case& c : cases) {
        Ze_LogMsgList list(1252);
        ASSERT_EQ(list.Load(Text(c.line), c.layout), 1) << c.line;
        EXPECT_EQ(Columns(list[0]), c.columns) << c.line;
    }
    Ze_LogMsgList list(1252);
    EXPECT_EQ(list.Load(Text("a,b,c,d,e,f,g\nshort"), 3), 1);  // seven items under layout 3: no record
    EXPECT_EQ(Columns(list[0]), u"13=short");
}

TEST(LogMsgList, LinesAndPairs) {
    Ze_LogMsgList list(1252);
    // Gives records 0 to 6: the blank line is record 1 with no columns, and the quoted line break
    // stays inside record 4. Records 0 and 2 differ only in letter case and pair with each other,
    // which leaves nothing for record 3.
    const std::string log =
        "k,A,c,d,e,f,g,h\r\n"
        "\r\n"
        "K,a,c,d,e,f,g,h\n"
        "k,a,c,d,e,f,g,h\n"
        "x,\"multi\nline\",c,d,e,f,g,h\n"
        ",a,c,d,e,f,g,h\n"
        ",a,c,d,e,f,g,h";
    EXPECT_EQ(list.Load(Text(log), 0), 7);
    EXPECT_EQ(list[0].pairIndex, 2);
    EXPECT_EQ(list[2].pairIndex, 0);
    EXPECT_EQ(list[3].pairIndex, -1);  // paired at most once
    EXPECT_EQ(Columns(list[1]), u"");
    EXPECT_EQ(Wide(list[4].column2), u"multi\nline");
    EXPECT_EQ(list[5].pairIndex, -1);  // an empty key never pairs
    EXPECT_EQ(list[6].pairIndex, -1);
    // Index 9 is past the seven records: GetItems returns null, while the subscript still yields a
    // record, an unpaired one.
    EXPECT_EQ(list.GetItems(9), nullptr);
    EXPECT_EQ(list[9].pairIndex, -1);

    Ze_Buffer out;
    EXPECT_EQ(list.Save(out, 0), 0);
    EXPECT_EQ(out.GetLength(), 0);
    // Loading an empty buffer drops the records of the previous load.
    EXPECT_EQ(list.Load(Ze_Buffer(), 1), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(LogMsgList, MessageTexts) {
    Ze_WStrList items;
    items.Add(u"skip");
    items.Add(u"");
    items.Add(u"one");
    Ze_WString out(u"old");
    // The third argument is the index of the first item used: 1 starts at the empty item, 2 at
    // "one", and 3 is past the end, so no placeholder is filled. "skip" at index 0 never shows.
    Ze_LogMsgList::GetErrorMsg(1252, 0x12345, 1, 9, items, out);
    EXPECT_EQ(Wide(out), u"one");  // no text: the items joined, no comma before the first non-empty
    Ze_LogMsgList::GetErrorMsg(1252, static_cast<int>(0x83B10001), 2, 0, items, out);
    EXPECT_EQ(Wide(out), u"Fail to Load BUSINESS SERVICE [one/(?)].");
    Ze_LogMsgList::GetErrorMsg(1252, static_cast<int>(0x83B10001), 3, 0, items, out);
    EXPECT_EQ(Wide(out), u"Fail to Load BUSINESS SERVICE [%s/%s].");
}

TEST(LogMsgList, ErrorCodes) {
    struct Case {
        const char16_t* text;
        int code;
    };
    // Digits are read as hexadecimal with or without the prefix. The nine-digit value gives -1,
    // which is what its low 32 bits amount to.
    const Case cases[] = {
        {nullptr, -1}, {u"", -1},          {u"0x", 0},
        {u"0X1f", 31}, {u"ff", 255},       {u"0x81000111", static_cast<int>(0x81000111)},
        {u"g", 16},    {u"1FFFFFFFF", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ze_LogMsgList::GetErrCodeAsInt(c.text), c.code);
}

TEST(LogMsgList, HandlerComparesColumnsOneToTwelve) {
    Ze_LogMsg a;
    a.column1 = u"x";
    a.column3 = u"y";
    a.column13 = u"ignored";
    Ze_LogMsg b(a);
    b.column3 = u"Y";
    b.column13 = u"other";
    b.pairIndex = 4;
    // Column 3 differs only in case, and column 13 and pairIndex do not take part, so the records
    // count as equal. Column 1 is case-sensitive, as the next comparison shows.
    EXPECT_EQ(Ze_LogMsgList::_ZeLogMsgHandler._CompareItem(&a, &b), 0);
    b.column1 = u"X";
    EXPECT_EQ(Ze_LogMsgList::_ZeLogMsgHandler._CompareItem(&a, &b), 1);
    b.Clear();
    EXPECT_EQ(b.pairIndex, -1);
    EXPECT_TRUE(b.column3.IsEmpty());
}

}  // namespace
