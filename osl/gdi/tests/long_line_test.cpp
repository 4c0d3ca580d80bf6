// Lines far longer than what shows: only the part the clip can show is
// shaped and drawn, with the same pixels as before, and a laid-out line
// keeps a bounded number of units.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "canvas.h"
#include "text_layout_internal.h"

namespace osl {
namespace {

using testing::Canvas;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

long AddressSpaceBytes() {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

// In a child process whose address space may grow by `headroom` bytes
// only: true when `work` finishes there.
template <typename Work>
bool FinishesWithin(long headroom, Work work) {
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t limit = static_cast<rlim_t>(AddressSpaceBytes() + headroom);
        rlimit bound{limit, limit};
        setrlimit(RLIMIT_AS, &bound);
        try {
            work();
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(LongLines, DrawingAHugeLineCostsMemoryByWhatShows) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the bound";
    const std::u16string text(20'000'000, u'w');
    Canvas canvas(100, 24);
    EXPECT_TRUE(FinishesWithin(256L * 1024 * 1024, [&] {
        TextOut(canvas.dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
        RECT r{0, 0, 100, 24};
        DrawTextW(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }));
}

// A line scrolled far to the left shows what its end alone shows there.
TEST(LongLines, TheVisibleEndOfALongLineLooksAsDrawnAlone) {
    const std::u16string tail = u"Hello &World";
    std::u16string text(20000, u'x');
    text += tail;
    Canvas probe(10, 10);
    SIZE lead{};
    ASSERT_TRUE(GetTextExtentPoint32(probe.dc(), text.c_str(), 20000, &lead));
    Canvas scrolled(120, 24);
    Canvas alone(120, 24);
    for (const Canvas* c : {&scrolled, &alone})
        SetBkMode(c->dc(), TRANSPARENT);
    TextOut(scrolled.dc(), 10 - lead.cx, 4, text.c_str(), static_cast<int>(text.size()));
    TextOut(alone.dc(), 10, 4, tail.c_str(), static_cast<int>(tail.size()));
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 10; x < 120; ++x)  // left of 10 the scrolled line shows its x's
            differing += GetPixel(scrolled.dc(), x, y) != GetPixel(alone.dc(), x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(alone.CountAll(RGB(255, 255, 255)), 20);
}

TEST(LongLines, ALaidOutLineKeepsABoundedNumberOfUnits) {
    const std::u16string text(gdi_detail::kMaxLineUnits * 3, u'a');
    const auto ones = [](std::u16string_view t, std::vector<int>& out) {
        out.assign(t.size(), 1);
    };
    for (UINT format : {UINT{DT_SINGLELINE}, UINT{DT_WORDBREAK}, UINT{0}}) {
        const auto lines = gdi_detail::LayoutText(text + u"\nshort", format, 100, ones);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().text.size(), gdi_detail::kMaxLineUnits) << format;
    }
}

// A text of many lines is laid out a line at a time: the lines above the
// rectangle count towards its height and place the last line where a
// short text would be drawn, and nothing else shows.
TEST(LongLines, ManyLinesCountAndTheLastOneShowsInPlace) {
    constexpr int kBreaks = 100000;
    std::u16string text;
    for (int i = 0; i < kBreaks; ++i)
        text += u"\r\n";
    text += u"Wx";
    Canvas probe(10, 10);
    RECT measured{0, 0, 100, 0};
    const int height = DrawTextW(probe.dc(), text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT);
    const int lineHeight = height / (kBreaks + 1);
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(height, lineHeight * (kBreaks + 1));
    Canvas many(100, 40);
    Canvas alone(100, 40);
    RECT scrolled{0, 10 - lineHeight * kBreaks, 100, 40};
    EXPECT_EQ(DrawTextW(many.dc(), text.c_str(), static_cast<int>(text.size()), &scrolled, 0), height);
    RECT once{0, 10, 100, 40};
    DrawTextW(alone.dc(), u"Wx", 2, &once, 0);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            differing += GetPixel(many.dc(), x, y) != GetPixel(alone.dc(), x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(alone.CountAll(RGB(255, 255, 255)), 10);
}

}  // namespace
}  // namespace osl
