// The header of real-mode cache files byte for byte, the reading of
// headers that were not written whole or not by this manager, the level
// names and the hashed file names.
#include <gtest/gtest.h>

#include "cache/cache_fixture.h"
#include "ze_cachelevel.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"

namespace {

// Checks the header that SetCacheInfo puts before a body and GetCacheInfo takes off again, against
// fixed hex texts and in round trips, then the level names and the hashed names. The functions
// under test need no manager object, so the tests work on buffers in memory. The header takes 60
// bytes: two of magic, one for the level, one for the session, 24 for the tag, 30 for the date and
// two more, with the body behind them. Its text is in the process code page, so a test that sets
// the page puts the old one back at its end.
struct HeaderCase {
    const char* what;
    ZE_CACHELEVEL level;
    int session;
    const char16_t* eTag;
    const char16_t* lastModified;
    // A std::string rather than a pointer, because a body may hold zero bytes: the dynamic case
    // gives its length of 2 explicitly to keep the leading zero.
    std::string body;
    std::string hex;
};

TEST(CacheHeader, WritesTheFieldsAtTheirOffsetsCutToTheirWidths) {
    // The two texts are cut differently. The 26-unit tag keeps 23 bytes and ends with a zero
    // inside its 24-byte field, while the 32-unit date fills all 30 bytes of its field and is
    // ended by the zero at byte 58.
    const HeaderCase cases[] = {
        {"static, short tag, no date", ZE_CACHE_STATIC, 1, u"e1", u"", "AB",
         "0f0f020165310000000000000000000000000000"
         "0000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000"
         "4142"},
        {"session, a 26-unit tag and a 32-unit date", ZE_CACHE_SESSION, 0, u"abcdefghijklmnopqrstuvwxyz",
         u"Sunday, 06-Jan-2026 10:05:00 GMT", "",
         "0f0f03006162636465666768696a6b6c6d6e6f70"
         "717273747576770053756e6461792c2030362d4a"
         "616e2d323032362031303a30353a303020470000"},
        {"dynamic, text in the process code page", ZE_CACHE_DYNAMIC, 1, u"W/\u00e9", u"Mon, 14 Dec 2026 10:00:00 GMT",
         std::string("\0\xff", 2),
         "0f0f0401572fe900000000000000000000000000"
         "00000000000000004d6f6e2c2031342044656320"
         "323032362031303a30303a303020474d54000000"
         "00ff"},
    };
    const unsigned int codePage = ZeSetLocaleCP(1252);
    for (const HeaderCase& c : cases) {
        Ze_Buffer out;
        ASSERT_EQ(Ze_CacheMng::SetCacheInfo(Bytes(c.body), c.level, Ze_WString(c.eTag), c.session,
                                            Ze_WString(c.lastModified), out),
                  1)
            << c.what;
        EXPECT_EQ(ToHex(out), c.hex) << c.what;
    }
    ZeSetLocaleCP(codePage);
}

TEST(CacheHeader, LevelNoneMakesNoHeader) {
    Ze_Buffer out = Bytes("kept");
    // For this level the answer is 0 and the output buffer is left as the caller had it, which the
    // text put in beforehand shows.
    EXPECT_EQ(Ze_CacheMng::SetCacheInfo(Bytes("body"), ZE_CACHE_NONE, Ze_WString(u"t"), 1, Ze_WString(), out), 0);
    EXPECT_EQ(Text(out), "kept");
}

TEST(CacheHeader, MultiByteTextIsCutToWholeCharactersThatFit) {
    const unsigned int codePage = ZeSetLocaleCP(65001);
    // Twelve two-byte characters: eleven fit in the tag's 23 bytes.
    Ze_Buffer out;
    Ze_CacheMng::SetCacheInfo(Ze_Buffer(), ZE_CACHE_STATIC,
                              Ze_WString(u"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                                         u"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"),
                              1, Ze_WString(), out);
    // Two hex digits stand for a byte, so position 8 is byte 4, where the tag starts, and 48
    // digits are its 24 bytes. Eleven characters take 22 bytes; the 23rd would hold half a
    // character, so it stays zero.
    EXPECT_EQ(ToHex(out).substr(8, 48), "c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a90000");
    ZE_CACHELEVEL level = ZE_CACHE_DEFAULT;
    Ze_WString eTag;
    Ze_WString date;
    Ze_Buffer body;
    int session = 0;
    ASSERT_EQ(Ze_CacheMng::GetCacheInfo(out, level, eTag, session, date, body), 1);
    EXPECT_EQ(eTag.GetLength(), 11);
    ZeSetLocaleCP(codePage);
}

TEST(CacheHeader, ReadsBackWhatItWrote) {
    Ze_Buffer file;
    Ze_CacheMng::SetCacheInfo(Bytes("the body"), ZE_CACHE_SESSION, Ze_WString(u"\"v1\""), 1,
                              Ze_WString(u"Mon, 14 Dec 2026 10:00:00 GMT"), file);
    ZE_CACHELEVEL level = ZE_CACHE_STATIC;
    Ze_WString eTag;
    Ze_WString date;
    Ze_Buffer body;
    // The level and the session start with values other than the written ones, so a read that left
    // them alone would fail below.
    int session = 7;
    ASSERT_EQ(Ze_CacheMng::GetCacheInfo(file, level, eTag, session, date, body), 1);
    EXPECT_EQ(level, ZE_CACHE_SESSION);
    EXPECT_EQ(session, 1);
    EXPECT_EQ(eTag.Compare(u"\"v1\""), 0);
    EXPECT_EQ(date.Compare(u"Mon, 14 Dec 2026 10:00:00 GMT"), 0);
    EXPECT_EQ(Text(body), "the body");
}

TEST(CacheHeader, LevelOneLeavesTheCallersLevel) {
    Ze_Buffer file;
    Ze_CacheMng::SetCacheInfo(Bytes("b"), ZE_CACHE_DEFAULT, Ze_WString(), 0, Ze_WString(), file);
    ZE_CACHELEVEL level = ZE_CACHE_STATIC;
    Ze_WString eTag, date;
    Ze_Buffer body;
    int session = 0;
    ASSERT_EQ(Ze_CacheMng::GetCacheInfo(file, level, eTag, session, date, body), 1);
    // The read succeeds, yet the level stored as default does not replace the one passed in, so a
    // caller must set its level before the call.
    EXPECT_EQ(level, ZE_CACHE_STATIC);
}

TEST(CacheHeader, ShortForeignAndUnterminatedFiles) {
    // 60 bytes: magic, level 2, and both text fields filled to their last
    // byte with no terminator; byte 58 is not zero either.
    std::string full = "\x0f\x0f\x02\x01" + std::string(24, 'T') + std::string(30, 'D') + "XY";
    ZE_CACHELEVEL level = ZE_CACHE_DEFAULT;
    Ze_WString eTag, date;
    Ze_Buffer body = Bytes("old");
    int session = 0;
    ASSERT_EQ(Ze_CacheMng::GetCacheInfo(Bytes(full), level, eTag, session, date, body), 1);
    // Reading stops at the field's width when there is no zero: 24 here, one more than the writer
    // ever puts in.
    EXPECT_EQ(eTag.GetLength(), 24);
    EXPECT_EQ(date.GetLength(), 30);
    EXPECT_EQ(body.GetLength(), 0);

    // One byte short of the 60-byte header, with the magic in place, answers 0, unlike the -1 for
    // a level byte that is not accepted.
    EXPECT_EQ(Ze_CacheMng::GetCacheInfo(Bytes(full.substr(0, 59)), level, eTag, session, date, body), 0);

    std::string noLevel = full;
    noLevel[2] = '\x09';
    EXPECT_EQ(Ze_CacheMng::GetCacheInfo(Bytes(noLevel), level, eTag, session, date, body), -1);
    noLevel[2] = '\x00';
    EXPECT_EQ(Ze_CacheMng::GetCacheInfo(Bytes(noLevel), level, eTag, session, date, body), -1);

    // Without the magic the whole file is a bare body.
    const std::string bare = "<window>" + std::string(60, ' ') + "</window>";
    // Old values are put in first to show that a file without a header clears the tag and the
    // session. The text is 8 + 60 + 9 = 77 bytes long, so the missing magic decides here and not
    // the length.
    eTag = u"stale";
    session = 1;
    ASSERT_EQ(Ze_CacheMng::GetCacheInfo(Bytes(bare), level, eTag, session, date, body), 1);
    EXPECT_EQ(Text(body), bare);
    EXPECT_TRUE(eTag.IsEmpty());
    EXPECT_EQ(session, 0);
}

TEST(CacheLevel, NamesWithoutRegardToCase) {
    const struct {
        const char16_t* name;
        ZE_CACHELEVEL level;
    } cases[] = {{u"static", ZE_CACHE_STATIC},   {u"STATIC", ZE_CACHE_STATIC},  {u"Dynamic", ZE_CACHE_DYNAMIC},
                 {u"session", ZE_CACHE_SESSION}, {u"NoNe", ZE_CACHE_NONE},      {u"", ZE_CACHE_DEFAULT},
                 {nullptr, ZE_CACHE_DEFAULT},    {u"statics", ZE_CACHE_DEFAULT}};
    // The message must not convert the null name of one row, hence the choice.
    for (const auto& c : cases)
        EXPECT_EQ(ZeGetCacheLevel(c.name), c.level) << (c.name ? Ze_AString(c.name).operator const char*() : "null");
}

TEST(CacheHash, DigestOfTheLowBytesInSevenLanes) {
    EXPECT_EQ(Ze_CacheMng::MakeHashString(Ze_WString()).Compare(u"%2F%2F%2F%2F%2F%2F%2F%2F%2FwA%3D"), 0);
    EXPECT_EQ(Ze_CacheMng::MakeHashString(Ze_WString(u"abc")).Compare(u"np2c%2F%2F%2F%2F%2FwA%3D"), 0);
    // Lane 0 takes units 0 and 7, so swapping them gives the same name,
    // and a lane that comes out zero is written as FF.
    EXPECT_EQ(Ze_CacheMng::MakeHashString(Ze_WString(u"ab-----c"))
                  .Compare(Ze_CacheMng::MakeHashString(Ze_WString(u"cb-----a"))),
              0);
    // Different keys can share a name, so a hashed file name does not identify its key.
    EXPECT_EQ(Ze_CacheMng::MakeHashString(Ze_WString(u"\u00ff")).Compare(Ze_CacheMng::MakeHashString(Ze_WString())), 0);
}

}  // namespace
