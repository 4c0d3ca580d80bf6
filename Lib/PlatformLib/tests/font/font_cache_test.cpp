// The process font cache: one counted font per distinct description, fonts
// built as described, safe to ask from several threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "osl/gdi/gdi.h"
#include "ze_fontitem.h"

namespace {

// Checks how the font cache shares and counts its fonts and what it builds from a description.
// Info turns text such as "Tahoma,9" into a description, CreateFont answers the font for it, and
// each such call needs one DestroyFont on the same handle. LogFontOf reads the finished font back,
// so the tests compare what was built and not what was asked for. Each test has its own cache,
// whose count therefore starts at zero.
Ze_FontInfo Info(const char16_t* text) {
    Ze_FontInfo info;
    int changed = 0;
    info.SetStr(text, changed);
    return info;
}

osl::LOGFONTW LogFontOf(osl::HFONT font) {
    osl::LOGFONTW logFont;
    EXPECT_EQ(osl::GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    return logFont;
}

TEST(FontCache, EqualDescriptionsShareOneCountedFont) {
    Ze_FontItemList cache;
    const osl::HFONT first = cache.CreateFont(Info(u"Tahoma,9"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.CreateFont(Info(u"TAHOMA,9")), first);
    EXPECT_NE(cache.CreateFont(Info(u"Tahoma,10")), first);
    // The face name matches in any case, so two of the three requests share an entry and only the
    // size 10 makes a second one.
    EXPECT_EQ(cache.Count(), 2);
    ASSERT_NE(cache.FindFontInfo(first), nullptr);
    EXPECT_EQ(cache.FindFontInfo(first)->GetSize(), 9);

    EXPECT_EQ(cache.DestroyFont(first), 1);
    EXPECT_EQ(osl::GetObjectType(first), osl::OBJ_FONT) << "still in use once";
    EXPECT_EQ(cache.DestroyFont(first), 1);
    EXPECT_EQ(cache.Count(), 1) << "the last use removes the entry";
    EXPECT_EQ(cache.FindFontInfo(first), nullptr);
    // The handle was asked for twice and given back twice, so the cache no longer knows it and
    // answers 0, as it does for the invented handle below.
    EXPECT_EQ(cache.DestroyFont(first), 0);
    EXPECT_EQ(cache.DestroyFont(reinterpret_cast<osl::HFONT>(0x1234)), 0);
}

TEST(FontCache, FontsAreBuiltFromTheDescription) {
    Ze_FontItemList cache;
    // Positive sizes are points: 12 * 96 / 72 = 16 pixels, stored as -16. A negative size such as
    // -20 is taken as it stands, and the name Default leaves the face empty.
    const struct {
        const char16_t* text;
        long height;
        long weight;
        int italic, underline, strikeout;
        const char16_t* face;
    } cases[] = {
        // 9 points at 96 dots per inch: 12 pixels, as a character height.
        {u"Tahoma,9", -12, 400, 0, 0, 0, u"Tahoma"},
        {u"Tahoma,0", 0, 400, 0, 0, 0, u"Tahoma"},
        {u"Tahoma,-20,Bold,Italic,Underline,StrikeOut", -20, 700, 1, 1, 1, u"Tahoma"},
        {u"Default,12", -16, 400, 0, 0, 0, u""},
        // A face longer than the field keeps its first 31 units.
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij,9", -12, 400, 0, 0, 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
    };
    for (const auto& c : cases) {
        const osl::HFONT font = cache.CreateFont(Info(c.text));
        ASSERT_NE(font, nullptr);
        const osl::LOGFONTW logFont = LogFontOf(font);
        EXPECT_EQ(logFont.lfHeight, c.height);
        EXPECT_EQ(logFont.lfWeight, c.weight);
        EXPECT_EQ(logFont.lfItalic, c.italic);
        EXPECT_EQ(logFont.lfUnderline, c.underline);
        EXPECT_EQ(logFont.lfStrikeOut, c.strikeout);
        EXPECT_EQ(std::u16string(logFont.lfFaceName), c.face);
    }
}

TEST(FontCache, ThreadsAskingForOneDescriptionGetOneEntry) {
    Ze_FontItemList cache;
    constexpr int kThreads = 8;
    constexpr int kAsks = 200;
    std::vector<osl::HFONT> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes its own slot of seen, so the vector needs no lock and the threads
        // meet only in the cache. The slots are read after the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kAsks; ++i)
                seen[t] = cache.CreateFont(Info(u"Tahoma,11,Bold"));
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(cache.Count(), 1);
    for (const osl::HFONT font : seen)
        EXPECT_EQ(font, seen[0]);
    // The threads made 8 * 200 = 1600 requests, so exactly 1600 returns must succeed. A lost count
    // would make a return answer 0 too early, and a surplus one would leave the entry in place.
    for (int i = 0; i < kThreads * kAsks; ++i)
        ASSERT_EQ(cache.DestroyFont(seen[0]), 1);
    EXPECT_EQ(cache.Count(), 0);
}

}  // namespace
